/*
 * Starts detached programs and prepares file paths for their command lines, throwing a Failure
 * when either cannot be done.
 */
#include "platform/programs.h"

#include "core/failure.h"

#include <QDir>
#include <QProcess>

namespace selvinor {

void startProgram(const QString& executable, const QStringList& arguments)
{
    if (!QProcess::startDetached(executable, arguments))
        throw Failure(QString("Не удалось запустить программу %1.").arg(executable));
}

QString fileArgument(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        throw Failure(QString("Не удалось открыть файл %1: файл не найден.").arg(path));
    // In /home/u, "-n.odt" becomes "/home/u/-n.odt", which no longer begins like an option.
    return QDir::toNativeSeparators(file.absoluteFilePath());
}

} // namespace selvinor
