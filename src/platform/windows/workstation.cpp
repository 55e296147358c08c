#include "platform/workstation.h"

#include <array>

#include <windows.h>

namespace selvinor {

QString logonName()
{
    std::array<wchar_t, 257> name{};
    auto size = static_cast<DWORD>(name.size());
    return GetUserNameW(name.data(), &size) ? QString::fromWCharArray(name.data())
                                            : qEnvironmentVariable("USERNAME");
}

bool isFileInUse(const QString& path)
{
    // Asked for the file with no sharing at all, the system refuses while anybody has it open.
    const HANDLE file = CreateFileW(path.toStdWString().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(file);
    return false;
}

} // namespace selvinor
