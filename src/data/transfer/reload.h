// Emptying a table and refilling it from a source, field by field where the names agree.
#pragma once

#include "core/progress.h"
#include "data/database.h"
#include "data/table_files/row_source.h"

namespace selvinor {

// A value that its field was left empty of: a date that its field could not hold, or a memo or object whose
// block the source names and its memo file does not have.
struct UncarriedValue {
    enum class Reason { ImpossibleDate, MissingBlock };

    QString table;
    QString file;
    qint64 recordNumber;
    QString field;
    QByteArray found; // the block's number, for a missing one
    Reason reason = Reason::ImpossibleDate;
};

// A table of counterparties' items that the source lacked, emptied with the counterparties that it replaced.
struct EmptiedTable {
    QString table;
    qint64 items = 0;  // those that were not deleted
    QStringList files; // the attachment names that its rows held, deleted ones too
};

// Items of a reloaded table that the source numbered as an earlier item of the same owner, and that took the
// numbers after the owner's largest: one number would give them all one file name.
struct RenumberedItems {
    QString table;
    qint64 items = 0;
};

// What the user is to be told of reloads that went through.
struct ReloadNotes {
    std::vector<UncarriedValue> values;
    QStringList remarks;
    std::vector<EmptiedTable> emptied; // those that held items
    std::vector<RenumberedItems> renumbered;

    bool isEmpty() const
    {
        return values.empty() && remarks.isEmpty() && emptied.empty() && renumbered.empty();
    }
};

// Belongs inside a transaction. The rows get new record numbers, and passwords their stored form; a carried
// table takes over the source's fields. A source that lacks the fields by which the table's rows are known
// is a Failure. So is any other value that its field cannot hold, except an impossible date or a missing
// block: that is left empty and noted, like the remarks of the source.
void reloadTable(Database& database, const QString& table, RowSource& rows, ReloadNotes& notes,
                 const Progress& progress = noProgress);

} // namespace selvinor
