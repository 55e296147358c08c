/*
 * Builds table and memo files byte by byte, keeps an installation under a temporary root, and
 * turns what it holds into lists of text that tests can compare. Bytes from tableFile and memoFile
 * go into a new folder through source, restoreFrom hands that folder to the restore, and select
 * and state read back what arrived. The constructor finds the data folder under the root and calls
 * start, which has to open the database before anything is restored, backed up or queried.
 */
#include "backup/installation.h"

#include "backup/document_swap.h"
#include "data/data_folder.h"
#include "data/transfer/listed_tables.h"

#include <QDirIterator>
#include <QtEndian>

#include <sqlite3.h>

namespace selvinor {

QString sampleFolder()
{
    return FIXTURES "/earlier-version";
}

QByteArray tableFile(const std::vector<FileField>& fields, const std::vector<QByteArrayList>& records,
                     char codePage, char version)
{
    QByteArray file(32, '\0');
    // Counts the deletion mark that precedes the fields: widths 3 and 4 make records of 8 bytes.
    int recordLength = 1;
    for (const FileField& field : fields) {
        // An entry takes 32 bytes. A width over 255 loses its high byte here, so the caller passes
        // that byte as the decimals: 300 is stored as 44 with decimals 1.
        file += field.name.leftJustified(11, '\0') + field.type + QByteArray(4, '\0') + char(field.length) +
                char(field.decimals) + char(field.flags) + QByteArray(13, '\0');
        recordLength += field.length;
    }
    // These bytes belong to the header, so its size can be written only after they are added.
    file += '\r' + QByteArray((version & 0xF0) == 0x30 ? 263 : 0, '\0');
    file[0] = version;
    file[29] = codePage;
    qToLittleEndian(quint32(records.size()), file.data() + 4);
    qToLittleEndian(quint16(file.size()), file.data() + 8);
    qToLittleEndian(quint16(recordLength), file.data() + 10);
    for (const QByteArrayList& record : records) {
        // The value after the last field's is the deletion mark; a record without it gets a blank.
        file += record.value(std::ssize(fields), " ");
        qsizetype at = 0;
        for (const FileField& field : fields)
            file += record.value(at++).leftJustified(field.length);
    }
    return file;
}

QByteArray memoFile(const QByteArrayList& values)
{
    // The header fills blocks 0 to 7. A value has to fit in the 56 bytes after its block's 8-byte
    // head, or the later blocks would move.
    QByteArray file(512, '\0');
    file[7] = 64;
    for (const QByteArray& value : values)
        file += (QByteArray::fromHex("00000001000000") + char(value.size()) + value).leftJustified(64, '\0');
    return file;
}

Files filesBelow(const QString& folder)
{
    Files files;
    for (QDirIterator entries(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         entries.hasNext();) {
        const QString path = entries.next();
        files[QDir(folder).relativeFilePath(path)] = readFile(path);
    }
    return files;
}

void putFiles(const QString& folder, const Files& files)
{
    for (const auto& [name, content] : files.asKeyValueRange()) {
        makeFolder(QFileInfo(folder + '/' + name).path());
        replaceFile(folder + '/' + name, content);
    }
}

Installation::Installation() : pth(findDataFolder(root.path()))
{
    start();
}

void Installation::start()
{
    database = openDatabase(pth);
    settleDocuments(*database, pth);
}

QString Installation::source(const Files& files)
{
    QString folder = root.filePath(QString("source%1").arg(++sources));
    // Put first, so that the caller's files can replace them.
    putFiles(folder, {{"DORVE.DBC", "0"}, {"Dorve.dct", ""}, {"dorve.dcx", ""}});
    putFiles(folder, files);
    return folder;
}

RestoreNotes Installation::restoreFrom(const QString& folder, const Progress& progress)
{
    return restore(*database, pth, folder, progress);
}

QString Installation::backUp(const Progress& progress)
{
    selvinor::backUp(*database, pth, root.filePath("archive"), progress);
    return root.filePath("archive/kbackup");
}

QStringList Installation::select(const QString& sql)
{
    QStringList rows;
    for (Statement row(database->connection(), sql); row.step();) {
        QStringList values;
        for (int column = 0; column < sqlite3_column_count(row.handle()); ++column) {
            // Asked before the value is read, since SQLite leaves the type undefined after a
            // conversion.
            const bool isObject = sqlite3_column_type(row.handle(), column) == SQLITE_BLOB;
            values << (isObject ? row.value(column, FieldType::General).toByteArray().toHex()
                                : row.text(column));
        }
        rows << values.join('|');
    }
    return rows;
}

QStringList Installation::state()
{
    QStringList lines;
    for (const QString& table : select("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name")) {
        if (!restoredTables().contains(table))
            continue;
        for (const QString& row : select("SELECT * FROM " + table + " WHERE deleted = 0"))
            lines << table + ": " + row.section('|', 1);
    }
    const Files files = filesBelow(pth);
    for (const auto& [name, content] : files.asKeyValueRange()) {
        // Takes files in subfolders, which leaves the database file itself out.
        if (name.contains('/'))
            lines << name + ": " + content.toHex();
    }
    return lines;
}

} // namespace selvinor
