// Counterparties as a spreadsheet: one row each, and the ticked columns side by side without gaps.
#pragma once

#include "core/progress.h"
#include "export/export_kinds.h"

#include <set>

namespace selvinor {

struct JournalSheet {
    const ExportKind& kind;
    Office office;
    std::set<int> ticked; // column numbers
    std::vector<RecNo> records;
    bool printerSetUp = true; // without one the pages keep the default orientation
};

// A value that the sheet holds only in part, because a cell holds no more.
struct CutValue {
    RecNo record;
    QString counterparty; // its short name
    QString header;       // of the value's column
};

// A record that has been deleted meanwhile gets no row. Gives the values that were cut, row by row.
std::vector<CutValue> writeJournalSheet(const QString& path, const JournalSheet& sheet, Database& database,
                                        const Progress& progress = noProgress);

} // namespace selvinor
