#include "core/files.h"

#include "core/system_error.h"

#include <QDir>
#include <QDirIterator>

#include <filesystem>

namespace selvinor {

QString pathIn(const QString& folder, const QString& name)
{
    QString exact = QDir(folder).filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    for (QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
         entries.hasNext();) {
        entries.next();
        if (entries.fileName().compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entries.fileName());
    }
    return exact;
}

namespace {

// The entry nearest to the end of the path that is there, if it is no folder.
QString fileOnThePath(const QString& path)
{
    for (QFileInfo entry(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));;
         entry = QFileInfo(entry.path())) {
        if (entry.exists())
            return entry.isDir() ? QString() : entry.filePath();
        if (entry.isRoot() || entry.path() == entry.filePath())
            return {};
    }
}

} // namespace

void makeFolder(const QString& path)
{
    // Not QDir::mkpath(), which keeps the system's reason to itself.
    std::error_code error;
    std::filesystem::create_directories(path.toStdU16String(), error);
    if (!error)
        return;
    const QString file = mayBeFileInTheWay(error) ? fileOnThePath(path) : QString();
    throw Failure(QString("Не удалось создать папку %1: %2.")
                      .arg(QDir::toNativeSeparators(path),
                           file.isEmpty() ? causeOf(error, Doing::Writing) : fileInTheWay(file)));
}

void moveEntry(const QString& from, const QString& to)
{
    // Not QFile::rename(): where it cannot rename it copies, and a copy can be left half done.
    std::error_code error;
    std::filesystem::rename(from.toStdU16String(), to.toStdU16String(), error);
    if (error)
        throw Failure(QString("Не удалось переместить %1 в %2: %3.")
                          .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                               causeOf(error, Doing::Writing)));
}

bool moveFileIfAbsent(const QString& from, const QString& to)
{
    // A new link cannot replace anything, so it decides the race; rename() would replace the winner's file.
    std::error_code error;
    std::filesystem::create_hard_link(from.toStdU16String(), to.toStdU16String(), error);
    if (error == std::errc::file_exists)
        return false;
    if (error) {
        // A disk without links leaves only the check before the move.
        if (QFileInfo::exists(to))
            return false;
        moveEntry(from, to);
        return true;
    }
    QFile::remove(from);
    return true;
}

void keepAside(const QString& path, const QString& aside)
{
    std::error_code error;
    std::filesystem::create_hard_link(path.toStdU16String(), aside.toStdU16String(), error);
    if (error)
        copyFile(path, aside);
}

std::error_code removeEntry(const QString& path)
{
    std::error_code error;
    std::filesystem::remove_all(path.toStdU16String(), error);
    return error;
}

bool isSameEntry(const QString& first, const QString& second)
{
    // The names first: on Windows equivalent() is not to be trusted with the root of a share, or with a path
    // that ends in a separator.
    const QString one = QFileInfo(first).canonicalFilePath(), other = QFileInfo(second).canonicalFilePath();
    if (one.isEmpty() || other.isEmpty())
        return false;
    std::error_code unknown;
    return one == other || std::filesystem::equivalent(one.toStdU16String(), other.toStdU16String(), unknown);
}

bool liesWithin(const QString& path, const QString& folder)
{
    for (QString place = QFileInfo(path).canonicalFilePath(), below; place != below;
         below = std::exchange(place, QFileInfo(place).path())) {
        if (isSameEntry(place, folder))
            return true;
    }
    return false;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw readFailure(file);
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw readFailure(file);
    return content;
}

Failure readFailure(const QFileDevice& file, std::error_code cause)
{
    return Failure(QString("Не удалось прочитать файл %1: %2.")
                       .arg(QDir::toNativeSeparators(file.fileName()), causeOf(cause, Doing::Reading)));
}

Failure writeFailure(const QFileDevice& file, std::error_code cause)
{
    return Failure(QString("Не удалось записать файл %1: %2.")
                       .arg(QDir::toNativeSeparators(file.fileName()), causeOf(cause, Doing::Writing)));
}

NewFile::NewFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::WriteOnly))
        throw writeFailure(m_file);
}

void NewFile::write(QByteArrayView bytes)
{
    // Flushed here, because QSaveFile::commit() overlooks a failure of its own last flush.
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size() || !m_file.flush())
        throw writeFailure(m_file);
}

void NewFile::rewind()
{
    if (!m_file.seek(0))
        throw writeFailure(m_file);
}

void NewFile::copyFrom(const QString& source, const Progress& progress)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        throw readFailure(file);
    constexpr qint64 chunkSize = 1 << 20;
    for (QByteArray chunk = file.read(chunkSize); !chunk.isEmpty(); chunk = file.read(chunkSize)) {
        write(chunk);
        progress(file.pos(), file.size());
    }
    if (file.error() != QFileDevice::NoError)
        throw readFailure(file);
}

void NewFile::commit()
{
    if (!m_file.commit())
        throw writeFailure(m_file);
}

void copyFile(const QString& source, const QString& path, const Progress& progress)
{
    NewFile file(path);
    file.copyFrom(source, progress);
    file.commit();
}

void replaceFile(const QString& path, QByteArrayView content)
{
    NewFile file(path);
    file.write(content);
    file.commit();
}

} // namespace selvinor
