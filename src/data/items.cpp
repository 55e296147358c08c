#include "data/items.h"

namespace selvinor {
namespace {

// One transaction, so that two workstations cannot read the same last number, and no restore can take the
// owner away between its check and the new row.
Record appendItem(Database& database, const Owner& owner, const Query& items, const NumberField& itemNumber,
                  const std::function<FieldValues(qint64 next)>& valuesFor)
{
    Transaction adding = database.transaction();
    owner.confirm();
    const std::vector<RecNo> present = database.list(items);
    const qint64 last = present.empty() ? 0 : database.record(items.table(), present.back())[itemNumber];
    const Record item =
        owner.item(items.table(), database.append(items.table(), valuesFor(last + 1)).number());
    adding.commit();
    return item;
}

} // namespace

Query documentsOf(const DocumentTable& table, const Owner& owner)
{
    return owner.narrowed(Query(table).where({table.nnn, owner.number()}));
}

Query employeesOf(const Owner& owner)
{
    return owner.narrowed(Query(sot).where({sot.idd, owner.number()})).orderedBy("nnn");
}

Record appendRegisterItem(Database& database, const RegisterTable& table, const Owner& owner)
{
    return appendItem(database, owner, documentsOf(table, owner), table.dopn, [&](qint64 next) {
        return FieldValues{
            {table.nnn, owner.number()}, {table.dopn, next}, {table.nf, QString::number(next)}};
    });
}

Record appendContract(Database& database, const Owner& owner)
{
    return appendItem(database, owner, documentsOf(dogo, owner), dogo.dopn, [&](qint64 next) {
        return FieldValues{{dogo.nnn, owner.number()}, {dogo.dopn, next}};
    });
}

Record appendEmployee(Database& database, const Owner& owner, const QString& ownerName)
{
    return appendItem(database, owner, employeesOf(owner), sot.nnn, [&](qint64 next) {
        return FieldValues{{sot.idd, owner.number()}, {sot.nnn, next}, {sot.komp, ownerName}};
    });
}

KopeckTotal contractTotal(Database& database, const Owner& owner)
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
