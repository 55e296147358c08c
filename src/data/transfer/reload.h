// Emptying a table and refilling it from a source, field by field where the names agree.
#pragma once

#include "core/progress.h"
#include "data/database.h"
#include "data/table_files/row_source.h"

namespace selvinor {

// Belongs inside a transaction. The rows get new record numbers, and passwords their stored form; a carried
// table takes over the source's fields. A value that its field cannot hold is a Failure, never dropped.
void reloadTable(Database& database, const QString& table, RowSource& rows,
                 const Progress& progress = noProgress);

} // namespace selvinor
