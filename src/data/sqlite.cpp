#include "data/sqlite.h"

#include <QRandomGenerator>

#include <sqlite3.h>

#include <cstring>

namespace selvinor {
namespace {

const char* const dateTimeFormat = "yyyy-MM-dd HH:mm:ss";

QString causeOf(int code)
{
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
        return "папка с данными недоступна или закрыта для записи";
    case SQLITE_IOERR:
        return "ошибка диска или сети, либо на диске нет свободного места";
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return "файл базы данных поврежден";
    case SQLITE_NOMEM:
    case SQLITE_TOOBIG:
        return "не хватает памяти";
    default:
        return QString("база данных устроена не так, как ожидалось (код %1)").arg(code);
    }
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

DatabaseFailure::DatabaseFailure(int code, bool writing, QString container)
    : Failure(QString("Не удалось %1 данные: %2.").arg(writing ? "сохранить" : "прочитать", causeOf(code))),
      file(std::move(container))
{
}

QString quoted(const QString& name)
{
    return '"' + QString(name).replace('"', R"("")") + '"';
}

Connection::Connection(const QString& path, Access access) : m_file(path), m_handle(nullptr, sqlite3_close_v2)
{
    int flags =
        SQLITE_OPEN_NOMUTEX | (access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    if (access == Access::Create)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* opened = nullptr;
    const int code = sqlite3_open_v2(path.toUtf8(), &opened, flags, nullptr);
    m_handle.reset(opened);
    if (code != SQLITE_OK)
        throw DatabaseFailure(code, access == Access::Create, path);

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
    const auto now = std::chrono::steady_clock::now();
    if (attempts == 0)
        connection.m_waitingSince = now;
    if (now - connection.m_waitingSince >= connection.m_busyTimeout)
        return 0;
    sqlite3_sleep(QRandomGenerator::global()->bounded(1, 10));
    return 1;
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

Statement::Statement(Connection& connection, const QString& sql, const QVariantList& arguments)
    : m_connection(connection), m_handle(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* prepared = nullptr;
    const int code = sqlite3_prepare_v2(connection.handle(), sql.toUtf8(), -1, &prepared, nullptr);
    m_handle.reset(prepared);
    if (code != SQLITE_OK)
        throw DatabaseFailure(code, false, m_connection.file());
    rebind(arguments);
}

void Statement::rebind(const QVariantList& arguments)
{
    sqlite3_reset(handle());
    m_writing.reset();
    int position = 0;
    for (const QVariant& argument : arguments) {
        if (const int code = bind(++position, argument); code != SQLITE_OK)
            throw DatabaseFailure(code, true, m_connection.file());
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
    }
    const int code = sqlite3_step(handle());
    if (code == SQLITE_ROW)
        return true;
    const bool writing = *m_writing;
    // SQLite starts again after the last row.
    m_writing.reset();
    if (code != SQLITE_DONE)
        throw DatabaseFailure(code, writing, m_connection.file());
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
