/*
 * Fills the register in one transaction and two passes: first each counterparty with its earliest
 * snapshot, contracts and employees, then the later snapshots of them all. A snapshot is copied
 * within the database from the live row, so that row has to be appended before save() is called
 * for its number.
 */
#include "sample_register.h"

#include "cards/entrepreneur/entrepreneur_card.h"
#include "cards/legal/legal_card.h"
#include "cards/person/person_card.h"
#include "data/container.h"
#include "sample_requisites.h"

namespace selvinor {
namespace {

// Goes by the last digit: even is a legal entity, 5 an entrepreneur, and 1, 3, 7 or 9 a person.
Kind kindOfNumber(int npor)
{
    if (npor % 2 == 0)
        return Kind::Legal;
    return npor % 10 == 5 ? Kind::Entrepreneur : Kind::Person;
}

// What appendSnapshot() writes, by a statement that is prepared once: it is many times quicker.
QString snapshotSql(const CardKind& card)
{
    QStringList copied{"npor", "sortkey", "user1", "levv", "nfil"};
    for (const Field* field : card.copiedFields)
        copied << quoted(field->name);
    // The months are bound first, then npor. The copy gets his = 1, so the next snapshot is again
    // taken from the live row alone.
    return QString("INSERT INTO prdspka (his, datt, %1) SELECT 1, date(datt, ? || ' months'), %1"
                   " FROM prdspka WHERE npor = ? AND his = 0")
        .arg(copied.join(", "));
}

} // namespace

void fillSampleRegister(Database& database, int counterparties)
{
    rebuildOnFirstStart(database);
    Transaction filling = database.transaction();
    Connection& connection = database.connection();
    Statement snapshots[] = {{connection, snapshotSql(legalCard())},
                             {connection, snapshotSql(personCard())},
                             {connection, snapshotSql(entrepreneurCard())}};
    const auto save = [&](int npor, int monthsLater) {
        // The statements must stand in the order of Kind's values, which count from 1.
        Statement& snapshot = snapshots[static_cast<int>(kindOfNumber(npor)) - 1];
        snapshot.rebind({monthsLater, npor});
        snapshot.step();
    };

    SampleRequisites sample;
    for (int npor = 1; npor <= counterparties; ++npor) {
        database.append(prdspka, sample.counterparty(npor, kindOfNumber(npor)));
        save(npor, 0);
        if (npor % 10 != 0)
            continue;
        for (int item = 1; item <= 5; ++item)
            database.append(dogo, sample.contract(npor, item));
        for (int item = 1; item <= 2; ++item)
            database.append(sot, sample.employee(npor, item));
    }
    // The later snapshots lie far from their live record.
    for (const int monthsLater : {6, 18}) {
        for (int npor = 1; npor <= counterparties; ++npor)
            save(npor, monthsLater);
    }
    // The journal benchmarks read pn as the highest npor when they choose a counterparty with
    // contracts.
    database.first(lastn11).write({{lastn11.pn, counterparties}, {lastn11.pn1, 1}});
    filling.commit();
}

} // namespace selvinor
