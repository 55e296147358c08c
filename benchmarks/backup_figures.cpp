// Backup and restore without their dialogs and pauses, against the sqlite3 shell.
#include "backup/backup.h"
#include "backup/restore.h"
#include "core/files.h"
#include "data/data_folder.h"
#include "figure.h"

#include <QDir>

namespace selvinor {
namespace {

constexpr int rounds = 3;

// The others hold a few records each, and the floors are spared them.
const Table* const largeTables[] = {&prdspka, &dogo, &sot};

// The tables' fields, without the columns that the program derives for itself.
QStringList csvDump()
{
    QStringList commands{".mode csv", ".headers on"};
    for (const Table* table : largeTables) {
        QStringList names;
        for (const Field* field : table->fields)
            names << quoted(field->name);
        commands << ".once " + table->name + ".csv"
                 << "SELECT " + names.join(", ") + " FROM " + table->name;
    }
    return commands;
}

void runShell(const QString& database, const QStringList& commands, const QTemporaryDir& folder)
{
    outputOf("sqlite3", QStringList{"-bail", database} + commands, folder.path());
}

} // namespace

// The floor: the shell copies the container with VACUUM INTO and dumps the large tables as CSV. Unlike ours,
// it does not wait until its files are on the disk.
Figure wholeBackup(Workstation& station)
{
    const auto ours = [&] {
        const QTemporaryDir folder;
        return timed([&] { backUp(station.database(), station.dataFolder(), folder.path()); });
    };
    const auto floor = [&] {
        const QTemporaryDir folder;
        const QStringList commands = QStringList{"VACUUM INTO 'copy.dbc'"} + csvDump();
        return timed([&] { runShell(pathIn(station.dataFolder(), containerFile), commands, folder); });
    };
    return byTurns(rounds, ours, floor);
}

// What a record that a list holds and that cannot be read costs, once for each state of the file: a check of
// the counterparty table's pages and of its indexes against it. The floor: the same check by the shell.
Figure tableCheck(Workstation& station)
{
    const QString container = pathIn(station.dataFolder(), containerFile);
    const auto ours = [&] {
        Connection connection(container, Connection::Access::ReadWrite);
        return timed([&] { connection.checkTable(prdspka.name); });
    };
    const auto floor = [&] {
        const QTemporaryDir folder;
        return timed([&] { runShell(container, {"PRAGMA integrity_check(prdspka)"}, folder); });
    };
    return byTurns(rounds, ours, floor);
}

// Both fill a new database. The floor: the shell's .import of the large tables' CSV dump, into tables of its
// own making, which have no index and no sort key.
Figure restoreFromTableFiles(Workstation& station)
{
    const QTemporaryDir source;
    runShell(pathIn(station.dataFolder(), containerFile), csvDump(), source);
    backUp(station.database(), station.dataFolder(), source.path());
    // With an earlier version's container in the place of ours, only the table files are left to read.
    const QDir backup(source.filePath("kbackup"));
    replaceFile(backup.filePath(containerFile), QByteArray(512, '\x30'));

    const auto ours = [&] {
        Workstation fresh;
        const double time = timed([&] { restore(fresh.database(), fresh.dataFolder(), backup.path()); });
        for (const Table* table : largeTables)
            expect(fresh.database().count(*table) == station.database().count(*table), "every record back");
        return time;
    };
    const auto floor = [&] {
        const QTemporaryDir fresh;
        QStringList commands;
        for (const Table* table : largeTables)
            commands << QString(".import --csv %1.csv %1").arg(table->name);
        return timed([&] { runShell(fresh.filePath("new.db"), commands, source); });
    };
    return byTurns(rounds, ours, floor);
}

} // namespace selvinor
