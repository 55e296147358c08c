// SQLite's C interface with owners, and with its errors as Failures in Russian.
#pragma once

#include "core/failure.h"
#include "core/system_error.h"
#include "data/table.h"

#include <QScopedValueRollback>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <system_error>

struct sqlite3;
struct sqlite3_stmt;

namespace selvinor {

// A table's or column's name as it may stand in SQL.
QString quoted(const QString& name);

// For work that has several containers open, it knows which of them failed.
class DatabaseFailure : public Failure
{
public:
    // `systemError` is what the operating system said, where SQLite knows it.
    DatabaseFailure(int code, bool writing, QString container, std::error_code systemError = {});
    // The same failure, with more said after it.
    DatabaseFailure(const DatabaseFailure& failure, const QString& more);

    QString file;
    int code;       // SQLite's primary result code
    QString remark; // what was said after it, apart

    // Another workstation held the database.
    bool isBusy() const;

protected:
    DatabaseFailure(const QString& message, QString container, int code);
};

// The container's file is damaged. Nothing more is written into it in this run, by any connection.
class ContainerDamaged : public DatabaseFailure
{
public:
    ContainerDamaged(bool writing, const QString& container);
};

// Told of a wait for another workstation's lock, for a window that lets the user follow and end it. Its calls
// come from inside SQLite's, so they must not use the connection.
struct LockWatch {
    // Again and again while the wait lasts; false ends it with the same refusal as the time-out.
    std::function<bool(std::chrono::milliseconds waited)> waiting;
    // Once the lock is had or refused; for a refusal, what its message is to add, if anything. A command that
    // has the lock goes on, and its next statement may wait again.
    std::function<QString(bool refused, bool commandGoesOn)> ended;
    // The command is over, and nothing of it waits any more.
    std::function<void()> commandEnded;
};

class Connection
{
public:
    enum class Access { ReadOnly, ReadWrite, Create };

    // The watch is told of every wait, from the first look into the schema on.
    Connection(const QString& path, Access access, LockWatch watch = {});
    ~Connection();
    Q_DISABLE_COPY_MOVE(Connection)

    // Runs one statement to its end; returns how many rows it changed.
    qint64 execute(const QString& sql, const QVariantList& arguments = {});

    // The first column of the first row; 0 if there is none.
    qint64 number(const QString& sql, const QVariantList& arguments = {});

    qint64 lastInsertedRow() const;
    bool inTransaction() const;

    // How many writes have been committed through this connection, so that a command can tell whether it has
    // stored anything by the time a later step of it is refused.
    qint64 commits() const { return m_commits; }

    // How long a statement waits for another workstation before it fails.
    void setBusyTimeout(std::chrono::milliseconds timeout) { m_busyTimeout = timeout; }
    std::chrono::milliseconds busyTimeout() const { return m_busyTimeout; }
    void setLockWatch(LockWatch watch) { m_watch = std::move(watch); }

    // True while a statement waits for a lock; nothing else may use the connection then.
    bool isWaiting() const { return m_waiting; }

    // While it lives, the statements are those of one command: they wait as one wait, whose time-out counts
    // all that they have waited, and once that wait is refused none of them runs. One that begins while an
    // earlier command is refused, or tells its refusal, waits for nothing.
    class Command
    {
    public:
        explicit Command(Connection& connection);
        ~Command();
        Q_DISABLE_COPY_MOVE(Command)

    private:
        Connection& m_connection;
    };

    bool inCommand() const { return command() != nullptr; }

    // Whether a refusal of the innermost command has been shown already, or is not to be shown at all: so a
    // command shows one refusal, however many of its steps meet it.
    bool refusalTold() const;

    // While the guard lives, the refusal of the innermost command is being shown: what would wait meanwhile,
    // painting or a step of its own, is refused at once and without a word.
    [[nodiscard]] std::shared_ptr<void> tellingRefusal();

    // While the guard lives, a statement that meets another workstation's lock waits for it at most `most`,
    // apart from any command's wait, and tells the watch nothing: no window shows, and no events run. For
    // what nobody is waiting for.
    [[nodiscard]] QScopedValueRollback<std::optional<std::chrono::milliseconds>>
    waitingQuietly(std::chrono::milliseconds most)
    {
        return QScopedValueRollback<std::optional<std::chrono::milliseconds>>(m_quietly, most);
    }
    // The same, failing at once. For what is read while painting, which may neither wait nor run events.
    [[nodiscard]] auto withoutWaiting() { return waitingQuietly(std::chrono::milliseconds(0)); }

    const QString& file() const { return m_file; }
    sqlite3* handle() const { return m_handle.get(); }

    // Whether the pages of the table and its indexes are whole and the indexes list exactly the table's rows;
    // checked at most once for each state of the file. Throws ContainerDamaged if not.
    void checkTable(const QString& table, Doing doing = Doing::Reading);

    // Checks every page, and every index against its table. For a copy, which nobody else waits for: on a
    // live container it would keep the other workstations waiting. Damage is told of `original`, whose copy
    // this is.
    void checkWhole(const QString& original);

    // Throws ContainerDamaged if damage has been found in the file in this run, by any connection.
    void refuseIfDamaged(Doing doing) const;

    // Throws the failure that `code` stands for, marking a damaged file as such; a refusal of a lock says
    // what the watch had to add.
    [[noreturn]] void fail(int code, bool writing) const;

private:
    friend class Statement;

    // What a command has met of the other workstations' locks.
    struct CommandWait {
        std::chrono::steady_clock::duration waited{}; // by all its statements
        bool refused = false; // by "Отмена" or the time-out: nothing more of it runs
        bool told = false;    // its refusal has been shown
        bool telling = false; // and is being shown now
        bool patient = true;  // it began while no refusal stood
        int loopLevel = 0;    // of the event loop that runs it; deeper ones run others
    };

    // The innermost command, if what runs now is a part of it.
    CommandWait* command();
    const CommandWait* command() const;

    static int waitForLock(void* self, int attempts);
    // Refuses a statement that would come in while another waits, or after its command was refused; and
    // tells the watch of a wait that is over.
    void enter(bool writing) const;
    void leave(int code);
    bool isDamaged() const;
    [[noreturn]] void failDamaged(bool writing, const QString& file) const;

    QString m_file;
    QString m_identity; // the same for every spelling of the path
    const bool m_live;  // not a source to read from or a copy being made
    qint64 m_checkedVersion = -1;
    QStringList m_checkedTables;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_handle;
    std::chrono::milliseconds m_busyTimeout = std::chrono::seconds(20);
    std::chrono::steady_clock::time_point m_waitingSince; // of the statement that waits
    std::chrono::steady_clock::time_point m_lastNap;
    std::vector<CommandWait> m_commands; // innermost last
    LockWatch m_watch;
    bool m_waiting = false;                             // the watch is being told
    std::optional<std::chrono::milliseconds> m_quietly; // the longest quiet wait, if the watch is not told
    bool m_watchWasTold = false;                        // and has yet to hear the end
    qint64 m_commits = 0;
    mutable QString m_refusalRemark; // the watch's, for the refusal that is being thrown
};

class Statement
{
public:
    Statement(Connection& connection, const QString& sql, const QVariantList& arguments = {});

    // Starts again with other arguments.
    void rebind(const QVariantList& arguments);

    // False after the last row.
    bool step();

    qint64 number(int column) const;
    QString text(int column) const;
    QVariant value(int column, FieldType type) const;

    sqlite3_stmt* handle() const { return m_handle.get(); }

private:
    int bind(int position, const QVariant& value);

    Connection& m_connection;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_handle;
    // Whether a failure is one of writing, as seen at the first step since the last reset. Asking SQLite
    // at every row would cost a fifth of a long list.
    std::optional<bool> m_writing;
};

// Rolls back unless committed. Inside another transaction it is a part of that one.
class Transaction
{
public:
    enum class Intent { Read, Write, WriteAlone }; // the last keeps out even those who only read

    explicit Transaction(Connection& connection, Intent intent = Intent::Write);
    ~Transaction();
    Q_DISABLE_COPY_MOVE(Transaction)

    void commit();

private:
    Connection& m_connection;
    // Outside a command, its statements wait as one.
    std::optional<Connection::Command> m_command;
    const bool m_nested;
    bool m_committed = false;
};

} // namespace selvinor
