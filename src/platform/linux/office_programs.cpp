#include "platform/office_programs.h"

#include "platform/kept_documents.h"
#include "platform/programs.h"
#include "platform/shell.h"

#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <chrono>

#include <csignal>
#include <unistd.h>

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

void startSuiteGroup(QProcess& suite, const QStringList& arguments)
{
    // The launcher starts the suite's real process, which a signal to the launcher alone would leave running.
    suite.setChildProcessModifier([] { setpgid(0, 0); });
    suite.start(suiteProgram(), arguments);
}

void endSuiteGroup(QProcess& suite)
{
    using namespace std::chrono_literals;
    constexpr int tickMs = 20;
    const auto group = static_cast<pid_t>(suite.processId());
    if (group <= 0)
        return; // it ended by itself, and its launcher waited for the rest
    ::kill(-group, SIGTERM);
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    // The group outlives the launcher while the real process is closing down; the launcher is counted in it
    // until it is reaped.
    while (::kill(-group, 0) == 0) {
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(-group, SIGKILL);
            break;
        }
        if (suite.state() == QProcess::NotRunning)
            QThread::msleep(tickMs);
        else
            suite.waitForFinished(tickMs);
    }
    suite.waitForFinished();
}

QString findSuite()
{
    for (const char* name : {"soffice", "libreoffice"}) {
        if (QString program = QStandardPaths::findExecutable(name); !program.isEmpty())
            return program;
    }
    return {};
}

void openNewInMsOffice(const QString& path, const QString& title)
{
    // Only the suite can be asked for an untitled document; any other program gets a file to work in.
    const QString entry = desktopEntryFor(path).toLower();
    if (entry.isEmpty() || entry.contains("libreoffice") || entry.contains("openoffice"))
        openNewInSuite(path);
    else
        openFile(keptDocument(path, title));
}

bool msOfficeIsInstalled()
{
    return false;
}

} // namespace selvinor
