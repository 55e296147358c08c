/*
 * Streams the undeleted rows of one container table in ascending record number, each value as a
 * view of text or bytes. The constructor fixes the column list and builds one SELECT from it;
 * next() steps that statement and fills m_values in the same column order, and rewind() starts
 * another pass. When a step fails because a value is too long, refuseTooLong() finds the record
 * and column through separate reads, so that the error can name them.
 */
#include "data/transfer/stored_rows.h"

#include "data/table_files/source_file.h"
#include "data/transfer/stored_columns.h"

#include <sqlite3.h>

namespace selvinor {
namespace {

QString selectionOf(const TableColumn& column)
{
    // Money is stored as whole kopecks. The sign is printed apart, because dividing -5 by 100
    // gives 0 and would lose it: -5 becomes "-0.05", -1234 becomes "-12.34".
    if (column.type != ValueType::Money)
        return sqlName(column);
    return QString("printf('%s%d.%02d', iif(kopecks < 0, '-', ''), abs(kopecks / 100), abs(kopecks % 100))")
        .replace("kopecks", sqlName(column));
}

} // namespace

StoredRows::StoredRows(Connection& connection, const QString& table)
    : m_connection(connection), m_table(table)
{
    m_file = connection.file();
    m_columns = storedColumns(connection, table);
    if (m_columns.empty())
        throw unreadable(m_file, "файл поврежден, не читается таблица " + table);
    m_values.resize(m_columns.size());
    m_rowCount = connection.number("SELECT count(*) FROM " + quoted(table));

    QStringList selection{"recno"};
    for (const TableColumn& column : m_columns)
        selection << selectionOf(column);
    m_select =
        std::make_unique<Statement>(connection, "SELECT " + selection.join(", ") + " FROM " + quoted(table) +
                                                    " NOT INDEXED WHERE deleted = 0 ORDER BY recno");
}

bool StoredRows::next()
{
    try {
        if (!m_select->step())
            return false;
    } catch (const DatabaseFailure& failure) {
        if (failure.code == SQLITE_TOOBIG)
            refuseTooLong();
        throw;
    }
    // Damaged pages can lead through the same rows again and again.
    const qint64 previous = std::exchange(m_recordNumber, m_select->number(0));
    // The first row of a pass has no predecessor; m_recordNumber may then still hold the last
    // number of the pass before.
    if (m_rowsPassed++ > 0 && m_recordNumber <= previous)
        throw unreadable(m_file, "файл поврежден, нарушен порядок записей");

    // Column 0 is recno, so the values start at 1.
    int position = 0;
    for (std::string_view& value : m_values) {
        sqlite3_value* stored = sqlite3_column_value(m_select->handle(), ++position);
        const auto size = static_cast<size_t>(sqlite3_value_bytes(stored));
        // SQLite gives a null pointer for an empty value as well, so only a null with a size above
        // zero means that memory ran out. The views point into the statement's memory and last
        // until its next step.
        const void* bytes = size == 0 ? "" : sqlite3_value_blob(stored);
        if (!bytes)
            throw std::bad_alloc();
        value = {static_cast<const char*>(bytes), size};
    }
    return true;
}

// The row after the last one read holds a value larger than the limit, which SQLite does not name. Its
// values are measured without reading them.
void StoredRows::refuseTooLong()
{
    const qint64 number = m_connection.number("SELECT recno FROM " + quoted(m_table) +
                                                  " WHERE deleted = 0 AND recno > ? ORDER BY recno LIMIT 1",
                                              {m_rowsPassed > 0 ? m_recordNumber : 0});
    QString largest;
    int largestSize = 0;
    for (const TableColumn& column : m_columns) {
        sqlite3_blob* opened = nullptr;
        // Opening fails for nulls and numbers, which are passed over. The handle is then null, and
        // closing null does nothing.
        if (sqlite3_blob_open(m_connection.handle(), "main", m_table.toUtf8(), column.name.toUtf8(), number,
                              0, &opened) == SQLITE_OK &&
            sqlite3_blob_bytes(opened) > largestSize) {
            largestSize = sqlite3_blob_bytes(opened);
            largest = column.name;
        }
        sqlite3_blob_close(opened);
    }
    throw tooLarge(m_file, m_table, number, largest, largestSize);
}

void StoredRows::rewind()
{
    m_rowsPassed = 0;
    m_select->rebind({});
}

bool holdsTable(Connection& connection, const QString& table)
{
    // The schema table lists indexes, views and triggers too, and SQLite's names ignore the case
    // of Latin letters.
    return connection.number("SELECT count(*) FROM sqlite_schema WHERE name = ? COLLATE NOCASE", {table}) > 0;
}

} // namespace selvinor
