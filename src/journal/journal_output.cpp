/*
 * Builds the two things that the journal can put out: a table report of the records handed in, and
 * a numbered text list of the live counterparties, which it looks up itself. Both walk their
 * records with forEach and take the count of lines collected so far as the progress and as the
 * base of the next number.
 */
#include "journal/journal_output.h"

#include "core/dates.h"
#include "core/text.h"
#include "data/counterparties.h"

namespace selvinor {

Report jourka(Database& database, std::span<const RecNo> shown, JournalMode mode, const Progress& progress)
{
    const auto& t = prdspka;
    const bool history = mode == JournalMode::History;
    ReportTable table{.columns = {{"№", 14, Qt::AlignRight},
                                  {"Краткое наименование Контрагента", 63},
                                  {"Статус контрагента", 35},
                                  {"ИНН", 26},
                                  {history ? "Дата записи" : "Дата внесения", 21},
                                  {"Черный список", 17, Qt::AlignHCenter}}};
    // One more than the records, for the line with the total.
    table.rows.reserve(shown.size() + 1);
    database.forEach(t, shown, {&t.namek, &t.sdel, &t.inn, &t.datt, &t.chs}, [&](const Row& row) {
        progress(std::ssize(table.rows), std::ssize(shown));
        // The size is read before the row goes in, so the first record gets 0 + 1 = 1.
        table.rows.push_back({{QString::number(table.rows.size() + 1), row[t.namek], row[t.sdel], row[t.inn],
                               dateText(row[t.datt]), row[t.chs] ? "да" : QString()}});
    });
    // Here too the size is read before the push, so the total leaves its own line out: after three
    // records it says 3.
    table.rows.push_back(
        {{QString("Всего записей: %1").arg(table.rows.size())}, ReportRow::Style::Emphasised});

    Report report{"jourka", history ? "История контрагента" : "Журнал контрагентов"};
    report.tables.push_back(std::move(table));
    return report;
}

TextDocument journalDocument(Database& database, Office office, const Progress& progress)
{
    TextDocument document{office == Office::Microsoft ? "Список контрагентов." : "Список контрагентов"};
    const std::vector<RecNo> live = database.list(liveCounterparties());
    database.forEach(prdspka, live, {&prdspka.namek, &prdspka.sdel}, [&](const Row& row) {
        progress(document.lines.size(), std::ssize(live));
        document.lines << tenWide(document.lines.size() + 1) + ". " + row[prdspka.namek].trimmed() + " - " +
                              row[prdspka.sdel].trimmed();
    });
    return document;
}

} // namespace selvinor
