// A data folder with its database, and sources to restore into it, all in a temporary folder.
#pragma once

#include "backup/backup.h"
#include "backup/restore.h"
#include "core/files.h"
#include "fixtures/failure_of.h"

#include <QTemporaryDir>

namespace selvinor {

// The data folder of an earlier version, with invented data.
QString sampleFolder();

struct FileField {
    QByteArray name;
    char type;
    int length;
    int decimals = 0;
    int flags = 0;
};

// Put together without the program's own writer. A record is given by its values, which are padded with
// blanks; one whose last value is an extra "*" is marked deleted.
QByteArray tableFile(const std::vector<FileField>& fields, const std::vector<QByteArrayList>& records,
                     char codePage = '\xC9', char version = '\x30');

// Each value takes one block of 64 bytes, from block 8 on.
QByteArray memoFile(const QByteArrayList& values);

// Every file below the folder, by its relative path.
using Files = QMap<QString, QByteArray>;
Files filesBelow(const QString& folder);
void putFiles(const QString& folder, const Files& files);

struct Installation {
    Installation();

    // As every start of the program does.
    void start();

    // A new source folder with the container files of an earlier version and these files.
    QString source(const Files& files);

    RestoreNotes restoreFrom(const QString& folder, const Progress& progress = noProgress);

    // Returns the path of kbackup.
    QString backUp(const Progress& progress = noProgress);

    // A line for each row, its values parted by bars.
    QStringList select(const QString& sql);

    // The rows of the listed tables without their record numbers, and the documents.
    QStringList state();

    QTemporaryDir root;
    QString pth;
    std::unique_ptr<Database> database;
    int sources = 0;
};

} // namespace selvinor
