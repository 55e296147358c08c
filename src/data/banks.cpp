/*
 * Lists come back as queries that read nothing until Database runs them, while a new row is stored
 * at once.
 */
#include "data/banks.h"

#include "core/text.h"

namespace selvinor {

Query allBanks()
{
    return Query(spbank).orderedBy("sortkey");
}

Query banksBeginningWith(const QString& text)
{
    const QString key = sortKey(text);
    return allBanks().whereSql("sortkey <> '' AND (instr(sortkey, ?) = 1 OR instr(?, sortkey) = 1)",
                               {key, key});
}

Record appendBank(Database& database)
{
    // The drawn number and the row that takes it are stored together or not at all.
    Transaction adding = database.transaction();
    const Record bank = database.append(spbank, {{spbank.nn, tenWide(database.drawNumber(lastn13))}});
    adding.commit();
    return bank;
}

} // namespace selvinor
