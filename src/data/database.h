// Reading and writing records. Every call is one short transaction, so nothing stays locked between calls.
#pragma once

#include "core/failure.h"
#include "data/query.h"
#include "data/row.h"
#include "data/schema.h"
#include "data/sqlite.h"

#include <functional>
#include <memory>
#include <span>

namespace selvinor {

class Database;
class Owner;

class RecordGone : public Failure
{
public:
    RecordGone();
};

// One record of one table. It holds no values; reading or writing a record that has been deleted, here or
// on another workstation, throws RecordGone. An item of a counterparty is read and written only while its
// owner lives.
class Record
{
public:
    Record(Database& database, const Table& table, RecNo number, std::shared_ptr<const Owner> owner = {})
        : m_database(&database), m_table(&table), m_number(number), m_owner(std::move(owner))
    {
    }

    // A record that follows a restore: its number is kept at `place`, where whoever follows it puts the
    // number that the restore gave it.
    Record(Database& database, const Table& table, std::shared_ptr<const RecNo> place,
           std::shared_ptr<const Owner> owner = {})
        : m_database(&database), m_table(&table), m_number(0), m_place(std::move(place)),
          m_owner(std::move(owner))
    {
    }

    Database& database() const { return *m_database; }
    RecNo number() const { return m_place ? *m_place : m_number; }

    // No fields stands for all of them.
    Row read(const Fields& fields = {}) const;
    QByteArray object(const GeneralField& field) const;

    template <FieldType Type, class T>
    T operator[](const TypedField<Type, T>& field) const
    {
        return read({&field})[field];
    }

    void write(const FieldValues& values) const;

    // Marks the record deleted; it stays in the table, hidden, until a pack.
    void remove() const;

private:
    // For an owner's item, the step is one transaction with the confirmation of its owner.
    void asItsOwners(Doing doing, const std::function<void()>& step) const;

    // Runs an update of this record alone, whose number is bound after the arguments; RecordGone if the
    // record is not there.
    void update(const QString& sql, const QVariantList& arguments) const;

    Database* m_database;
    const Table* m_table;
    RecNo m_number;
    std::shared_ptr<const RecNo> m_place;
    std::shared_ptr<const Owner> m_owner;
};

class Database
{
public:
    explicit Database(const QString& path, Connection::Access access = Connection::Access::ReadWrite,
                      LockWatch watch = {});

    Connection& connection() { return m_connection; }

    // Makes the calls until its commit() one indivisible step for all workstations.
    Transaction transaction() { return Transaction(m_connection); }

    Record record(const Table& table, RecNo number) { return {*this, table, number}; }
    Record append(const Table& table, const FieldValues& values = {});

    // The record of a one-record table.
    Record first(const Table& table);

    std::vector<RecNo> list(const Query& query);
    qint64 count(const Query& query);

    // In the order given, without those that are gone. No fields stands for all of them.
    std::vector<Row> read(const Table& table, std::span<const RecNo> numbers, const Fields& fields = {});
    std::vector<Row> read(const Query& query, const Fields& fields = {});

    // For long lists: reads a few hundred rows at a time and holds no lock while `visit` runs. Leaves out the
    // records deleted meanwhile, and refuses a list that a restore has replaced since.
    void forEach(const Table& table, std::span<const RecNo> numbers, const Fields& fields,
                 const std::function<void(const Row&)>& visit);

    // How many restores have replaced the data. Counted anew only when another connection has written.
    qint64 restoreCount();

    // The first record of the query whose text and number fields hold what `shown` holds of them: the record
    // that a list showed, found again after a restore has given every record a new number. 0 if none does.
    RecNo findAgain(const Query& query, const Row& shown, const Fields& fields);

    // The counter's next number, stored before it is returned.
    qint64 drawNumber(const CounterTable& counter);

    // For records that a list holds and that are not there to be read: throws ContainerDamaged unless a
    // deletion, a pack or a restore explains them. True if a restore since the last list took some away.
    bool explainGone(const Table& table, std::span<const RecNo> numbers, Doing doing = Doing::Reading);

    // Removes the deleted records for good. The others keep their numbers.
    void pack(const Table& table);
    void reindex(const Table& table);

private:
    Connection m_connection;
    qint64 m_restoresAtList = 0; // how many restores had gone through when the last list was taken
    qint64 m_restoreCount = 0;
    qint64 m_restoreCountVersion = -1; // the file's data_version when they were counted
};

} // namespace selvinor
