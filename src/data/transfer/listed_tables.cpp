/*
 * Holds the fixed lists that steer backup and restore, and answers questions about a table by
 * looking it up in them. The two lists of tables share the common group and the register group,
 * and each adds names of its own. Lookups go by exact name, except in identifyingField, which
 * compares addresses and so needs the schema's own Table object, not a copy.
 */
#include "data/transfer/listed_tables.h"

#include "data/schema.h"

namespace selvinor {
namespace {

constexpr auto registerTables = "balans dovv for2 licens proch uchdog ustav";

// The pieces form one string, so each line but the last needs its closing space: without it
// "lastn17" and "lastn61" would become one name.
constexpr auto backedUpAndRestored =
    "aktshab dogo dogshab dogshab0 dopol dss dsshab etap fill krop lastn11 lastn15 lastn16 lastn17 "
    "lastn61 lastn8 lnn0 lnn27 lnom login nast nst1 otd pam prddopa prddopf prddopp prddopr prddops "
    "prdisp prdiss prdka prdkaf prdls prdlsdp prdofis prdspd prdspdc prdspdr prdspka prdspkl prdspko "
    "prdspof prdspok prdspol prdspos prdsppr prdspsd prdspsf prdspup prdspvd prdspvl preddog regist "
    "rekvek scheta sot spbank spespe sppapki sppv spruf spruf0 spspe spspopur sub syslog tovar vekakt "
    "veksel wdog";

constexpr auto onlyBackedUp = "sppopur";

constexpr auto onlyRestored =
    "arput arput1 fil komu kress lastn lastn1 lastn12 lastn13 lastn14 lastn2 lastn3 lastn4 lastn5 lastn6 "
    "lastn7 lnn orgas post prover ress sdov soddoc sodpor spfdok spmest";

QStringList namesIn(const QStringList& lists)
{
    // Splitting keeps empty parts, so a doubled space in a list would yield a table without a
    // name.
    return lists.join(' ').split(' ');
}

} // namespace

const QStringList& backedUpTables()
{
    static const QStringList tables = namesIn({backedUpAndRestored, onlyBackedUp, registerTables});
    return tables;
}

const QStringList& restoredTables()
{
    static const QStringList tables = namesIn({backedUpAndRestored, onlyRestored, registerTables});
    return tables;
}

bool liesInRegisterFolder(const QString& table)
{
    return namesIn({registerTables}).contains(table);
}

// A name that the schema does not know counts as carried too. The answer decides how reloadTable
// clears the table: a carried one is dropped and made anew with the source's fields added, any
// other is only emptied and keeps its columns.
bool isCarried(const QString& table)
{
    const Table* const readByScreens[] = {&prdspka, &lastn11, &prdspvl, &nast,   &login, &syslog, &spspopur,
                                          &ustav,   &uchdog,  &licens,  &balans, &for2,  &proch,  &dogo,
                                          &sot,     &spbank,  &lastn13, &arput,  &arput1};
    return std::ranges::count(readByScreens, table, &Table::name) == 0;
}

const std::vector<CounterpartyLink>& counterpartyLinks()
{
    static const std::vector<CounterpartyLink> links{
        {&sot, &sot.idd},       {&dogo, &dogo.nnn},     {&ustav, &ustav.nnn}, {&uchdog, &uchdog.nnn},
        {&licens, &licens.nnn}, {&balans, &balans.nnn}, {&for2, &for2.nnn},   {&proch, &proch.nnn}};
    return links;
}

std::optional<IdentifyingField> identifyingField(const Table& table)
{
    using enum IdentifyingField::Role;
    // The books, counters and settings are known by their place, and any of their fields will do.
    if (&table == &prdspka)
        return IdentifyingField{&prdspka.npor, Names};
    if (&table == &login)
        return IdentifyingField{&login.userid, Names};
    // The linking field doubles as the identifying one, so a link added to counterpartyLinks also
    // makes its field compulsory in the source of a table that is not carried.
    if (const auto link = std::ranges::find(counterpartyLinks(), &table, &CounterpartyLink::table);
        link != counterpartyLinks().end())
        return IdentifyingField{link->field, TiesToCounterparty};
    return std::nullopt;
}

const Table* declaredTable(const QString& name)
{
    const auto found = std::ranges::find(allTables(), name, &Table::name);
    return found == allTables().end() ? nullptr : *found;
}

} // namespace selvinor
