/*
 * Carries out shell verbs and reduces each outcome to one Windows error code. shellVerbError()
 * does the asking for both public functions: runShellVerb() goes through its verbs until one
 * succeeds or is cancelled and otherwise throws the last error, while tryShellVerb() merely says
 * whether it worked.
 */
#include "platform/windows/shell_verbs.h"

#include "core/failure.h"

#include <windows.h>

#include <shellapi.h>

namespace selvinor {
namespace {

// ERROR_SUCCESS, or why the verb was not carried out.
DWORD shellVerbError(const QString& target, const wchar_t* verb)
{
    const std::wstring file = target.toStdWString();
    SHELLEXECUTEINFOW request{.cbSize = sizeof(SHELLEXECUTEINFOW),
                              .fMask = SEE_MASK_FLAG_NO_UI,
                              .lpVerb = verb,
                              .lpFile = file.c_str(),
                              .nShow = SW_SHOWNORMAL};
    if (ShellExecuteExW(&request))
        return ERROR_SUCCESS;
    // A missing association is mapped to the one code for which runShellVerb() has its own
    // wording.
    if (reinterpret_cast<INT_PTR>(request.hInstApp) == SE_ERR_NOASSOC)
        return ERROR_NO_ASSOCIATION;
    return GetLastError();
}

} // namespace

void runShellVerb(const QString& target, std::initializer_list<const wchar_t*> verbs)
{
    // Stands if the list of verbs is empty, which thus ends in a Failure as well.
    DWORD error = ERROR_NO_ASSOCIATION;
    for (const wchar_t* verb : verbs) {
        error = shellVerbError(target, verb);
        // The user has said no to one of the system's own questions.
        if (error == ERROR_SUCCESS || error == ERROR_CANCELLED)
            return;
    }
    const QString reason = error == ERROR_NO_ASSOCIATION ? "в системе не назначена подходящая программа."
                                                         : qt_error_string(static_cast<int>(error));
    throw Failure(QString("Не удалось открыть %1: %2").arg(target, reason));
}

bool tryShellVerb(const QString& target, const wchar_t* verb)
{
    const DWORD error = shellVerbError(target, verb);
    return error == ERROR_SUCCESS || error == ERROR_CANCELLED;
}

} // namespace selvinor
