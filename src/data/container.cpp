/*
 * Tells from a file's raw header whether it can be opened as our database, and builds, upgrades
 * and checks the schema inside one that is open. openDatabase calls containerKind first, then
 * upgradeContainer, then checkContainer, so the check sees the upgraded schema. The application id
 * and schema version that createContainer stores are the same header fields that containerKind
 * reads back. Tables come from allTables(), so creation and checking follow one description.
 */
#include "data/container.h"

#include "core/files.h"

#include <QFile>
#include <QThread>
#include <QtEndian>

namespace selvinor {
namespace {

constexpr quint32 applicationId = 0x53454C56; // "SELV"
// 2: restores.lastka, which tells the counterparties that a restore brought from those added after it.
constexpr quint32 schemaVersion = 2;

// The sortkey column exists only in a table with a keyField; storedForm in database.cpp fills it
// whenever that field is written.
void createTable(Database& database, const Table& table)
{
    QStringList columns = recordColumns();
    if (table.keyField)
        columns << "sortkey " + columnDefinition(FieldType::Text);
    // Objects go last, or reading the columns behind them would mean walking through them.
    Fields fields = table.fields;
    // The partition works on a copy and is stable, so the other fields keep the schema's order.
    std::stable_partition(fields.begin(), fields.end(),
                          [](const Field* field) { return field->type != FieldType::General; });
    for (const Field* field : fields)
        columns << quoted(field->name) + ' ' + columnDefinition(field->type);
    database.connection().execute("CREATE TABLE " + quoted(table.name) + " (" + columns.join(", ") + ')');
    createIndexes(database, table);
}

} // namespace

ContainerKind containerKind(const QString& path)
{
    QFile file(path);
    // Through a moment in which another program holds the file, as SQLite itself waits through it.
    constexpr int mostAttempts = 40;
    // Only an in-use error is retried: up to 39 pauses of 25 ms, just under a second, before the
    // fortieth failure is thrown. Other errors are thrown at once.
    for (int attempt = 1; !file.open(QIODevice::ReadOnly); ++attempt) {
        const std::error_code error = lastSystemError();
        if (attempt == mostAttempts || !isInUse(error))
            throw readFailure(file, error);
        QThread::msleep(25);
    }
    // SQLite keeps user_version at byte 60 and application_id at byte 68 of its 100-byte header,
    // both big-endian.
    constexpr int headerSize = 100, versionAt = 60, applicationAt = 68;
    const QByteArray header = file.read(headerSize);
    // An earlier version's container is itself a table file, and begins with that format's version byte.
    if (header.startsWith('\x30') || header.startsWith('\x31') || header.startsWith('\x32'))
        return ContainerKind::EarlierVersion;
    // The size is tested first because the read at byte 68 needs a full header; an empty or
    // cut-off file is thus Foreign.
    if (header.size() < headerSize || !header.startsWith("SQLite format 3") ||
        qFromBigEndian<quint32>(header.constData() + applicationAt) != applicationId)
        return ContainerKind::Foreign;
    // An older schema counts as Ours, since it can be upgraded: with schemaVersion 2, a 1 or 2 is
    // Ours and a 3 is Newer.
    return qFromBigEndian<quint32>(header.constData() + versionAt) > schemaVersion ? ContainerKind::Newer
                                                                                   : ContainerKind::Ours;
}

// Opens no transaction of its own; createDatabase wraps it in one together with the first content.
void createContainer(Database& database)
{
    Connection& connection = database.connection();
    connection.execute(QString("PRAGMA application_id = %1").arg(applicationId));
    connection.execute(QString("PRAGMA user_version = %1").arg(schemaVersion));
    for (const Table* table : allTables())
        createTable(database, *table);
    connection.execute(
        "CREATE VIEW ppp AS SELECT his, namek, sdel FROM prdspka WHERE deleted = 0 ORDER BY sortkey, recno");
}

void upgradeContainer(Database& database)
{
    Connection& connection = database.connection();
    // Asked anew at each call, because another workstation may upgrade the file between the two
    // checks below. The first check spares an up-to-date container the write lock; the second,
    // under the lock, keeps the column from being added twice.
    const auto version = [&] { return connection.number("PRAGMA user_version"); };
    if (version() >= schemaVersion)
        return;
    // Whichever workstation comes first upgrades; the others find it done once they have the lock.
    Transaction upgrading(connection, Transaction::Intent::WriteAlone);
    if (version() < 2)
        connection.execute(QString("ALTER TABLE restores ADD COLUMN %1 %2")
                               .arg(quoted(restores.lastka.name), columnDefinition(restores.lastka.type)));
    // Stored in the same transaction as the new column, so the number never promises a column that
    // is not there.
    connection.execute(QString("PRAGMA user_version = %1").arg(schemaVersion));
    upgrading.commit();
}

void checkContainer(Database& database)
{
    Transaction reading(database.connection(), Transaction::Intent::Read);
    // With no record numbers no row is read, but the SELECT is still prepared, and it names every
    // field of the table.
    for (const Table* table : allTables())
        database.read(*table, {});
}

// Only dates and objects may be NULL. The defaults of the others let an append leave fields out,
// and let ALTER TABLE add such a column to a table that already has rows.
QString columnDefinition(FieldType type)
{
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return "TEXT NOT NULL DEFAULT ''";
    case FieldType::Number:
    case FieldType::Money:
    case FieldType::Logical:
        return "INTEGER NOT NULL DEFAULT 0";
    case FieldType::Date:
    case FieldType::DateTime:
        return "TEXT";
    case FieldType::General:
        break;
    }
    return "BLOB";
}

QStringList recordColumns()
{
    // AUTOINCREMENT is what keeps a record number from being given twice.
    return {"recno INTEGER PRIMARY KEY AUTOINCREMENT", "deleted " + columnDefinition(FieldType::Logical)};
}

void createIndexes(Database& database, const Table& table)
{
    for (const auto& [name, definition] : table.indexes)
        database.connection().execute("CREATE INDEX " + quoted(name) + " ON " + quoted(table.name) + ' ' +
                                      definition);
}

// Can be repeated, as a missing index is passed over; createIndexes fails on one that exists
// already.
void dropIndexes(Database& database, const Table& table)
{
    for (const Table::Index& index : table.indexes)
        database.connection().execute("DROP INDEX IF EXISTS " + quoted(index.name));
}

void rebuildOnFirstStart(Database& database)
{
    const Record flag = database.first(firststart);
    if (flag[firststart.done])
        return;
    // The flag is set in the same transaction as the work, so an interrupted first start is done
    // again at the next.
    Transaction rebuilding = database.transaction();
    database.pack(prdspka);
    database.reindex(prdspka);
    flag.write({{firststart.done, true}});
    rebuilding.commit();
}

} // namespace selvinor
