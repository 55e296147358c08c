// Emptying a table and refilling it from a source, field by field where the names agree.
#pragma once

#include "core/progress.h"
#include "data/database.h"
#include "data/table_files/row_source.h"

namespace selvinor {

// A value that its date field could not hold, and that the field was left empty of.
struct UncarriedValue {
    QString table;
    QString file;
    qint64 recordNumber;
    QString field;
    QByteArray found;
};

// What the user is to be told of reloads that went through.
struct ReloadNotes {
    std::vector<UncarriedValue> values;
    QStringList remarks;

    bool isEmpty() const { return values.empty() && remarks.isEmpty(); }
};

// Belongs inside a transaction. The rows get new record numbers, and passwords their stored form; a carried
// table takes over the source's fields. A source that lacks the fields by which the table's rows are known
// is a Failure. So is any other value that its field cannot hold, except an impossible date: that is left
// empty and noted, like the remarks of the source.
void reloadTable(Database& database, const QString& table, RowSource& rows, ReloadNotes& notes,
                 const Progress& progress = noProgress);

} // namespace selvinor
