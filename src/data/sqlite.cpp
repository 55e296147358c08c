#include "data/sqlite.h"

#include "core/system_error.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <sqlite3.h>

#include <charconv>
#include <cstring>
#include <mutex>

namespace selvinor {
namespace {

const char* const dateTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString causeOf(int code, bool writing, std::error_code systemError)
{
    const auto told = [&](const char* otherwise) -> QString {
        return systemError ? selvinor::causeOf(systemError, writing ? Doing::Writing : Doing::Reading)
                           : otherwise;
    };
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "база данных занята другим рабочим местом";
    case SQLITE_FULL:
        return "на диске нет свободного места";
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return "папка с данными закрыта для записи";
    case SQLITE_CANTOPEN:
        return told("папка с данными недоступна или закрыта для записи");
    case SQLITE_IOERR:
        return told("ошибка диска или сети");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "файл базы данных поврежден";
    case SQLITE_NOMEM:
        return "не хватает памяти";
    case SQLITE_TOOBIG:
        return "значение слишком велико";
    default:
        return QString("база данных устроена не так, как ожидалось (код %1)").arg(code);
    }
}

bool isDamage(int code)
{
    return (code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB;
}

QString identityOf(const QString& path)
{
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return (canonical.isEmpty() ? file.absoluteFilePath() : canonical).toLower();
}

// SQLite gives the system's own reason for a failed call on a file only to its log, at once, as in
// "os_unix.c:123: (13) open(/data/dorve.dbc-journal) - Permission denied"; what it keeps for later may have
// been overwritten by the calls that came after.
thread_local std::error_code lastFileError;

void noteLogged(void*, int, const char* message)
{
    const std::string_view text(message);
    const size_t opening = text.find(": (");
    if (!text.starts_with("os_") || opening == std::string_view::npos)
        return;
    int value = 0;
    const char* digits = text.data() + opening + 3;
    if (const auto [end, error] = std::from_chars(digits, text.data() + text.size(), value);
        error == std::errc() && *end == ')')
        lastFileError = systemError(value);
}

// Of every connection in the program, and of the background ones too.
std::mutex damageGuard;
QStringList damagedFiles;

void markDamaged(const QString& identity)
{
    const std::scoped_lock guard(damageGuard);
    if (!damagedFiles.contains(identity))
        damagedFiles << identity;
}

// occurs(text, part). SQLite's own instr() stops to compare at every Cyrillic letter, for they share their
// first bytes, and so takes twice as long over the journal's names.
void occurs(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const auto* part = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
    sqlite3_result_int(context, text && part && std::strstr(text, part));
}

} // namespace

DatabaseFailure::DatabaseFailure(int code, bool writing, QString container, std::error_code systemError)
    : DatabaseFailure(QString("Не удалось %1 данные: %2.")
                          .arg(writing ? "сохранить" : "прочитать", causeOf(code, writing, systemError)),
                      std::move(container), code & 0xFF)
{
}

DatabaseFailure::DatabaseFailure(const QString& message, QString container, int code)
    : Failure(message), file(std::move(container)), code(code)
{
}

DatabaseFailure::DatabaseFailure(const DatabaseFailure& failure, const QString& more)
    : DatabaseFailure(failure.message() + "\n\n" + more, failure.file, failure.code)
{
    remark = more;
}

bool DatabaseFailure::isBusy() const
{
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

ContainerDamaged::ContainerDamaged(bool writing, const QString& container)
    : DatabaseFailure(
          QString("Не удалось %1 данные: файл базы данных %2 поврежден.\n\nПрограмма больше ничего не "
                  "запишет в него. Восстановите данные из последней резервной копии: запустите программу в "
                  "новой пустой папке, выберите в меню «Сервис» пункт «Восстановление из резервной "
                  "копии/предыдущей версии» и укажите папку с копией. Затем работайте с новой папкой на всех "
                  "рабочих местах.")
              .arg(writing ? "сохранить" : "прочитать", QDir::toNativeSeparators(container)),
          container, SQLITE_CORRUPT)
{
}

QString quoted(const QString& name)
{
    return '"' + QString(name).replace('"', R"("")") + '"';
}

Connection::Connection(const QString& path, Access access, LockWatch watch)
    : m_file(path), m_identity(identityOf(path)), m_live(access != Access::ReadOnly),
      m_handle(nullptr, sqlite3_close_v2), m_watch(std::move(watch))
{
    // Before SQLite starts, which the first connection does.
    static const bool logging = sqlite3_config(SQLITE_CONFIG_LOG, noteLogged, nullptr) == SQLITE_OK;
    Q_UNUSED(logging);
    lastFileError.clear();
    int flags =
        SQLITE_OPEN_NOMUTEX | (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    if (access == Access::Create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(path.toUtf8(), &opened, flags, nullptr);
    m_handle.reset(opened);
    if (code != SQLITE_OK)
        fail(code, access == Access::Create);

    sqlite3_busy_handler(opened, waitForLock, this);
    // Otherwise the quoted name of a missing column would be taken for a text.
    sqlite3_db_config(opened, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_create_function(opened, "occurs", 2, SQLITE_UTF8, nullptr, occurs, nullptr, nullptr);
    execute("PRAGMA trusted_schema = OFF");
    execute("PRAGMA synchronous = FULL");
    execute("PRAGMA cache_size = -16000");
}

Connection::~Connection() = default;

// SQLite's own handler sleeps ever longer, so under load the workstation that has waited longest is the
// least likely to get its turn. Short random naps give everyone the same chance.
int Connection::waitForLock(void* self, int attempts)
{
    auto& connection = *static_cast<Connection*>(self);
    // Nothing waits once a command is refused: neither the rest of it, nor what comes while it is told.
    const auto& commands = connection.m_commands;
    const bool refused =
        !commands.empty() && (commands.back().refused || commands.back().telling || !commands.back().patient);
    if (refused)
        return 0;
    const auto now = std::chrono::steady_clock::now();
    const auto nap = [] {
        sqlite3_sleep(QRandomGenerator::global()->bounded(1, 10));
        return 1;
    };
    if (attempts == 0)
        connection.m_waitingSince = now;
    if (connection.m_quietly)
        return now - connection.m_waitingSince < *connection.m_quietly ? nap() : 0;
    CommandWait* command = connection.command();
    if (attempts != 0 && command)
        command->waited += now - connection.m_lastNap;
    connection.m_lastNap = now;
    // A command's statements wait as one: what the earlier ones waited counts too.
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
        command ? command->waited : now - connection.m_waitingSince);
    const auto refuse = [&] {
        if (command)
            command->refused = true;
        return 0;
    };
    if (waited >= connection.m_busyTimeout)
        return refuse();
    if (connection.m_watch.waiting) {
        const QScopedValueRollback telling(connection.m_waiting, true);
        connection.m_watchWasTold = true;
        if (!connection.m_watch.waiting(waited))
            return refuse();
    }
    return nap();
}

Connection::Command::Command(Connection& connection) : m_connection(connection)
{
    const bool patient = connection.m_commands.empty() ||
                         (connection.m_commands.back().patient && !connection.m_commands.back().refused);
    connection.m_commands.push_back({.patient = patient, .loopLevel = QThread::currentThread()->loopLevel()});
}

Connection::Command::~Command()
{
    m_connection.m_commands.pop_back();
    if (m_connection.m_watch.commandEnded)
        m_connection.m_watch.commandEnded();
}

Connection::CommandWait* Connection::command()
{
    return std::as_const(*this).command() ? &m_commands.back() : nullptr;
}

// What a dialog's loop runs outside the steps of a command is none of its parts.
const Connection::CommandWait* Connection::command() const
{
    const bool current =
        !m_commands.empty() && m_commands.back().loopLevel == QThread::currentThread()->loopLevel();
    return current ? &m_commands.back() : nullptr;
}

bool Connection::refusalTold() const
{
    const CommandWait* current = command();
    return current && (current->told || !current->patient);
}

std::shared_ptr<void> Connection::tellingRefusal()
{
    if (!command() || !command()->refused)
        return {};
    m_commands.back().telling = true;
    return std::shared_ptr<void>(nullptr, [this, depth = m_commands.size()](void*) {
        CommandWait& command = m_commands.at(depth - 1);
        command.telling = false;
        command.told = true;
    });
}

qint64 Connection::execute(const QString& sql, const QVariantList& arguments)
{
    Statement statement(*this, sql, arguments);
    while (statement.step()) {
    }
    return sqlite3_changes64(handle());
}

qint64 Connection::number(const QString& sql, const QVariantList& arguments)
{
    Statement statement(*this, sql, arguments);
    return statement.step() ? statement.number(0) : 0;
}

qint64 Connection::lastInsertedRow() const
{
    return sqlite3_last_insert_rowid(handle());
}

bool Connection::inTransaction() const
{
    return sqlite3_get_autocommit(handle()) == 0;
}

void Connection::checkTable(const QString& table, Doing doing)
{
    // A write of another workstation may have removed what was missed, so a new state needs a new check.
    if (const qint64 version = number("PRAGMA data_version"); version != m_checkedVersion) {
        m_checkedVersion = version;
        m_checkedTables.clear();
    }
    if (m_checkedTables.contains(table))
        return;
    // Not quick_check, which reads the pages but does not compare the table with its indexes: a record lost
    // from the table's pages and still listed by an index would pass it.
    Statement check(*this, "PRAGMA integrity_check(" + quoted(table) + ')');
    if (!check.step() || check.text(0) != "ok")
        failDamaged(doing == Doing::Writing, m_file);
    m_checkedTables << table;
}

void Connection::checkWhole(const QString& original)
{
    try {
        // With the indexes compared with their tables, as checkTable() does.
        Statement check(*this, "PRAGMA integrity_check");
        if (check.step() && check.text(0) == "ok")
            return;
    } catch (const DatabaseFailure& failure) {
        if (!isDamage(failure.code))
            throw;
    }
    failDamaged(false, original);
}

void Connection::enter(bool writing) const
{
    const CommandWait* current = command();
    const bool refused = current && current->refused && !current->telling;
    if (m_waiting || refused)
        throw DatabaseFailure(SQLITE_BUSY, writing, m_file);
}

void Connection::leave(int code)
{
    if (std::exchange(m_watchWasTold, false) && m_watch.ended) {
        const int primary = code & 0xFF;
        m_refusalRemark = m_watch.ended(primary == SQLITE_BUSY || primary == SQLITE_LOCKED, inCommand());
    }
}

void Connection::refuseIfDamaged(Doing doing) const
{
    if (isDamaged())
        failDamaged(doing == Doing::Writing, m_file);
}

bool Connection::isDamaged() const
{
    const std::scoped_lock guard(damageGuard);
    return damagedFiles.contains(m_identity);
}

void Connection::failDamaged(bool writing, const QString& file) const
{
    markDamaged(identityOf(file));
    throw ContainerDamaged(writing, file);
}

void Connection::fail(int code, bool writing) const
{
    const std::error_code systemSaid = lastSystemError();
    if (isDamage(code) && m_live)
        failDamaged(writing, m_file);
    std::error_code told = std::exchange(lastFileError, {});
    // A failed read or write is not logged. The file keeps its reason, unless it was the journal's; then the
    // reason is the last that the system gave, for a failed call on a file is what ends SQLite's work.
    if ((code & 0xFF) == SQLITE_IOERR && !told) {
        int value = 0;
        sqlite3_file_control(handle(), "main", SQLITE_FCNTL_LAST_ERRNO, &value);
        told = value != 0 ? systemError(value) : systemSaid;
    }
    const DatabaseFailure failure(code, writing, m_file, told);
    if (const QString remark = std::exchange(m_refusalRemark, {}); !remark.isEmpty() && failure.isBusy())
        throw DatabaseFailure(failure, remark);
    throw failure;
}

Statement::Statement(Connection& connection, const QString& sql, const QVariantList& arguments)
    : m_connection(connection), m_handle(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* prepared = nullptr;
    connection.enter(false);
    lastFileError.clear();
    // Reading the schema may wait for a lock too.
    const int code = sqlite3_prepare_v2(connection.handle(), sql.toUtf8(), -1, &prepared, nullptr);
    connection.leave(code);
    m_handle.reset(prepared);
    if (code != SQLITE_OK)
        m_connection.fail(code, false);
    rebind(arguments);
}

void Statement::rebind(const QVariantList& arguments)
{
    sqlite3_reset(handle());
    m_writing.reset();
    int position = 0;
    for (const QVariant& argument : arguments) {
        if (const int code = bind(++position, argument); code != SQLITE_OK)
            m_connection.fail(code, true);
    }
}

int Statement::bind(int position, const QVariant& value)
{
    const auto bindText = [&](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text64(handle(), position, utf8.constData(), utf8.size(), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    };
    switch (value.typeId()) {
    case QMetaType::QString:
        return bindText(value.toString());
    case QMetaType::QDate:
        if (value.toDate().isValid())
            return bindText(value.toDate().toString(Qt::ISODate));
        break;
    case QMetaType::QDateTime:
        if (value.toDateTime().isValid())
            return bindText(value.toDateTime().toString(dateTimeFormat));
        break;
    case QMetaType::QByteArray:
        if (const QByteArray bytes = value.toByteArray(); !bytes.isEmpty())
            return sqlite3_bind_blob64(handle(), position, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        break;
    case QMetaType::UnknownType:
        break;
    default:
        return sqlite3_bind_int64(handle(), position, value.toLongLong());
    }
    return sqlite3_bind_null(handle(), position);
}

bool Statement::step()
{
    if (!m_writing) {
        m_writing = sqlite3_stmt_readonly(handle()) == 0 ||
                    sqlite3_txn_state(m_connection.handle(), "main") == SQLITE_TXN_WRITE;
        // What is written into a damaged file may spread the damage.
        if (*m_writing && m_connection.isDamaged())
            m_connection.failDamaged(true, m_connection.file());
    }
    m_connection.enter(*m_writing);
    lastFileError.clear();
    const int code = sqlite3_step(handle());
    m_connection.leave(code);
    if (code == SQLITE_ROW)
        return true;
    const bool writing = *m_writing;
    // SQLite starts again after the last row.
    m_writing.reset();
    if (code != SQLITE_DONE)
        m_connection.fail(code, writing);
    // A write outside a transaction, or the end of one that wrote.
    if (writing && !m_connection.inTransaction())
        ++m_connection.m_commits;
    return false;
}

qint64 Statement::number(int column) const
{
    return sqlite3_column_int64(handle(), column);
}

QString Statement::text(int column) const
{
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(handle(), column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(handle(), column));
}

QVariant Statement::value(int column, FieldType type) const
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return text(column);
    case FieldType::Number:
    case FieldType::Money:
        return number(column);
    case FieldType::Date:
        return QDate::fromString(text(column), Qt::ISODate);
    case FieldType::DateTime:
        return QDateTime::fromString(text(column), Qt::ISODate);
    case FieldType::Logical:
        return number(column) != 0;
    case FieldType::General:
        break;
    }
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle(), column));
    return QByteArray(bytes, sqlite3_column_bytes(handle(), column));
}

Transaction::Transaction(Connection& connection, Intent intent)
    : m_connection(connection), m_nested(connection.inTransaction())
{
    if (!connection.inCommand())
        m_command.emplace(connection);
    if (m_nested)
        connection.execute("SAVEPOINT part");
    else if (intent == Intent::WriteAlone)
        connection.execute("BEGIN EXCLUSIVE");
    else
        connection.execute(intent == Intent::Write ? "BEGIN IMMEDIATE" : "BEGIN");
}

Transaction::~Transaction()
{
    // After some failures, a full disk among them, SQLite has rolled back by itself.
    if (!m_committed && m_connection.inTransaction())
        sqlite3_exec(m_connection.handle(), m_nested ? "ROLLBACK TO part; RELEASE part" : "ROLLBACK", nullptr,
                     nullptr, nullptr);
}

void Transaction::commit()
{
    m_connection.execute(m_nested ? "RELEASE part" : "COMMIT");
    m_committed = true;
}

} // namespace selvinor
