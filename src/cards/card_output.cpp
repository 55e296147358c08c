/*
 * Puts a card's data into the two printable forms. cardReport lists the records of the shown
 * counterparty and makes one table of each, with the captions and groups of the card's own pages,
 * so a box added to a CardKind appears in the report by itself. cardDocument takes a single row
 * and follows the lines of the PrintForm instead.
 */
#include "cards/card_output.h"

#include "core/dates.h"
#include "data/counterparties.h"
#include "forms/field_text.h"

namespace selvinor {
namespace {

QString headingOf(const Row& record)
{
    // A zero in his marks the live record, anything else a snapshot.
    if (!record[prdspka.his])
        return "Текущие данные";
    const QString user = record[prdspka.user1].trimmed();
    return "История: запись от " + dateText(record[prdspka.datt]) + (user.isEmpty() ? "" : " (" + user + ')');
}

std::vector<ReportRow> rowsOf(const Group& group, const CardKind& kind, const Row& record)
{
    std::vector<ReportRow> rows;
    for (const Box& box : group.boxes) {
        const QString value = fieldText(box.field->type, record.value(*box.field)).trimmed();
        // An empty line for a field that no snapshot keeps would say that it was empty on that day.
        const bool kept = !record[prdspka.his] || std::ranges::count(kind.copiedFields, box.field) > 0;
        // A live record shows its empty fields too. In a snapshot an empty field appears only if
        // copiedFields has it, while a value that is there is always shown.
        if (kept || !value.isEmpty())
            rows.push_back({{box.caption, value}});
    }
    return rows;
}

ReportTable tableOf(const CardKind& kind, const Row& record)
{
    ReportTable table{headingOf(record), {{"Реквизит", 2}, {"Значение", 3}}};
    for (const Page& page : kind.pages) {
        for (const Group& group : page.groups) {
            // A group without a heading goes under the title of its page.
            table.rows.push_back(
                {{group.heading.isEmpty() ? page.title : group.heading}, ReportRow::Style::Emphasised});
            std::ranges::move(rowsOf(group, kind, record), std::back_inserter(table.rows));
        }
    }
    return table;
}

} // namespace

Report cardReport(const CardKind& kind, const Record& shown, const Progress& progress)
{
    Report report{kind.printForm.reportName, kind.printForm.heading};
    Database& database = shown.database();
    // The number finds the records only in the data that still hold the shown one, which its owner confirms.
    Transaction listing(database.connection(), Transaction::Intent::Read);
    const std::vector<RecNo> records = database.list(allRecordsOf(shown[prdspka.npor]));
    // The read transaction covers only the check of the owner and the listing, so it is not held
    // while the tables are built.
    listing.commit();
    database.forEach(prdspka, records, {}, [&](const Row& record) {
        // Counts the tables finished so far: with 4 records it reports 0, 1, 2 and 3 of 4.
        progress(std::ssize(report.tables), std::ssize(records));
        if (report.tables.empty())
            report.subject = record[prdspka.namek];
        report.tables.push_back(tableOf(kind, record));
    });
    return report;
}

TextDocument cardDocument(const PrintForm& form, const Row& record, Office office)
{
    TextDocument document{.heading = form.heading,
                          .title = form.heading + " - " + record.value(prdspka.namek).toString().trimmed()};
    for (const auto& [caption, field, gap] : form.lines) {
        QString line = caption;
        // A line without a field is printed as its caption alone.
        if (field) {
            const QVariant& value = record.value(*field);
            line += ":   " + (field->type == FieldType::Date ? printedDate(value.toDate())
                                                             : value.toString().trimmed());
        }
        document.lines << line;
        // An InWord gap adds its blank line for Office::Microsoft only, an InBoth gap for either
        // office.
        if (gap == GapAfter::InBoth || (gap == GapAfter::InWord && office == Office::Microsoft))
            document.lines << QString();
    }
    return document;
}

} // namespace selvinor
