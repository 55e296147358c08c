// The counterparty that a list's items belong to. It is known by its live record, whose number is never given
// twice; its counterparty number, which a restore may give again, only finds the items. Whatever is read or
// written for it is refused once that record is gone, inside the same transaction.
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

    qint64 number() const { return m_number; }

    // A record of its items, or of its own, that refuses to be read or written once it is gone.
    Record item(const Table& table, RecNo number) const;

    // The items of the query, while it lives.
    Query narrowed(const Query& items) const;

    // Throws OwnerGone unless the live record is there, after following a restore that it meets first. For
    // the transaction of the read or write it guards.
    void confirm(Doing doing = Doing::Writing) const;

    // After a restore: the live record that the restored data hold for the same counterparty, if they hold
    // one. Else the owner stays gone, whoever takes the number later. The number alone would not tell: a
    // workstation may have given it to a new counterparty before this one noticed the restore.
    void followRestore() const;

private:
    Owner(Database& database, RecNo record, qint64 number);

    Database& m_database;
    // What it knows of its counterparty follows a restore, whenever it first meets one.
    mutable RecNo m_record;
    qint64 m_number;
    mutable QString m_name;        // as last stored, to tell the counterparty from another of its number
    mutable qint64 m_restoresSeen; // how many restores had gone through when the record was last found
    mutable bool m_restoredAway = false; // a restore has taken the counterparty away
};

} // namespace selvinor
