// The columns of a table in a container, whether the schema declares them or a source brought them.
#pragma once

#include "data/sqlite.h"
#include "data/table_files/row_source.h"

namespace selvinor {

// Those of the schema; none for a table that it does not declare.
TableColumns declaredColumns(const QString& table);

// Those that the container has; none unless it has a plain table of that name.
TableColumns storedColumns(Connection& connection, const QString& table);

// The column of that name, or null.
const TableColumn* findColumn(const TableColumns& columns, const QString& name);

// A column's name as it stands in SQL. A carried field may be called like a column of our own, or end in
// "#" as those then do: either takes one "#" more.
QString sqlName(const TableColumn& column);

// Makes the table, or adds to it those of the columns that it lacks.
void provideColumns(Connection& connection, const QString& table, const TableColumns& columns);

// The highest record number that the table has ever given; 0 if it was never filled.
qint64 lastRecordNumber(Connection& connection, const QString& table);

} // namespace selvinor
