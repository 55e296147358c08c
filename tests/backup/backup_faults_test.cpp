/*
 * Breaks off backups and restores at awkward moments and checks that the data and the previous
 * backup come through whole. Two helpers cause the trouble: one kills a forked child at a chosen
 * report of progress, the other limits the size that a file may reach. The kill tests move the
 * moment one report further each round until the work ends by itself. Results are compared as
 * whole states or file lists, so a half-finished mixture shows up as neither the old nor the new.
 */
#include "backup/installation.h"
#include "backup/restore_source.h"
#include "data/counterparties.h"

#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace selvinor;

namespace {

// Runs the work in a process that is killed at its nth report of progress, then starts the program anew.
// False if the work ended before that.
bool killedAt(int nth, Installation& here, const std::function<void(const Progress&)>& work)
{
    // A database connection must not be carried across a fork, so it is closed here, and the child
    // and the parent each open their own.
    here.database.reset();
    const pid_t child = fork();
    if (child == 0) {
        here.start();
        work([&](qint64, qint64) {
            // The child counts down its own copy of nth. SIGKILL lets no destructor or handler
            // run, which is what makes it like a power cut.
            if (--nth == 0)
                raise(SIGKILL);
        });
        // Leaves without the parent's exit handlers; the child must never return into the test
        // runner.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    here.start();
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// As on a disk that fills up, every write beyond that size fails; the system says that the file is too large.
QString failureWithRoomFor(rlim_t size, const std::function<void()>& work)
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // The guard copies the limit before it is lowered, so the former value comes back even if the
    // work throws.
    const auto lift = qScopeGuard([limit] { setrlimit(RLIMIT_FSIZE, &limit); });
    // By default this signal ends the process. When it is ignored, the write fails with an error
    // that the program can report.
    signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit changes, since an ordinary process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = size;
    setrlimit(RLIMIT_FSIZE, &limit);
    return failureOf(work);
}

// The name both.pdf occurs in either version with different contents, while the file named after
// the version occurs in one only. A restore from "new" over "old" thus has to replace, add and
// remove.
void fill(Installation& here, const QByteArray& version)
{
    here.database->append(dogo, {{dogo.sdog, QString(version)}});
    putFiles(
        here.pth,
        {{"kdoks/both.pdf", version}, {"kdoks/" + version + ".pdf", version}, {"akts/both.doc", version}});
}

} // namespace

class BackupFaultsTest : public QObject
{
    Q_OBJECT

private slots:
    // Each round starts from a fresh old installation and kills the restore one report later than
    // the round before. The state after the restart must be wholly old or wholly new.
    void killedRestoreLeavesTheOldStateOrTheNew()
    {
        Installation original;
        fill(original, "new");
        const QString source =
            original.source({{"dogo.dbf", tableFile({{"NNN", 'N', 1}, {"SDOG", 'C', 3}}, {{"", "new"}})}});
        for (const char* folder : {"/kdoks", "/akts"})
            putFiles(source + folder, filesBelow(original.pth + folder));

        QStringList outcomes;
        for (bool killed = true; killed;) {
            Installation here;
            fill(here, "old");
            const QStringList before = here.state();
            killed = killedAt(int(outcomes.size()) + 1, here,
                              [&](const Progress& progress) { here.restoreFrom(source, progress); });
            outcomes << (here.state() == before ? "old" : here.state() == original.state() ? "new" : "mixed");
        }
        // At least ten kills must leave the old state, and exactly two rounds the new one: the
        // last kill and the round that ran to its end. One "mixed" breaks the pattern.
        QVERIFY2(outcomes.join(' ').contains(QRegularExpression("^(old ){10,}new new$")),
                 qPrintable(outcomes.join(' ')));
    }

    // The transaction is dropped after the documents were swapped, so settling has to undo the
    // swap. A file that was replaced later is the user's own and must not give way to "old".
    void undoneRestoreSparesWhatWasAttachedSince()
    {
        Installation here;
        const QString scan = here.pth + "kdoks/file1a1.jpg";
        replaceFile(scan, "old");
        {
            const Transaction neverCommitted = here.database->transaction();
            swapDocuments(*here.database, here.pth,
                          {{.folder = "kdoks", .incoming = {{"file1a1.jpg", here.pth + "shvx0.dot"}}}},
                          noProgress);
        }
        replaceFile(scan, "attached since");
        // The time is set a minute ahead so that the file is clearly later than the swap, even
        // where both fall into the same tick. Append mode opens it without emptying it.
        QFile file(scan);
        QVERIFY(file.open(QIODevice::Append) &&
                file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFile::FileModificationTime));
        file.close();

        settleDocuments(*here.database, here.pth);
        QCOMPARE(readFile(scan), "attached since");
    }

    // After each kill the folder must hold a backup that can be restored: the one before or the
    // new one.
    void killedBackupLeavesACompleteOne()
    {
        Installation here;
        Installation there;
        here.database->connection().execute("DELETE FROM spspopur"); // every row is a moment to try
        QStringList kept = here.state();
        const QString kbackup = here.backUp();
        putFiles(kbackup, {{"doks/notes.txt", "mine"}});

        bool killed = true;
        for (int nth = 1; killed; ++nth) {
            // A row and a document change with every round, so each backup can be told from the
            // last and a mixture of the two matches neither.
            here.database->first(nast).write({{nast.svtt7, nth}});
            putFiles(here.pth, {{"kdoks/a.pdf", QByteArray::number(nth)}});
            killed = killedAt(nth, here, [&](const Progress& progress) { here.backUp(progress); });
            QVERIFY(holdsData(kbackup));
            there.restoreFrom(kbackup);
            // If the backup is no longer the kept one, it must equal the present data, which then
            // becomes the kept state for the next round.
            if (there.state() != kept)
                QCOMPARE(there.state(), kept = here.state());
        }
        QCOMPARE(kept, here.state());
        QCOMPARE(readFile(kbackup + "/doks/notes.txt"), "mine");
        // Nothing temporary may remain beside the backup.
        QCOMPARE(QDir(kbackup + "/..").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), {"kbackup"});
    }

    // The reason that the system gave, and never one guessed from the free room.
    void unwritableFolderIsToldByItsReason()
    {
        Installation here;
        const QString file = here.root.filePath("file");
        replaceFile(file, "");
        const QString fileInTheWay = "на месте папки находится файл " + file +
                                     ". Переименуйте или удалите этот файл либо укажите другую папку";
        // The kernel's own file systems refuse new folders even to root, each with its own reason.
        // The last name has 300 letters, beyond the usual limit of 255 for one name.
        const std::pair<QString, QString> cases[] = {
            {"/proc/selvinor", "папка не найдена"},
            {"/sys/selvinor", "нет права записи"},
            {file, fileInTheWay},
            {file + "/below", fileInTheWay},
            {file + "/below/further", fileInTheWay},
            {here.root.filePath(QString(300, 'a')), "слишком длинное имя файла или путь"},
        };
        for (const auto& [folder, cause] : cases) {
            const QString said = failureOf([&] { backUp(*here.database, here.pth, folder, noProgress); });
            QVERIFY2(said.startsWith("Не удалось создать папку " + folder) &&
                         said.endsWith(": " + cause + '.'),
                     qPrintable(said));
        }
    }

    void fullDiskLosesNothing()
    {
        // The large document has 1,048,577 bytes, one more than the wider limit. The tables then
        // fit and the document fails by name, while at 20,000 bytes the work fails earlier.
        constexpr rlim_t roomForTablesOnly = 1 << 20, roomForNothing = 20'000;
        const Files large{{"kdoks/large.pdf", QByteArray(roomForTablesOnly + 1, 'x')}};
        Installation here;
        fill(here, "old");
        const QString kbackup = here.backUp();
        // The list is taken from the parent folder, so that leftovers beside kbackup would count
        // as a difference.
        const Files backedUp = filesBelow(kbackup + "/..");
        const QString source = here.source(filesBelow(sampleFolder()));
        putFiles(source, large);
        putFiles(here.pth, large);
        const QStringList before = here.state();

        // The system tells a write past the limit as one past the largest file that the disk allows.
        for (const auto& [room, cause] : {std::pair(roomForNothing, "файл больше, чем позволяет диск"),
                                          {roomForTablesOnly, "large.pdf"}}) {
            const QString backingUp = failureWithRoomFor(room, [&] { here.backUp(); });
            QVERIFY2(backingUp.contains(cause), qPrintable(backingUp));
            QVERIFY(filesBelow(kbackup + "/..") == backedUp);
            const QString restoring = failureWithRoomFor(room, [&] { here.restoreFrom(source); });
            QVERIFY2(restoring.contains(cause), qPrintable(restoring));
            QVERIFY(here.state() == before);
        }
    }
};

QTEST_GUILESS_MAIN(BackupFaultsTest)
#include "backup_faults_test.moc"
