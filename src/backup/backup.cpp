#include "backup/backup.h"

#include "backup/backup_folder.h"
#include "backup/document_folders.h"
#include "backup/document_swap.h"
#include "core/files.h"
#include "data/data_folder.h"
#include "data/table_files/table_file_writer.h"
#include "data/transfer/container_files.h"
#include "data/transfer/listed_tables.h"
#include "data/transfer/stored_columns.h"
#include "data/transfer/stored_rows.h"

#include <QDir>

namespace selvinor {
namespace {

void copyDocuments(const DocumentFolder& folder, const QString& from, const QDir& to,
                   const Progress& progress)
{
    makeFolder(to.path());
    const QStringList names = folder.documentsIn(from);
    qint64 done = 0;
    for (const QString& name : names) {
        try {
            copyFile(QDir(from).filePath(name), to.filePath(name));
        } catch (const Failure&) {
            // Another workstation may have removed it since the folder was listed.
            if (!QFileInfo::exists(from) || filesIn(from).contains(name))
                throw;
        }
        progress(++done, names.size());
    }
}

// The container itself is not among them: it cannot be copied as a plain file while it is in use.
void copyCompanions(const QString& dataFolder, const QDir& to)
{
    for (const char* name : companionFiles)
        replaceFile(to.filePath(name), companionContent);
    for (const QString& name : filesIn(dataFolder)) {
        if (hasExtension(name, {"dbc", "dct", "dcx"}) &&
            QFileInfo(name).completeBaseName().toLower() != "dorve")
            copyFile(QDir(dataFolder).filePath(name), to.filePath(name));
    }
}

// From the container's copy: it is of one moment, and nobody waits while it is read.
void writeTableFiles(const QDir& backup, const Progress& progress)
{
    Connection copy(backup.filePath(containerFile), Connection::Access::ReadOnly);
    const QDir registers(backup.filePath(registerFolder));
    makeFolder(registers.path());
    for (const QString& table : backedUpTables()) {
        if (isCarried(table) && lastRecordNumber(copy, table) == 0)
            continue;
        StoredRows rows(copy, table);
        writeTableFile((liesInRegisterFolder(table) ? registers : backup).filePath(table + ".dbf"), rows,
                       progress);
    }
}

} // namespace

void backUp(Database& database, const QString& dataFolder, const QString& chosenFolder,
            const Progress& progress, const std::optional<QString>& typed)
{
    // Its copy would be refused only at the end, with the folder made.
    database.connection().refuseIfDamaged(Doing::Reading);
    const qint64 restoresBefore = database.count(restores);
    settleDocuments(database, dataFolder);
    BackupFolder backup(chosenFolder, dataFolder);
    const QDir draft(backup.draft());
    // The records before the documents: a file is attached before its record names it.
    copyContainer(database.connection(), draft.filePath(containerFile), progress);
    if (typed)
        database.first(arput).write({{arput.put, *typed}});
    for (const DocumentFolder& folder : documentFolders())
        copyDocuments(folder, pathIn(dataFolder, folder.name), draft.filePath(folder.name), progress);
    // Or the copy would pair the records from before that restore with the documents from after it.
    if (database.count(restores) != restoresBefore)
        throw Failure(
            "Не удалось сохранить копию: в это время другое рабочее место восстановило данные. Повторите копирование.");
    copyCompanions(dataFolder, draft);
    writeTableFiles(draft, progress);
    backup.commit(progress);
}

} // namespace selvinor
