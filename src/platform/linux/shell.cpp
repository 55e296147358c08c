/*
 * Hands files, the home folder and mail links to xdg-open, which picks the desktop's program for
 * them.
 */
#include "platform/shell.h"

#include "core/failure.h"
#include "platform/mail_link.h"
#include "platform/programs.h"

#include <QDir>
#include <QStandardPaths>

namespace selvinor {
namespace {

void openOnDesktop(const QString& target)
{
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty())
        throw Failure(QString("Не удалось открыть %1: не установлена программа xdg-open (пакет xdg-utils).")
                          .arg(target));
    startProgram(opener, {target});
}

} // namespace

void openFile(const QString& path)
{
    // fileArgument() throws for a missing file before xdg-open is looked for.
    openOnDesktop(fileArgument(path));
}

void openFileManager()
{
    openOnDesktop(QDir::homePath());
}

void openMailTo(const QString& address)
{
    // An address has no file to check, so it is only encoded into a link.
    openOnDesktop(mailLink(address));
}

} // namespace selvinor
