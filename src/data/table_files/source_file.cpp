/*
 * Reads a file in pieces and words what goes wrong, keeping apart a file that the system fails to
 * read and one that is shorter than its contents claim. The size is taken once, on opening, and
 * later checks rely on it.
 */
#include "data/table_files/source_file.h"

#include "core/files.h"
#include "data/table_files/row_source.h"

#include <QDir>

namespace selvinor {
namespace {

const char* const cutShort = "он обрезан";

} // namespace

Failure unreadable(const QString& path, const QString& cause)
{
    return Failure(QString("Не удалось прочитать файл %1: %2.").arg(QDir::toNativeSeparators(path), cause));
}

Failure tooLarge(const QString& path, const QString& table, qint64 record, const QString& field, qint64 bytes)
{
    constexpr qint64 megabyte = 1 << 20;
    // The size is rounded up, so that a value one byte over 256 MB is shown as 257 and not as
    // equal to the limit.
    return unreadable(path,
                      QString("%1запись № %2 слишком длинна: в поле %3 %4 МБ, а запись может занимать не "
                              "больше %5 МБ")
                          .arg(table.isEmpty() ? QString() : "в таблице " + table + ' ')
                          .arg(record)
                          .arg(field)
                          .arg((bytes + megabyte - 1) / megabyte)
                          .arg(largestRow / megabyte));
}

SourceFile::SourceFile(const QString& path) : m_file(path)
{
    if (!m_file.open(QIODevice::ReadOnly))
        throw readFailure(m_file);
    m_size = m_file.size();
}

void SourceFile::expectSize(qint64 size) const
{
    if (m_size < size)
        throw damage(cutShort);
}

void SourceFile::seek(qint64 position)
{
    // QFile can seek past the end without an error, so the position is checked first. The very end
    // is allowed.
    expectSize(position);
    if (!m_file.seek(position))
        throw readFailure(m_file);
}

void SourceFile::read(char* bytes, qint64 size)
{
    // A short read without a device error means that the file ended early.
    if (m_file.read(bytes, size) != size)
        throw m_file.error() == QFileDevice::NoError ? damage(cutShort) : readFailure(m_file);
}

Failure SourceFile::damage(const QString& what) const
{
    return unreadable(m_file.fileName(), "файл поврежден, " + what);
}

} // namespace selvinor
