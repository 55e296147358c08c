// Finding files whatever the case of their names, and replacing them without a moment of danger.
#pragma once

#include "core/failure.h"
#include "core/progress.h"
#include "core/system_error.h"

#include <QSaveFile>

namespace selvinor {

// The path of the entry of `folder` that is called `name` in any letter case; if there is none, the path
// that an entry spelt exactly so would have.
QString pathIn(const QString& folder, const QString& name);

// Makes the folder and its parents unless they are there.
void makeFolder(const QString& path);

// Gives a file or a folder another path on the same disk, in one step. A file may replace a file.
void moveEntry(const QString& from, const QString& to);

// Gives a file the path `to` in one step unless something stands there already; of two processes that try at
// once, one wins and the other's file stays where it was. Returns whether the file moved.
bool moveFileIfAbsent(const QString& from, const QString& to);

// Gives a file a second path on the same disk, which keeps it when the first is replaced; a copy where the
// disk has no links.
void keepAside(const QString& path, const QString& aside);

// Removes a file, or a folder with all that it holds, if it is there. Returns the system's reason if it could
// not remove it all.
std::error_code removeEntry(const QString& path);

// Whether two paths lead to one file or folder, under whatever spelling or link.
bool isSameEntry(const QString& first, const QString& second);

// Whether `path`, with its links followed, leads to `folder` or to something inside it.
bool liesWithin(const QString& path, const QString& folder);

QByteArray readFile(const QString& path);

// Says which file could not be read or written, and why. Called right after the call that failed, they take
// the system's own reason for it.
Failure readFailure(const QFileDevice& file, std::error_code cause = lastSystemError());
Failure writeFailure(const QFileDevice& file, std::error_code cause = lastSystemError());

// A file that is written beside its place and takes that place only by commit(). Until then, and after any
// failure, what stood there stays as it was.
class NewFile
{
public:
    explicit NewFile(const QString& path);

    void write(QByteArrayView bytes);
    void rewind(); // what is written next goes over the beginning
    void copyFrom(const QString& source, const Progress& progress = noProgress);
    void commit();

private:
    QSaveFile m_file;
};

void replaceFile(const QString& path, QByteArrayView content);
void copyFile(const QString& source, const QString& path, const Progress& progress = noProgress);

} // namespace selvinor
