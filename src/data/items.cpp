#include "data/items.h"

namespace selvinor {
namespace {

// One transaction, so that two workstations cannot read the same last number.
Record appendItem(Database& database, const Query& items, const NumberField& itemNumber,
                  const std::function<FieldValues(qint64 next)>& valuesFor)
{
    Transaction adding = database.transaction();
    const std::vector<RecNo> present = database.list(items);
    const qint64 last = present.empty() ? 0 : database.record(items.table(), present.back())[itemNumber];
    const Record item = database.append(items.table(), valuesFor(last + 1));
    adding.commit();
    return item;
}

} // namespace

Query documentsOf(const DocumentTable& table, qint64 owner)
{
    return Query(table).where({table.nnn, owner});
}

Query employeesOf(qint64 owner)
{
    return Query(sot).where({sot.idd, owner}).orderedBy("nnn");
}

Record appendRegisterItem(Database& database, const RegisterTable& table, qint64 owner)
{
    return appendItem(database, documentsOf(table, owner), table.dopn, [&](qint64 next) {
        return FieldValues{{table.nnn, owner}, {table.dopn, next}, {table.nf, QString::number(next)}};
    });
}

Record appendContract(Database& database, qint64 owner)
{
    return appendItem(database, documentsOf(dogo, owner), dogo.dopn, [&](qint64 next) {
        return FieldValues{{dogo.nnn, owner}, {dogo.dopn, next}};
    });
}

Record appendEmployee(Database& database, qint64 owner, const QString& ownerName)
{
    return appendItem(database, employeesOf(owner), sot.nnn, [&](qint64 next) {
        return FieldValues{{sot.idd, owner}, {sot.nnn, next}, {sot.komp, ownerName}};
    });
}

KopeckTotal contractTotal(Database& database, qint64 owner)
{
    // In two parts, neither of which can pass what SQLite's integers hold, however many the contracts are.
    constexpr qint64 split = 1'000'000'000;
    const Query contracts = documentsOf(dogo, owner);
    Statement sums(database.connection(),
                   "SELECT sum(summm / 1000000000), sum(summm % 1000000000)" + contracts.source(),
                   contracts.arguments());
    sums.step();
    return KopeckTotal(sums.number(0)) * split + sums.number(1);
}

} // namespace selvinor
