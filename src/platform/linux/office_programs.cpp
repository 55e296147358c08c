#include "platform/office_programs.h"

#include "platform/programs.h"
#include "platform/shell.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace selvinor {
namespace {

// The name of the desktop entry that opens files of this type, or nothing.
QString desktopEntryFor(const QString& path)
{
    constexpr int patienceMs = 3000;
    QProcess query;
    query.start("xdg-mime", {"query", "default", QMimeDatabase().mimeTypeForFile(path).name()});
    query.waitForFinished(patienceMs);
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

} // namespace

QString findSuite()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        if (QString program = QStandardPaths::findExecutable(name); !program.isEmpty())
            return program;
    }
    return {};
}

void openNewInMsOffice(const QString& path)
{
    // Only the suite can be asked for an untitled document; any other program gets the file itself.
    const QString entry = desktopEntryFor(path).toLower();
    if (entry.isEmpty() || entry.contains("libreoffice") || entry.contains("openoffice"))
        openNewInSuite(path);
    else
        openFile(path);
}

} // namespace selvinor
