// A process that a test starts, talks to in lines, and cannot leave behind, not even by crashing.
#pragma once

#include <QProcess>

#include <chrono>
#include <optional>

namespace selvinor {

// How long anything may take before it counts as hung. Generous, for the sake of a loaded machine.
constexpr int patienceMs = 120'000;

class ChildProcess : public QProcess
{
public:
    ChildProcess();
    ~ChildProcess() override;

    // Starts the test's own program once more, which tells its part by the arguments.
    void startAnotherSelf(const QStringList& arguments);

    // These throw if no line comes, and unless the process ends with the code 0.
    QString nextLine();
    QStringList remainingLines();

private:
    [[noreturn]] void fail(const QString& what);
};

// The other end of nextLine(): nothing is held back in a buffer that a kill would lose.
void tellParent(const QString& line);

// What the stock sqlite3 shell prints. It never waits for a lock, and throws if it meets one.
QString askSqliteShell(const QString& dataFolder, const QString& command);

// Another program that holds the database in one of the ways that make a workstation wait, such as
// "BEGIN EXCLUSIVE;", until it lets go. A colleague who works in bursts lets go for an instant between holds
// and takes the database again as soon as it can.
class LockHolder
{
public:
    struct Bursts {
        std::chrono::milliseconds hold;
        std::chrono::milliseconds gap;
    };

    LockHolder(const QString& dataFolder, const QString& hold, std::optional<Bursts> bursts = {});
    void letGo();
    // The first half of letting go, which cannot fail: for the middle of the program's wait, where what
    // throws would be taken for the program's failure. The second, which throws if the holder did not end
    // well, is letGo().
    void startLettingGo();

    // How often a colleague who works in bursts has let go so far.
    int gaps();
    // Until such a colleague, who is in a gap now, has the database again.
    void holdsAgain();

private:
    void take(const QString& line);

    ChildProcess m_shell;
    int m_gaps = 0;
    bool m_holds = true;
    bool m_toldToLetGo = false;
};

inline bool isLongRun()
{
    return qEnvironmentVariableIsSet("SELVINOR_LONG_RUN");
}

} // namespace selvinor
