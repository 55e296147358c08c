#include "data/items.h"

namespace selvinor {
namespace {

// The number after the last item's, unless a live item holds it: rows of an earlier version may stand out
// of the order of their numbers, and one number would then name two items and their files.
qint64 nextItemNumber(Database& database, const Query& items, const NumberField& itemNumber)
{
    const std::vector<RecNo> present = database.list(items);
    if (present.empty())
        return 1;
    const qint64 afterLast = database.record(items.table(), present.back())[itemNumber] + 1;
    Statement taken(database.connection(),
                    QString("SELECT max(%1), count(*) FILTER (WHERE %1 = ?)").arg(quoted(itemNumber.name)) +
                        items.source(),
                    QVariantList{afterLast} + items.arguments());
    taken.step();
    return taken.number(1) == 0 ? afterLast : taken.number(0) + 1;
}

// One transaction, so that two workstations cannot read the same last number, and no restore can take the
// owner away between its check and the new row. The items are read through the owner as it is after any
// restore that its confirmation follows here.
Record appendItem(Database& database, const Owner& owner, const std::function<Query()>& itemsOfOwner,
                  const NumberField& itemNumber, const std::function<FieldValues(qint64 next)>& valuesFor)
{
    Transaction adding = database.transaction();
    owner.confirm();
    const Query items = itemsOfOwner();
    const qint64 next = nextItemNumber(database, items, itemNumber);
    const Record item = owner.item(items.table(), database.append(items.table(), valuesFor(next)).number());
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
    return appendItem(
        database, owner, [&] { return documentsOf(table, owner); }, table.dopn,
        [&](qint64 next) {
            return FieldValues{
                {table.nnn, owner.number()}, {table.dopn, next}, {table.nf, QString::number(next)}};
        });
}

Record appendContract(Database& database, const Owner& owner)
{
    return appendItem(
        database, owner, [&] { return documentsOf(dogo, owner); }, dogo.dopn,
        [&](qint64 next) {
            return FieldValues{{dogo.nnn, owner.number()}, {dogo.dopn, next}};
        });
}

Record appendEmployee(Database& database, const Owner& owner, const QString& ownerName)
{
    return appendItem(
        database, owner, [&] { return employeesOf(owner); }, sot.nnn,
        [&](qint64 next) {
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
