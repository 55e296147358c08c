/*
 * Writes the chosen records into a spreadsheet file, one row each, and reports the values that did
 * not fit into their cells. The ticked columns are picked first, because the headers, the fields
 * to read and the texts of each row all depend on that one list and its order.
 */
#include "export/journal_sheet.h"

#include "office/sheet_writer.h"

namespace selvinor {
namespace {

SheetHead headOf(const JournalSheet& sheet, const std::vector<ExportColumn>& columns)
{
    const bool calc = sheet.office == Office::OpenOffice;
    QStringList headers;
    for (const ExportColumn& column : columns)
        headers << (calc ? column.calcHeader : column.excelHeader);
    // Calc gets a fixed sheet name and the kind's own title and block width; Excel gets the kind's
    // name and the printer setting.
    if (calc)
        return {"Лист1", sheet.kind.calcTitle, headers, sheet.kind.calcBlockWidth};
    return {.name = sheet.kind.name,
            .title = "Журнал контрагентов - " + sheet.kind.name,
            .headers = headers,
            .printerSetUp = sheet.printerSetUp};
}

} // namespace

std::vector<CutValue> writeJournalSheet(const QString& path, const JournalSheet& sheet, Database& database,
                                        const Progress& progress)
{
    std::vector<ExportColumn> columns;
    Fields fields;
    for (const ExportColumn& column : sheet.kind.columns) {
        if (sheet.ticked.contains(column.number)) {
            columns.push_back(column);
            fields.insert(fields.end(), column.fields.begin(), column.fields.end());
        }
    }
    // To tell the user whose values were cut.
    if (std::ranges::find(fields, &prdspka.namek) == fields.end())
        fields.push_back(&prdspka.namek);

    const SheetHead head = headOf(sheet, columns);
    SheetWriter writer(path, sheet.office, head);
    std::vector<CutValue> cut;
    // Without a ticked column no row is written, but the file is still finished with its head.
    if (!columns.empty()) {
        qint64 done = 0;
        QStringList texts;
        database.forEach(prdspka, sheet.records, fields, [&](const Row& row) {
            texts.clear();
            for (const ExportColumn& column : columns)
                texts << column.text(row);
            // The places count within texts, which has the order of the headers, so they index
            // those directly.
            for (const int place : writer.addRow(texts))
                cut.push_back({row.number(), row[prdspka.namek].trimmed(), head.headers[place]});
            progress(++done, std::ssize(sheet.records));
        });
    }
    writer.finish(progress);
    return cut;
}

} // namespace selvinor
