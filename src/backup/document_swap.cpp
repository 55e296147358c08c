#include "backup/document_swap.h"

#include "core/files.h"
#include "data/transfer/stored_columns.h"

#include <QDir>
#include <QSet>
#include <QUuid>

namespace selvinor {
namespace {

const QString workPrefix = ".restore-";

// It lies inside its document folder, which may be a link to another disk, so that every move is a rename.
struct WorkFolder {
    QDir documents;
    QString mark;

    QString path() const { return documents.filePath(workPrefix + mark); }
    QDir incoming() const { return path() + "/incoming"; }
    QDir outgoing() const { return path() + "/outgoing"; }

    // The incoming names. While this file is missing, there is nothing to undo.
    QString note() const { return path() + "/names"; }
};

constexpr char nameSeparator = '/'; // the one character that no file name holds

void stage(const WorkFolder& work, const DocumentChange& change, const Progress& progress)
{
    for (const QString& folder : {work.path(), work.incoming().path(), work.outgoing().path()})
        makeFolder(folder);
    qint64 done = 0;
    for (const auto& [name, source] : change.incoming.asKeyValueRange()) {
        copyFile(source, work.incoming().filePath(name));
        progress(++done, change.incoming.size());
    }
    replaceFile(work.note(), change.incoming.keys().join(nameSeparator).toUtf8());
}

void swap(const WorkFolder& work, const DocumentChange& change, const Progress& progress)
{
    const QStringList names = change.incoming.keys();
    QSet<QString> replaced;
    for (const QString& name : names + change.outgoing)
        replaced << name.toLower();
    for (const QString& name : filesIn(work.documents.path())) {
        if (hasExtension(name, change.cleared) || replaced.contains(name.toLower())) {
            moveEntry(work.documents.filePath(name), work.outgoing().filePath(name));
            progress(0, 0);
        }
    }
    for (const QString& name : names) {
        moveEntry(work.incoming().filePath(name), work.documents.filePath(name));
        progress(0, 0);
    }
}

// Can be interrupted and run again: a file that is back among the incoming is never looked for a second time.
void undo(const WorkFolder& work)
{
    const auto moveIfFree = [](const QDir& from, const QDir& to, const QString& name) {
        if (from.exists(name) && !to.exists(name))
            moveEntry(from.filePath(name), to.filePath(name));
    };
    const QDateTime staged = QFileInfo(work.note()).lastModified();
    for (const QString& noted :
         QString::fromUtf8(readFile(work.note())).split(nameSeparator, Qt::SkipEmptyParts)) {
        // A younger file is not the restore's: a workstation that kept running has attached it since.
        const QString name = QFileInfo(noted).fileName();
        if (QFileInfo(work.documents, name).lastModified() <= staged)
            moveIfFree(work.documents, work.incoming(), name);
    }
    for (const QString& name : work.outgoing().entryList(QDir::Files | QDir::Hidden | QDir::System))
        moveIfFree(work.outgoing(), work.documents, name);
    // The note goes before the incoming files do, or their namesakes would be taken for them.
    if (QFile note(work.note()); !note.remove())
        throw writeFailure(note);
}

std::vector<WorkFolder> workFoldersIn(const QString& dataFolder)
{
    std::vector<WorkFolder> found;
    for (const DocumentFolder& folder : documentFolders()) {
        const QDir documents(pathIn(dataFolder, folder.name));
        for (const QString& name :
             documents.entryList({workPrefix + '*'}, QDir::Dirs | QDir::Hidden | QDir::NoSymLinks))
            found.push_back({documents, name.mid(workPrefix.size())});
    }
    return found;
}

} // namespace

void swapDocuments(Database& database, const QString& dataFolder, const std::vector<DocumentChange>& changes,
                   const Progress& progress)
{
    const QString mark = QUuid::createUuid().toString(QUuid::Id128).left(16);
    // The owners that follow the restore tell by it the counterparties that it brought from newcomers.
    database.append(restores, {{restores.mark, mark},
                               {restores.lastka, lastRecordNumber(database.connection(), prdspka.name)}});
    for (const DocumentChange& change : changes)
        stage({pathIn(dataFolder, change.folder), mark}, change, progress);
    for (const DocumentChange& change : changes)
        swap({pathIn(dataFolder, change.folder), mark}, change, progress);
}

void settleDocuments(Database& database, const QString& dataFolder)
{
    if (workFoldersIn(dataFolder).empty())
        return;
    const Transaction lock = database.transaction();
    for (const WorkFolder& work : workFoldersIn(dataFolder)) {
        const bool wentThrough = database.count(Query(restores).where({restores.mark, work.mark})) > 0;
        if (!wentThrough && QFileInfo::exists(work.note()))
            undo(work);
        // What cannot be deleted now does no harm, and is tried again at the next start.
        QDir(work.path()).removeRecursively();
    }
}

} // namespace selvinor
