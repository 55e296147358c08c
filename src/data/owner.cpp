#include "data/owner.h"

namespace selvinor {
namespace {

const char* const living = "EXISTS (SELECT 1 FROM prdspka WHERE recno = ? AND deleted = 0)";

RecNo liveRecordOf(Database& database, qint64 number)
{
    return database.connection().number(
        "SELECT min(recno) FROM prdspka WHERE deleted = 0 AND his = 0 AND npor = ?", {number});
}

RecNo liveRecordOf(Database& database, qint64 number, const QString& name)
{
    return database.connection().number(
        "SELECT min(recno) FROM prdspka WHERE deleted = 0 AND his = 0 AND npor = ? AND namek = ?",
        {number, name});
}

} // namespace

std::shared_ptr<Owner> Owner::of(Database& database, RecNo counterparty)
{
    Transaction reading(database.connection(), Transaction::Intent::Read);
    const Record given = database.record(prdspka, counterparty);
    const Row row = given.read({&prdspka.npor, &prdspka.his});
    const RecNo live = row[prdspka.his] ? liveRecordOf(database, row[prdspka.npor]) : counterparty;
    std::shared_ptr<Owner> owner(new Owner(database, live, row[prdspka.npor]));
    // It learns the name too.
    owner->confirm(Doing::Reading);
    reading.commit();
    return owner;
}

Owner::Owner(Database& database, RecNo record, qint64 number)
    : m_database(database), m_record(record), m_number(number), m_restoresSeen(database.count(restores))
{
}

Record Owner::item(const Table& table, RecNo number) const
{
    return {m_database, table, number, shared_from_this()};
}

Query Owner::narrowed(const Query& items) const
{
    return items.whereSql(living, {m_record});
}

void Owner::confirm(Doing doing) const
{
    Statement present(m_database.connection(), "SELECT deleted, namek FROM prdspka WHERE recno = ?",
                      {m_record});
    const bool there = present.step();
    if (there && present.number(0) == 0) {
        // It may have been renamed since.
        m_name = present.text(1);
        return;
    }
    const char* const closeIt = " Закройте это окно.";
    const QString deleted =
        QString("Этого контрагента больше нет: он удален с другого рабочего места.") + closeIt;
    const QString restoredAway =
        QString(
            "Этого контрагента больше нет в данных: они восстановлены из копии с другого рабочего места.") +
        closeIt;
    if (m_restoredAway)
        throw OwnerGone(restoredAway);
    if (there || m_record == 0)
        throw OwnerGone(deleted);
    // Only a pack, a restore or damage takes a record away, and a pack only takes deleted ones.
    if (m_database.count(restores) == m_restoresSeen) {
        m_database.explainGone(prdspka, {&m_record, 1}, doing);
        throw OwnerGone(deleted);
    }
    // A restore that this owner has yet to follow: the write that it guards may come before the list looks.
    followRestore();
    if (m_restoredAway)
        throw OwnerGone(restoredAway);
}

void Owner::followRestore() const
{
    Transaction reading(m_database.connection(), Transaction::Intent::Read);
    const qint64 restoresNow = m_database.count(restores);
    const bool missing =
        m_database.connection().number("SELECT count(*) FROM prdspka WHERE recno = ?", {m_record}) == 0;
    if (m_restoredAway || !missing || restoresNow == m_restoresSeen)
        return;
    if (const RecNo live = liveRecordOf(m_database, m_number, m_name); live != 0)
        m_record = live;
    else
        m_restoredAway = true;
    m_restoresSeen = restoresNow;
    reading.commit();
}

} // namespace selvinor
