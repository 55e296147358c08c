// The rows of a container's table, for writing into a table file or reloading into another container.
#pragma once

#include "data/sqlite.h"
#include "data/table_files/row_source.h"

namespace selvinor {

class StoredRows : public RowSource
{
public:
    // Throws if the container has no such table, or has something else under its name.
    StoredRows(Connection& connection, const QString& table);

    bool next() override;
    void rewind() override;

private:
    [[noreturn]] void refuseTooLong();

    Connection& m_connection;
    QString m_table;
    std::unique_ptr<Statement> m_select;
};

// Whether the container has anything at all under that name.
bool holdsTable(Connection& connection, const QString& table);

} // namespace selvinor
