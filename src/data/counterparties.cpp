/*
 * Live counterparties and their history snapshots share the table prdspka, told apart by his and
 * tied together by npor. The list functions build on one another and only describe a query, which
 * Database runs later. The two append functions write at once, each in its own transaction. A
 * snapshot is made by passing the result of snapshotFields to appendSnapshot along with the live
 * record.
 */
#include "data/counterparties.h"

#include "core/text.h"

namespace selvinor {

// Compares the trimmed text with each kind's code, so " 2 " gives Person, while "02" and an empty
// text give nothing.
std::optional<Kind> kindOf(const QString& nsdel)
{
    for (const Kind kind : {Kind::Legal, Kind::Person, Kind::Entrepreneur}) {
        if (nsdel.trimmed() == codeOf(kind))
            return kind;
    }
    return std::nullopt;
}

QString codeOf(Kind kind)
{
    return QString::number(static_cast<int>(kind));
}

Query inOrder(const Query& counterparties, CounterpartyOrder order)
{
    return counterparties.orderedBy(order == CounterpartyOrder::ByName ? "sortkey" : "npor, datt");
}

Query liveCounterparties()
{
    return inOrder(Query(prdspka).whereSql("his = 0"), CounterpartyOrder::ByName);
}

Query liveCounterpartiesOfKind(const QString& code)
{
    // Both sides are trimmed, so blanks around a stored or a given code do not matter.
    return liveCounterparties().whereSql("trim(nsdel) = ?", {code.trimmed()});
}

Query liveCounterpartiesContaining(const QString& text)
{
    const QString key = sortKey(text);
    // The condition 0 is false for every row, so a blank text gives an empty list without asking
    // occurs() about an empty key.
    return key.isEmpty() ? liveCounterparties().whereSql("0")
                         : liveCounterparties().whereSql("occurs(sortkey, ?)", {key});
}

Query snapshotsOf(qint64 npor)
{
    return allSnapshots().where({prdspka.npor, npor});
}

Query allSnapshots()
{
    return inOrder(Query(prdspka).where({prdspka.his, true}), CounterpartyOrder::ByNumberAndDate);
}

Query allRecordsOf(qint64 npor)
{
    return Query(prdspka).where({prdspka.npor, npor}).orderedBy("his, datt");
}

Record appendCounterparty(Database& database, const GlobalState& state)
{
    Transaction adding = database.transaction();
    const qint64 numerp11 = database.drawNumber(lastn11);
    // npor and nn start out as the same number; appendSnapshot later copies the live record's nn
    // into the snapshot's npor, which is how snapshotsOf finds it.
    const Record live = database.append(prdspka, {{prdspka.npor, numerp11},
                                                  {prdspka.nn, numerp11},
                                                  {prdspka.user1, state.usid},
                                                  {prdspka.levv, state.lev},
                                                  {prdspka.nfil, state.upravl},
                                                  {prdspka.datt, QDate::currentDate()},
                                                  {prdspka.nsdel, codeOf(Kind::Legal)},
                                                  {prdspka.sdel, "Юридическое лицо"}});
    adding.commit();
    return live;
}

bool hasDuplicate(Database& database, const QString& namek, const QString& sdel)
{
    // The name is matched in SQL through its stored key; sdel has no such key, so it is compared
    // here, row by row.
    const Query namesakes =
        liveCounterparties().whereSql("sortkey = ?", {sortKey(namek)}).where({prdspka.kl, false});
    return std::ranges::any_of(database.read(namesakes, {&prdspka.sdel}),
                               [&](const Row& row) { return equalIgnoringCase(row[prdspka.sdel], sdel); });
}

Fields snapshotFields(const Fields& more)
{
    const auto& t = prdspka;
    // npor, user1, levv, nfil, datt and his are absent because appendSnapshot sets them itself;
    // adding one here would name its column twice in the INSERT.
    Fields fields{&t.namek, &t.nsdel, &t.sdel, &t.ogrn,   &t.inn,    &t.naim, &t.nopful, &t.opful,
                  &t.ua,    &t.mesto, &t.bank, &t.rs,     &t.ks,     &t.bik,  &t.okpo,   &t.okved,
                  &t.okonh, &t.tel,   &t.fax,  &t.fioruk, &t.fiobux, &t.dvid, &t.srokd,  &t.dsved,
                  &t.dv1,   &t.dv2,   &t.zap,  &t.chs,    &t.datchs, &t.email};
    fields.insert(fields.end(), more.begin(), more.end());
    return fields;
}

Record appendSnapshot(const Record& live, const Fields& copiedFields, const GlobalState& state)
{
    // Reading and appending are one step, so no other workstation can change the live record in
    // between. If it is gone, read() throws and no snapshot is added.
    Transaction saving = live.database().transaction();
    const Row row = live.read();
    FieldValues values{
        {prdspka.npor, row[prdspka.nn]},   {prdspka.user1, state.usid},          {prdspka.levv, state.lev},
        {prdspka.nfil, row[prdspka.nfil]}, {prdspka.datt, QDate::currentDate()}, {prdspka.his, true}};
    // A General field would arrive here as a logical value made from its length, not as the
    // object, so copiedFields is for the other types.
    for (const Field* field : copiedFields)
        values.emplace_back(field, row.value(*field));
    const Record snapshot = live.database().append(prdspka, values);
    saving.commit();
    return snapshot;
}

} // namespace selvinor
