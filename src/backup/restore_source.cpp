/*
 * Supplies a restore with tables and documents from the folder that lastCompleteBackup finds for
 * the chosen one. The constructor settles what kind of container lies there and opens it only if
 * it is of the kind Ours; otherwise m_container stays null. rowsOf goes by that and reads either
 * stored rows or .dbf table files. Paths pass through has before a reader opens them, so a missing
 * entry counts as absent while an unusable one stops the restore.
 */
#include "backup/restore_source.h"

#include "backup/backup_folder.h"
#include "core/files.h"
#include "data/container.h"
#include "data/data_folder.h"
#include "data/table_files/table_file_reader.h"
#include "data/transfer/container_files.h"
#include "data/transfer/listed_tables.h"
#include "data/transfer/stored_rows.h"

#include <QDir>

namespace selvinor {
namespace {

bool isOurCompanion(const QString& path)
{
    // The sizes are compared first, so a file of another length is not read at all.
    const QByteArray ours = companionContent;
    return QFileInfo(path).size() == ours.size() && readFile(path) == ours;
}

} // namespace

bool holdsData(const QString& folder)
{
    const auto holds = [&](const char* name) {
        return QFileInfo(pathIn(lastCompleteBackup(folder), name)).isFile();
    };
    return holds(containerFile) && std::ranges::all_of(companionFiles, holds);
}

RestoreSource::RestoreSource(const QString& folder, const QString& dataFolder)
    : m_folder(lastCompleteBackup(folder))
{
    const QString container = pathIn(m_folder, containerFile);
    // The container is compared as well as the folder, since another folder can still lead to the
    // working container.
    if (isSameEntry(m_folder, dataFolder) || isSameEntry(container, pathIn(dataFolder, containerFile)))
        throw Failure(
            QString("Не удалось загрузить информацию из папки %1: в ней находится рабочая база данных.")
                .arg(QDir::toNativeSeparators(folder)));
    if (!has(Entry::File, container))
        throw unreadable(container, "файл не найден");
    openContainer(container);
}

void RestoreSource::openContainer(const QString& path)
{
    switch (containerKind(path)) {
    case ContainerKind::Ours:
        // The result does not matter here, as these files may be absent. The call is made for its
        // exceptions, which must come before SQLite opens the container.
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            has(Entry::File, path + suffix); // SQLite opens these by itself
        m_container = openStrangeContainer(path);
        break;
    case ContainerKind::Newer:
        throw unreadable(path, "он создан более новой версией программы");
    case ContainerKind::Foreign:
        // A data folder of ours has no table files to fall back on: only its documents would come over.
        if (const QString companion = pathIn(m_folder, companionFiles[0]);
            has(Entry::File, companion) && isOurCompanion(companion) && !rowsOf(prdspka.name))
            throw unreadable(path, "файл поврежден");
        break;
    // With m_container left null, rowsOf turns to the table files.
    case ContainerKind::EarlierVersion:
        break;
    }
}

std::unique_ptr<RowSource> RestoreSource::rowsOf(const QString& table) const
{
    if (m_container) {
        // The remembered folders belong to this installation.
        if (table == arput.name || table == arput1.name || !holdsTable(*m_container, table))
            return nullptr;
        return std::make_unique<StoredRows>(*m_container, table);
    }
    const QString folder = liesInRegisterFolder(table) ? pathIn(m_folder, registerFolder) : m_folder;
    const QString path = pathIn(folder, table + ".dbf");
    if (!has(Entry::Folder, folder) || !has(Entry::File, path))
        return nullptr;
    has(Entry::File, memoFileOf(path)); // the reader opens this by itself
    return std::make_unique<TableFileReader>(path);
}

DocumentChange RestoreSource::documentsOf(const DocumentFolder& folder) const
{
    DocumentChange change{folder.name};
    const QDir documents(pathIn(m_folder, folder.name));
    if (!has(Entry::Folder, documents.path()))
        return change;
    // Set only once the folder is known to exist, so a source without it does not clear the
    // documents already there.
    change.cleared = folder.clearedFirst;
    for (const QString& name : folder.documentsIn(documents.path())) {
        if (has(Entry::File, documents.filePath(name)))
            change.incoming[name] = documents.filePath(name);
    }
    return change;
}

bool RestoreSource::has(Entry kind, const QString& path) const
{
    const QFileInfo entry(path);
    // exists() follows a link and is false if its target is gone. The second test keeps such a
    // link from passing for an absent file: it goes on to the checks below and throws.
    if (!entry.exists() && !entry.isSymLink())
        return false;
    if (!liesWithin(path, m_folder))
        throw unreadable(path, "это ссылка, которая ведет за пределы выбранной папки");
    if (kind == Entry::File ? !entry.isFile() : !entry.isDir())
        throw unreadable(path, kind == Entry::File ? "это не обычный файл" : "здесь должна быть папка");
    if (!entry.isReadable())
        throw unreadable(path, "нет доступа");
    return true;
}

} // namespace selvinor
