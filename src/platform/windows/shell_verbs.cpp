#include "platform/windows/shell_verbs.h"

#include "core/failure.h"

#include <windows.h>

#include <shellapi.h>

namespace selvinor {

void runShellVerb(const QString& target, std::initializer_list<const wchar_t*> verbs)
{
    const std::wstring file = target.toStdWString();
    DWORD error = ERROR_NO_ASSOCIATION;
    for (const wchar_t* verb : verbs) {
        SHELLEXECUTEINFOW request{.cbSize = sizeof(SHELLEXECUTEINFOW),
                                  .fMask = SEE_MASK_FLAG_NO_UI,
                                  .lpVerb = verb,
                                  .lpFile = file.c_str(),
                                  .nShow = SW_SHOWNORMAL};
        if (ShellExecuteExW(&request))
            return;
        error = GetLastError();
        if (reinterpret_cast<INT_PTR>(request.hInstApp) == SE_ERR_NOASSOC)
            error = ERROR_NO_ASSOCIATION;
        // The user has said no to one of the system's own questions.
        if (error == ERROR_CANCELLED)
            return;
    }
    const QString reason = error == ERROR_NO_ASSOCIATION ? "в системе не назначена подходящая программа."
                                                         : qt_error_string(static_cast<int>(error));
    throw Failure(QString("Не удалось открыть %1: %2").arg(target, reason));
}

} // namespace selvinor
