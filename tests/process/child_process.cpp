#include "process/child_process.h"

#include "core/failure.h"

#include <QCoreApplication>

#include <csignal>
#include <utility>

#include <sys/prctl.h>

namespace selvinor {

ChildProcess::ChildProcess()
{
    setProcessChannelMode(ForwardedErrorChannel);
    setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

ChildProcess::~ChildProcess()
{
    // Asked first, so that an X server takes its socket away.
    terminate();
    if (!waitForFinished(5000)) {
        kill();
        waitForFinished();
    }
}

void ChildProcess::startAnotherSelf(const QStringList& arguments)
{
    start(QCoreApplication::applicationFilePath(), arguments);
}

QString ChildProcess::nextLine()
{
    while (!canReadLine()) {
        if (!waitForReadyRead(patienceMs))
            fail("does not answer");
    }
    return readLine().trimmed();
}

QStringList ChildProcess::remainingLines()
{
    waitForFinished(patienceMs);
    if (state() != NotRunning || error() == FailedToStart || exitStatus() != NormalExit || exitCode() != 0)
        fail("did not end well");
    return QString(readAll()).split('\n', Qt::SkipEmptyParts);
}

void ChildProcess::fail(const QString& what)
{
    throw Failure(QString("%1 %2: %3").arg(program(), arguments().join(' '), what));
}

void tellParent(const QString& line)
{
    std::puts(qUtf8Printable(line));
    std::fflush(stdout);
}

QString askSqliteShell(const QString& dataFolder, const QString& command)
{
    ChildProcess shell;
    shell.start("sqlite3", {"-init", "/dev/null", "-batch", "-bail", dataFolder + "dorve.dbc", command});
    return shell.remainingLines().join('\n');
}

LockHolder::LockHolder(const QString& dataFolder, const QString& hold, std::optional<Bursts> bursts)
{
    const QString database = dataFolder + "dorve.dbc";
    if (bursts) {
        // The shell holds until a line comes or the hold is over; the colleague's shell waits for the
        // database as long as need be.
        const QString script = R"(hold=$1 seconds=$2 gap=$3 database=$4
{
    while :; do
        printf '%s\n' "$hold SELECT 'held';"
        if read -r -t "$seconds" _; then break; fi
        printf '%s\n' "COMMIT; SELECT 'gap';"
        sleep "$gap"
    done
    printf '%s\n' 'COMMIT;' '.quit'
} | sqlite3 -init /dev/null -batch -cmd '.timeout 600000' "$database")";
        const auto seconds = [](std::chrono::milliseconds time) {
            return QString::number(time.count() / 1000.0);
        };
        m_shell.start("bash",
                      {"-c", script, "bash", hold, seconds(bursts->hold), seconds(bursts->gap), database});
    } else {
        // It waits for the lock rather than failing and saying "held" all the same; any error ends it.
        m_shell.start("sqlite3",
                      {"-init", "/dev/null", "-batch", "-bail", "-cmd", ".timeout 600000", database});
        m_shell.write((hold + " SELECT 'held';\n").toUtf8());
    }
    while (m_shell.nextLine() != "held") {
    }
}

void LockHolder::letGo()
{
    startLettingGo();
    m_shell.remainingLines();
}

void LockHolder::startLettingGo()
{
    if (!std::exchange(m_toldToLetGo, true))
        m_shell.write("COMMIT;\n.quit\n");
}

int LockHolder::gaps()
{
    while (m_shell.canReadLine())
        take(QString::fromUtf8(m_shell.readLine()).trimmed());
    return m_gaps;
}

void LockHolder::holdsAgain()
{
    // What was said before the gap is all there to be read, but for the word of the gap itself.
    while (m_shell.waitForReadyRead(0)) {
    }
    gaps();
    while (!m_holds)
        take(m_shell.nextLine());
}

void LockHolder::take(const QString& line)
{
    m_holds = line == "held" || (m_holds && line != "gap");
    if (line == "gap")
        ++m_gaps;
}

} // namespace selvinor
