#include "data/transfer/stored_rows.h"

#include "data/table_files/source_file.h"
#include "data/transfer/stored_columns.h"

#include <sqlite3.h>

namespace selvinor {
namespace {

QString selectionOf(const TableColumn& column)
{
    if (column.type != ValueType::Money)
        return sqlName(column);
    return QString("printf('%s%d.%02d', iif(kopecks < 0, '-', ''), abs(kopecks / 100), abs(kopecks % 100))")
        .replace("kopecks", sqlName(column));
}

} // namespace

StoredRows::StoredRows(Connection& connection, const QString& table)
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
    if (!m_select->step())
        return false;
    // Damaged pages can lead through the same rows again and again.
    const qint64 previous = std::exchange(m_recordNumber, m_select->number(0));
    if (m_rowsPassed++ > 0 && m_recordNumber <= previous)
        throw unreadable(m_file, "файл поврежден, нарушен порядок записей");

    int position = 0;
    for (std::string_view& value : m_values) {
        sqlite3_value* stored = sqlite3_column_value(m_select->handle(), ++position);
        const auto size = static_cast<size_t>(sqlite3_value_bytes(stored));
        const void* bytes = size == 0 ? "" : sqlite3_value_blob(stored);
        if (!bytes)
            throw std::bad_alloc();
        value = {static_cast<const char*>(bytes), size};
    }
    return true;
}

void StoredRows::rewind()
{
    m_rowsPassed = 0;
    m_select->rebind({});
}

bool holdsTable(Connection& connection, const QString& table)
{
    return connection.number("SELECT count(*) FROM sqlite_schema WHERE name = ? COLLATE NOCASE", {table}) > 0;
}

} // namespace selvinor
