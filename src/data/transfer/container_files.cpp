#include "data/transfer/container_files.h"

#include "data/table_files/row_source.h"
#include "data/table_files/source_file.h"

#include <sqlite3.h>

namespace selvinor {
namespace {

void copyPages(Connection& live, Connection& copy, const Progress& progress)
{
    // Without a lock held throughout, each write of another workstation would start the copying anew.
    Transaction reading(live, Transaction::Intent::Read);
    live.number("PRAGMA schema_version");
    const std::unique_ptr<sqlite3_backup, int (*)(sqlite3_backup*)> copying(
        sqlite3_backup_init(copy.handle(), "main", live.handle(), "main"), sqlite3_backup_finish);
    int code = copying ? SQLITE_OK : SQLITE_NOMEM;
    while (code == SQLITE_OK) {
        constexpr int pagesAtOnce = 1024;
        code = sqlite3_backup_step(copying.get(), pagesAtOnce);
        const int total = sqlite3_backup_pagecount(copying.get());
        progress(total - sqlite3_backup_remaining(copying.get()), total);
    }
    if (code != SQLITE_DONE)
        copy.fail(code, true);
    reading.commit();
}

} // namespace

void copyContainer(Connection& live, const QString& path, const Progress& progress)
{
    Connection copy(path, Connection::Access::Create);
    copy.execute("PRAGMA journal_mode = OFF");
    // The wait for the disk, which may be a slow one, is put off until the others are free again: a write
    // that changes nothing then flushes the whole file.
    copy.execute("PRAGMA synchronous = OFF");
    copyPages(live, copy, progress);
    // The pages came over as they were, so the copy shows any damage of the live file without keeping the
    // other workstations waiting while it is looked for.
    copy.checkWhole(live.file());
    copy.execute("PRAGMA synchronous = FULL");
    copy.execute(QString("PRAGMA user_version = %1").arg(copy.number("PRAGMA user_version")));
}

std::unique_ptr<Connection> openStrangeContainer(const QString& path)
{
    auto connection = std::make_unique<Connection>(path, Connection::Access::ReadOnly);
    sqlite3_db_config(connection->handle(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(connection->handle(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(connection->handle(), SQLITE_LIMIT_LENGTH, largestRow);
    connection->execute("PRAGMA cell_size_check = ON");
    connection->execute("BEGIN");
    if (Statement encoding(*connection, "PRAGMA encoding"); !encoding.step() || encoding.text(0) != "UTF-8")
        throw unreadable(path, "файл поврежден, либо его кодировка неизвестна");
    return connection;
}

} // namespace selvinor
