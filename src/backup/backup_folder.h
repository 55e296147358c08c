// The folder kbackup, and how a new backup takes its place without a moment in which there is none.
//
// The new backup is written into a folder beside kbackup. Two renames then put the previous one aside and the
// new one in its place, and what did not belong to the previous one moves over before the rest is deleted.
// Whichever of these steps a kill leaves undone, the next backup takes up.
#pragma once

#include "core/progress.h"

#include <QLockFile>

namespace selvinor {

class BackupFolder
{
public:
    // Throws if kbackup is or holds the data folder, or if another backup is being written there.
    BackupFolder(const QString& chosenFolder, const QString& dataFolder);
    ~BackupFolder();
    Q_DISABLE_COPY_MOVE(BackupFolder)

    // An empty folder for the new backup.
    QString draft() const;
    void commit(const Progress& progress);

private:
    void settle(const Progress& progress);

    QString m_path;
    QLockFile m_lock;
};

// Where the last complete backup of that path lies: at the path, unless a kill came between the two renames.
QString lastCompleteBackup(const QString& path);

} // namespace selvinor
