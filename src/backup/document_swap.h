// Replacing documents so that they change together with the tables, or not at all.
//
// Inside the restore's transaction each document folder gets a work folder. The incoming files are copied
// into it, their names are noted, and only then do they change places with the outgoing ones. The work folder
// bears a mark that the same transaction writes into the table restores. So whoever holds the database's lock
// and finds a work folder knows that its restore has ended, and how: with the mark it went through, without
// it the files go back.
#pragma once

#include "backup/document_folders.h"
#include "core/progress.h"
#include "data/database.h"

#include <QMap>

namespace selvinor {

// What a restore does to one document folder.
struct DocumentChange {
    QString folder;                  // its name
    QMap<QString, QString> incoming; // by name, the files to copy; each replaces its namesake in any case
    Extensions cleared;              // the other files that go
    QStringList outgoing;            // and these, by name

    bool isEmpty() const { return incoming.isEmpty() && cleared.isEmpty() && outgoing.isEmpty(); }
};

// Belongs inside the restore's transaction, and settleDocuments() after that has ended either way.
void swapDocuments(Database& database, const QString& dataFolder, const std::vector<DocumentChange>& changes,
                   const Progress& progress);

// Finishes or undoes what restores have left in the document folders. If there is anything, it first waits
// for a restore that is still running; otherwise it takes no lock. Every start of the program calls it.
void settleDocuments(Database& database, const QString& dataFolder);

} // namespace selvinor
