// The counterparty whose data a screen reads, prints or writes. It is known by its live record, whose number
// is never given twice; its counterparty number, which a restore may give again, only finds the items.
// Whatever is read or written for it is refused once that record is gone, inside the same transaction.
#pragma once

#include "data/database.h"

#include <memory>

namespace selvinor {

class OwnerGone : public Failure
{
public:
    using Failure::Failure;
};

class Owner : public std::enable_shared_from_this<Owner>
{
public:
    // The counterparty of a live record or of a snapshot, known by its live record. Throws if there is none.
    static std::shared_ptr<Owner> of(Database& database, RecNo counterparty);

    // The same for a screen that shows the record: none for a snapshot whose counterparty has been deleted,
    // which is history alone.
    static std::shared_ptr<Owner> ofShown(Database& database, RecNo counterparty);

    qint64 number() const { return m_number; }

    // Its live record, which follows it through a restore.
    Record own() const;
    RecNo ownNumber() const { return *m_record; }

    // A record of its items, or a snapshot of its own, that refuses to be read or written once it is gone.
    Record item(const Table& table, RecNo number) const;

    // The items of the query, while it lives.
    Query narrowed(const Query& items) const;

    // The rows of a query of its items, in one transaction with its confirmation: a gone owner's list is
    // refused, not shown empty.
    std::vector<Row> read(const Query& items, const Fields& fields = {}) const;

    // Throws OwnerGone unless the live record is there, after following a restore that it meets first. For
    // the transaction of the read or write it guards.
    void confirm(Doing doing = Doing::Writing) const;

    // After a restore: the live record that the restored data hold for the same counterparty, if they hold
    // one. Else the owner stays gone, whoever takes the number later.
    void followRestore() const;

private:
    enum class Loss { None, RestoredAway, Unrecognisable };

    Owner(Database& database, RecNo record, qint64 number, qint64 made);

    Database& m_database;
    // What it knows of its counterparty follows a restore, whenever it first meets one.
    std::shared_ptr<RecNo> m_record; // shared with the records of its own, which follow it so
    qint64 m_number;
    // The day its live record was made (yyyymmdd, 0 for none), which no screen changes and a backup keeps: a
    // counterparty that a restore brings back under the same number from another day is another one.
    qint64 m_made;
    mutable qint64 m_restoresSeen; // how many restores had gone through when the record was last found
    mutable Loss m_loss = Loss::None;
};

} // namespace selvinor
