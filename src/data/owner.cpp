#include "data/owner.h"

namespace selvinor {
namespace {

const char* const living = "EXISTS (SELECT 1 FROM prdspka WHERE recno = ? AND deleted = 0)";
const char* const dayMade = "ifnull(CAST(replace(datt, '-', '') AS INTEGER), 0)";

bool isLive(Database& database, RecNo record)
{
    return database.connection().number(QString("SELECT ") + living, {record}) != 0;
}

// Deleted or not.
bool isThere(Database& database, RecNo record)
{
    return database.connection().number("SELECT count(*) FROM prdspka WHERE recno = ?", {record}) > 0;
}

RecNo liveRecordOf(Database& database, qint64 number)
{
    return database.connection().number(
        "SELECT min(recno) FROM prdspka WHERE deleted = 0 AND his = 0 AND npor = ?", {number});
}

// The live record that the last restore brought of the counterparty of this number and day. One made after
// the restore is a newcomer that drew the number again: the counterparties that came with the restore end at
// the record that it noted. Deleted since, it is still found, and told as deleted.
RecNo restoredRecordOf(Database& database, qint64 number, qint64 made)
{
    return database.connection().number(
        QString("SELECT min(recno) FROM prdspka WHERE his = 0 AND npor = ? AND %1 = ?"
                " AND recno <= (SELECT lastka FROM restores ORDER BY recno DESC LIMIT 1)")
            .arg(dayMade),
        {number, made});
}

} // namespace

std::shared_ptr<Owner> Owner::of(Database& database, RecNo counterparty)
{
    Transaction reading(database.connection(), Transaction::Intent::Read);
    const Record given = database.record(prdspka, counterparty);
    const Row row = given.read({&prdspka.npor, &prdspka.his});
    const RecNo live = row[prdspka.his] ? liveRecordOf(database, row[prdspka.npor]) : counterparty;
    const qint64 made =
        database.connection().number(QString("SELECT %1 FROM prdspka WHERE recno = ?").arg(dayMade), {live});
    std::shared_ptr<Owner> owner(new Owner(database, live, row[prdspka.npor], made));
    owner->confirm(Doing::Reading);
    reading.commit();
    return owner;
}

std::shared_ptr<Owner> Owner::ofShown(Database& database, RecNo counterparty)
{
    Transaction reading(database.connection(), Transaction::Intent::Read);
    const Row row = database.record(prdspka, counterparty).read({&prdspka.npor, &prdspka.his});
    std::shared_ptr<Owner> owner = row[prdspka.his] && liveRecordOf(database, row[prdspka.npor]) == 0
                                       ? nullptr
                                       : of(database, counterparty);
    reading.commit();
    return owner;
}

Owner::Owner(Database& database, RecNo record, qint64 number, qint64 made)
    : m_database(database), m_record(std::make_shared<RecNo>(record)), m_number(number), m_made(made),
      m_restoresSeen(database.count(restores))
{
}

Record Owner::own() const
{
    return {m_database, prdspka, m_record, shared_from_this()};
}

Record Owner::item(const Table& table, RecNo number) const
{
    return {m_database, table, number, shared_from_this()};
}

Query Owner::narrowed(const Query& items) const
{
    return items.whereSql(living, {*m_record});
}

std::vector<Row> Owner::read(const Query& items, const Fields& fields) const
{
    Transaction reading(m_database.connection(), Transaction::Intent::Read);
    confirm(Doing::Reading);
    std::vector<Row> rows = m_database.read(items, fields);
    reading.commit();
    return rows;
}

void Owner::confirm(Doing doing) const
{
    if (m_loss == Loss::None && isLive(m_database, *m_record))
        return;
    if (m_loss == Loss::None && *m_record != 0 && !isThere(m_database, *m_record)) {
        // Only a pack, a restore or damage takes a record away, and a pack only takes deleted ones. A restore
        // that this owner has yet to follow may come before its screen looks, in the write that it guards.
        if (m_database.count(restores) != m_restoresSeen)
            followRestore();
        else
            m_database.explainGone(prdspka, {m_record.get(), 1}, doing);
    }
    const char* const closeIt = " Закройте это окно.";
    switch (m_loss) {
    case Loss::RestoredAway:
        throw OwnerGone(
            QString(
                "Этого контрагента больше нет в данных: они восстановлены из копии с другого рабочего места.") +
            closeIt);
    case Loss::Unrecognisable:
        throw OwnerGone(QString("Этого контрагента не узнать в данных: пока окно было открыто, они не раз "
                                "восстановлены из копий с другого рабочего места.") +
                        closeIt);
    case Loss::None:
        break;
    }
    if (!isLive(m_database, *m_record))
        throw OwnerGone(QString("Этого контрагента больше нет: он удален с другого рабочего места.") +
                        closeIt);
}

void Owner::followRestore() const
{
    Transaction reading(m_database.connection(), Transaction::Intent::Read);
    const qint64 restoresNow = m_database.count(restores);
    if (m_loss != Loss::None || restoresNow == m_restoresSeen)
        return;
    // A restore whose source had no counterparties left them as they were.
    if (!isThere(m_database, *m_record)) {
        // Of two restores, the first may have given the number to a newcomer that the second brought back.
        if (restoresNow - m_restoresSeen > 1)
            m_loss = Loss::Unrecognisable;
        else if (const RecNo live = restoredRecordOf(m_database, m_number, m_made); live != 0)
            *m_record = live;
        else
            m_loss = Loss::RestoredAway;
    }
    m_restoresSeen = restoresNow;
    reading.commit();
}

} // namespace selvinor
