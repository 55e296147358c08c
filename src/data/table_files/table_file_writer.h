// Writing rows as a table file, with a memo file if they need one.
#pragma once

#include "core/progress.h"
#include "data/table_files/row_source.h"

namespace selvinor {

// Goes through the rows twice, and they must not change in between: a field is made as wide as its longest
// value, or a memo if that is too long.
void writeTableFile(const QString& path, RowSource& rows, const Progress& progress = noProgress);

} // namespace selvinor
