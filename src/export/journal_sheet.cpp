#include "export/journal_sheet.h"

#include "office/sheet_writer.h"

namespace selvinor {
namespace {

SheetHead headOf(const ExportKind& kind, Office office, const std::vector<ExportColumn>& columns)
{
    const bool calc = office == Office::OpenOffice;
    QStringList headers;
    for (const ExportColumn& column : columns)
        headers << (calc ? column.calcHeader : column.excelHeader);
    if (calc)
        return {"Лист1", kind.calcTitle, headers, kind.calcBlockWidth};
    return {kind.name, "Журнал контрагентов - " + kind.name, headers};
}

} // namespace

void writeJournalSheet(const QString& path, const JournalSheet& sheet, Database& database,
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

    SheetWriter writer(path, sheet.office, headOf(sheet.kind, sheet.office, columns));
    if (!columns.empty()) {
        qint64 done = 0;
        QStringList texts;
        database.forEach(prdspka, sheet.records, fields, [&](const Row& row) {
            texts.clear();
            for (const ExportColumn& column : columns)
                texts << column.text(row);
            writer.addRow(texts);
            progress(++done, std::ssize(sheet.records));
        });
    }
    writer.finish(progress);
}

} // namespace selvinor
