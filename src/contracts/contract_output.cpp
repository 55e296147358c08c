/*
 * Produces the list of a counterparty's contracts in two shapes: a report table with the sums in
 * figures, and a text document with the sums in words. Both begin with contractsOf, which reads
 * the rows and their total together, and then only format what it returned.
 */
#include "contracts/contract_output.h"

#include "contracts/amount_in_words.h"
#include "core/dates.h"
#include "core/text.h"
#include "data/items.h"

namespace selvinor {
namespace {

struct Contracts {
    std::vector<Row> rows;
    KopeckTotal grpzadol; // their total
};

// In one transaction, so that the total is that of these very rows, whatever another workstation does.
Contracts contractsOf(Database& database, const Owner& owner)
{
    Transaction reading(database.connection(), Transaction::Intent::Read);
    // The braces evaluate in order, rows before total, both inside the transaction. Four columns
    // are read, so another column has to be added here before either output can print it.
    Contracts contracts{
        owner.read(documentsOf(dogo, owner), {&dogo.ndog, &dogo.ddt, &dogo.sdog, &dogo.summm}),
        contractTotal(database, owner)};
    reading.commit();
    return contracts;
}

} // namespace

Report jourdg(Database& database, const Owner& owner, const QString& norga)
{
    const Contracts contracts = contractsOf(database, owner);
    ReportTable table{.columns = {{"№", 10, Qt::AlignRight},
                                  {"Номер договора", 31},
                                  {"Дата договора", 28},
                                  {"Краткое содержание", 61},
                                  // Room for the largest total, "99 999 999 999 999 999 999,99".
                                  {"Сумма, руб.", 46, Qt::AlignRight}}};
    for (const Row& row : contracts.rows) {
        // The number is taken before the row is added: with no rows yet, the first contract gets
        // 1.
        table.rows.push_back({{QString::number(table.rows.size() + 1), row[dogo.ndog],
                               dateText(row[dogo.ddt]), row[dogo.sdog], moneyText(row[dogo.summm])}});
    }
    // Two cells, where a contract's row has five.
    table.rows.push_back({{"Итого", moneyText(contracts.grpzadol)}, ReportRow::Style::Emphasised});
    return {"jourdg", "Список договоров", "Контрагент: " + norga, {table}};
}

TextDocument contractDocument(Database& database, const Owner& owner, const QString& norga, Office office)
{
    const Contracts contracts = contractsOf(database, owner);
    // The break at the end is asked for with Microsoft's office alone.
    TextDocument document{.heading = "Список договоров для контрагента: " + norga,
                          .endsWithBreak = office == Office::Microsoft,
                          .writerFile = "dogkont.doc"};
    qint64 number = 0;
    for (const Row& row : contracts.rows) {
        // A contract takes four lines and an empty one that sets it apart from the next. The
        // number is raised before it is printed, so counting starts at 1.
        document.lines << tenWide(++number) + ". Договор № " + row[dogo.ndog].trimmed()
                       << "Дата договора: " + printedDate(row[dogo.ddt])
                       << "Краткое содержание: " + row[dogo.sdog].trimmed()
                       << "Сумма договора: " + retrans(row[dogo.summm]) << QString();
    }
    // A total of zero reads "Рублей 00 копеек" here, as retrans has no numeral for it.
    document.lines << "Итого сумма договоров контрагента: " + retrans(contracts.grpzadol);
    return document;
}

} // namespace selvinor
