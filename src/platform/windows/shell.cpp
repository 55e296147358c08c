#include "platform/shell.h"

#include "platform/mail_link.h"
#include "platform/programs.h"
#include "platform/windows/shell_verbs.h"

namespace selvinor {

void openFile(const QString& path)
{
    runShellVerb(fileArgument(path), {usualVerb});
}

void openFileManager()
{
    // By its full path: a bare name is first looked for in the working folder, to which others can write.
    startProgram(qEnvironmentVariable("SystemRoot") + "\\explorer.exe", {});
}

void openMailTo(const QString& address)
{
    runShellVerb(mailLink(address), {usualVerb});
}

} // namespace selvinor
