// The export of every legal entity with every column, up to the file that the office program is given.
#include "data/export_selection.h"
#include "export/journal_sheet.h"
#include "figure.h"
#include "forms/progress_window.h"

#include <xlsxwriter.h>

namespace selvinor {
namespace {

using Texts = std::vector<std::vector<std::string>>;

Texts cellTexts(Database& database, const ExportKind& kind)
{
    Texts rows;
    database.forEach(prdspka, database.list(liveCounterpartiesOfKind(codeOf(kind.kind))), {},
                     [&](const Row& row) {
                         auto& cells = rows.emplace_back();
                         for (const ExportColumn& column : kind.columns)
                             cells.push_back(column.text(row).toStdString());
                     });
    return rows;
}

// The floor: the library in constant-memory mode writes the same texts, which lie ready in memory as UTF-8,
// with no format, no row height and no column width.
void writeBareSheet(const QString& path, const Texts& rows)
{
    lxw_workbook_options options{.constant_memory = LXW_TRUE};
    lxw_workbook* book = workbook_new_opt(path.toUtf8(), &options);
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_row_t row = 0;
    for (const auto& cells : rows) {
        lxw_col_t column = 0;
        for (const std::string& text : cells)
            worksheet_write_string(sheet, row, column++, text.c_str(), nullptr);
        ++row;
    }
    expect(workbook_close(book) == LXW_NO_ERROR, "the bare sheet to be written");
}

} // namespace

Figure journalExport(Workstation& station)
{
    station.start();
    Desk& desk = station.application().desk();
    const ExportKind& kind = exportKind(Kind::Legal);
    const Texts texts = cellTexts(station.database(), kind);
    expect(texts.size() == 50'000 && kind.columns.size() == 29, "50,000 rows of 29 cells");

    const ExportSelection selection(desk.database(), kind.kind);
    const auto ours = [&] {
        // Calc's sheet is the more laborious of the two: its columns are fitted to their texts.
        JournalSheet sheet{kind, Office::OpenOffice, {}, desk.database().list(selection.records())};
        for (const ExportColumn& column : kind.columns)
            sheet.ticked.insert(column.number);
        withProgress(desk, {}, Cancellable::No, [&](const Progress& progress) {
            writeJournalSheet(station.outside("ours.xlsx"), sheet, desk.database(), progress);
        });
    };
    return byTurns(
        5, [&] { return timed(ours); },
        [&] { return timed([&] { writeBareSheet(station.outside("floor.xlsx"), texts); }); });
}

} // namespace selvinor
