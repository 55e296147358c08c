/*
 * Replaces tables and documents with those of a chosen source, so that both change or neither
 * does. restore() works out the document changes first, then in one transaction reloads the
 * tables, adds the attachments of emptied items to the changes and swaps the files last. Once the
 * transaction has ended, settleDocuments() deletes the work folders, after moving the files back
 * if the restore failed.
 */
#include "backup/restore.h"

#include "backup/restore_source.h"
#include "core/files.h"
#include "data/data_folder.h"
#include "data/transfer/after_reload.h"
#include "data/transfer/listed_tables.h"
#include "data/transfer/reload.h"

#include <QFileInfo>

namespace selvinor {
namespace {

// Returns the attachments of the items that went with the replaced counterparties.
QStringList reloadTables(Database& database, const RestoreSource& source, ReloadNotes& notes,
                         const Progress& progress)
{
    QStringList reloaded;
    for (const QString& table : restoredTables()) {
        if (const auto rows = source.rowsOf(table)) {
            reloadTable(database, table, *rows, notes, progress);
            reloaded << table;
        }
    }
    if (!source.rowsOf("prdofis"))
        migratePreddog(database);
    QStringList attachments;
    // Files are collected even from an entry without items, which the notes leave out. They are
    // appended before the move takes the entry's contents.
    for (EmptiedTable& emptied : emptyItemsOfReplacedCounterparties(database, reloaded)) {
        attachments += emptied.files;
        if (emptied.items > 0)
            notes.emptied.push_back(std::move(emptied));
    }
    notes.renumbered = renumberRepeatedItems(database, reloaded);
    completeReloadedTables(database);
    return attachments;
}

// They go as the replaced documents do: those of the extensions that a restore clears.
void dropAttachments(std::vector<DocumentChange>& changes, const QStringList& attachments)
{
    const auto folder =
        std::ranges::find(documentFolders(), QString(attachmentFolder), &DocumentFolder::name);
    // changes must already hold an entry for the attachment folder; documentChanges() makes one
    // for each document folder. Of its attachments scan.pdf would go, while notes.txt would stay.
    auto change = std::ranges::find(changes, folder->name, &DocumentChange::folder);
    for (const QString& name : attachments) {
        if (hasExtension(name, folder->clearedFirst))
            change->outgoing << name;
    }
}

bool hasWriterTemplate(const QString& dataFolder)
{
    return QFileInfo::exists(pathIn(pathIn(dataFolder, templateFolder), writerTemplate));
}

std::vector<DocumentChange> documentChanges(const RestoreSource& source, const QString& dataFolder)
{
    std::vector<DocumentChange> changes;
    for (const DocumentFolder& folder : documentFolders()) {
        DocumentChange& change = changes.emplace_back(source.documentsOf(folder));
        // The template may hold the user's letterhead: it stays where the folder as a whole does.
        if (folder.name == templateFolder && !(change.isEmpty() && hasWriterTemplate(dataFolder))) {
            // QMap tells keys apart by case, so a namesake in other letters would remain as a
            // second entry beside the one set next.
            change.incoming.removeIf([](const auto& file) { return file.key().toLower() == writerTemplate; });
            change.incoming[writerTemplate] = ownWriterTemplate(dataFolder);
        }
    }
    return changes;
}

} // namespace

RestoreNotes restore(Database& database, const QString& dataFolder, const QString& sourceFolder,
                     const Progress& progress)
{
    const RestoreSource source(sourceFolder, dataFolder);
    std::vector<DocumentChange> changes = documentChanges(source, dataFolder);

    // What this cannot finish or undo, the next start does.
    const auto settle = [&] { err([&] { settleDocuments(database, dataFolder); }); };
    ReloadNotes notes;
    try {
        // Declared inside the try, so that it has ended before the handler settles: without a
        // commit the mark is missing, and the files go back.
        Transaction restoring(database.connection(), Transaction::Intent::WriteAlone);
        // Has to precede swapDocuments(): later it would find this restore's own mark and delete
        // the outgoing files before the commit.
        settleDocuments(database, dataFolder);
        dropAttachments(changes, reloadTables(database, source, notes, progress));
        // Comes after the reload because it records the last number in prdspka.
        swapDocuments(database, dataFolder, changes, progress);
        restoring.commit();
    } catch (...) {
        settle();
        throw;
    }
    progress(0, 0);
    settle();
    return keepNotes(std::move(notes), dataFolder, sourceFolder);
}

} // namespace selvinor
