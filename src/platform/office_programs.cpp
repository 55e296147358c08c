/*
 * Looks up the installed office suite on each call and starts it detached with a checked file
 * path.
 */
#include "platform/office_programs.h"

#include "core/failure.h"
#include "platform/programs.h"

namespace selvinor {

QString suiteProgram()
{
    if (QString program = findSuite(); !program.isEmpty())
        return program;
    throw Failure("Не удалось запустить офисную программу: не установлен LibreOffice или OpenOffice.org.");
}

void openInSuite(const QString& path)
{
    startProgram(suiteProgram(), {fileArgument(path)});
}

void openNewInSuite(const QString& path)
{
    // With -n the suite treats the file as a template, so saving does not overwrite it.
    startProgram(suiteProgram(), {"-n", fileArgument(path)});
}

} // namespace selvinor
