/*
 * Checks what a backup holds and what a restore makes of it, working on whole installations
 * without any screen. Most tests fill a data folder, back it up, change something and compare
 * states or file lists. The table files are also read by a Python library, so that an error shared
 * by the program's writer and reader cannot hide. Other tests have a colleague write, back up or
 * restore at the same time, or put the data folder, links and pipes where they must be refused.
 */
#include "backup/installation.h"
#include "data/counterparties.h"
#include "data/data_folder.h"
#include "fixtures/linux_tool.h"

#include <QTest>

#include <future>

#include <sys/stat.h>

using namespace selvinor;

namespace {

// Reads every table file of the backup with an independent reader, then prints the expression.
QString askDbfread(const QString& kbackup, const QString& expression)
{
    // Tables are keyed by their path without the four characters of ".dbf", such as "kbase/ustav".
    // With load=True every record is read at once, so a broken row fails whatever the question.
    // The star prints the parts of the answer with blanks between them.
    const QString script = R"(
import dbfread, pathlib, sys
root = pathlib.Path(sys.argv[1])
tables = {str(path.relative_to(root))[:-4]: dbfread.DBF(str(path), load=True) for path in root.rglob('*.dbf')}
def field(table, name):
    return next(f'{f.type}{f.length}.{f.decimal_count}' for f in tables[table].fields if f.name == name)
def last(table, name):
    return tables[table].records[-1][name]
print(*eval(sys.argv[2]))
)";
    return outputOfLinuxTool("/usr/bin/python3", {"-c", script, linuxPath(kbackup), expression}).trimmed();
}

// Builds on the sample data and adds values at the limits: letters outside the Cyrillic code page,
// 255 letters where a character field holds 254, exactly 254, and bytes that include a zero.
void fillWithAwkwardValues(Installation& here)
{
    here.restoreFrom(sampleFolder());
    here.database->append(prdspka, {{prdspka.namek, "Ёж № 1 «Müller» 株😀"},
                                    {prdspka.naim, QString(255, u'я')},
                                    {prdspka.ua, QString(254, u'ю')},
                                    {prdspka.spotz, QByteArray("\0\xFF object ", 10)}});
    here.database->append(dogo, {{dogo.summm, -5}, {dogo.ddt, QDate(2024, 2, 29)}});
    // A row that is added and removed leaves a gap in the numbering, which a backup has to cope
    // with.
    here.database->append(dogo).remove();
}

} // namespace

class BackupTest : public QObject
{
    Q_OBJECT

private slots:
    // Rows are deleted and added, a number is drawn, and documents are changed, added and removed.
    // All of it must be undone, and the backup itself must stay as it was.
    void restoringGivesBackTheSameRowsAndFiles()
    {
        Installation here;
        fillWithAwkwardValues(here);
        putFiles(here.pth, {{"kdoks/Договор.odt", "text"}, {"akts/a.XLSX", "sheet"}});
        here.database->first(arput).write({{arput.put, "before"}});
        // The one expected difference: the stored backup path belongs to the installation, so the
        // later "after" survives the restore.
        const QStringList before = here.state().replaceInStrings("arput: 0|before", "arput: 0|after");
        const QString kbackup = here.backUp();

        for (const char* table : {"prdspka", "dogo", "ustav", "login", "tovar", "prdofis"})
            here.database->connection().execute(QString("DELETE FROM ") + table);
        here.database->append(proch);
        here.database->drawNumber(lastn13);
        here.database->first(arput).write({{arput.put, "after"}});
        putFiles(here.pth, {{"kdoks/Договор.odt", "changed"}, {"akts/b.pdf", "added"}});
        QFile::remove(here.pth + "kdoks/dog1s1.rtf");

        const Files untouched = filesBelow(kbackup);
        here.restoreFrom(kbackup);
        QCOMPARE(here.state(), before);
        QVERIFY(filesBelow(kbackup) == untouched);
    }

    void anIndependentReaderReadsEveryTableFile()
    {
        Installation here;
        fillWithAwkwardValues(here);
        const QString kbackup = here.backUp();
        // The 255 letters of NAIM do not fit a character field, so it becomes a memo, while UA
        // with 254 stays C254. The amount -5 reads as -0.05, since it is stored in hundredths.
        // Letters without a place in the code page turn into question marks, one for each.
        const std::pair<QString, QString> answers[] = {
            {"sorted(tables)",
             "dogo kbase/balans kbase/for2 kbase/licens kbase/proch kbase/uchdog kbase/ustav lastn11 lnn27 login"
             " nast prdofis prdspka prdspvl preddog sot spbank spspopur syslog tovar"},
            {"field('prdspka', 'INN'), field('prdspka', 'UA'), field('prdspka', 'NAIM'), field('dogo', 'SUMMM')",
             "C12.0 C254.0 M4.0 N10.2"},
            {"last('prdspka', 'NAMEK'), last('prdspka', 'NAIM') == 'я' * 255, bytes(last('prdspka', 'SPOTZ'))",
             R"(Ёж № 1 «M?ller» ?? True b'\x00\xff object ')"},
            {"len(tables['dogo']), last('dogo', 'SUMMM'), last('dogo', 'DDT'), last('syslog', 'DTIME')",
             "4 -0.05 2024-02-29 2012-05-14 09:00:07"},
            {"last('tovar', 'VES'), last('preddog', 'PRIM'), last('nast', 'KL'), last('nast', 'KL1')",
             "2.5 заметка True False"},
        };
        for (const auto& [question, answer] : answers)
            QCOMPARE(askDbfread(kbackup, question), answer);
    }

    void tableFilesAloneRestoreAllButForeignLetters()
    {
        Installation here;
        fillWithAwkwardValues(here);
        const QString kbackup = here.backUp();
        replaceFile(kbackup + "/dorve.dbc", "");
        Installation there;
        there.restoreFrom(kbackup);
        QCOMPARE(
            there.state(),
            here.state().replaceInStrings("ü", "?").replaceInStrings("Ü", "?").replaceInStrings("株😀", "??"));
    }

    // A new backup removes its own leftovers but spares what someone else put there. Which is
    // which depends on the kind of file and its folder: a stray table at the top goes, one in a
    // folder of the user's own stays.
    void newBackupReplacesOnlyWhatIsItsOwn()
    {
        Installation here;
        // The last two never reach the backup: one lies in a subfolder, and the other is a
        // document in photos.
        putFiles(here.pth, {{"kdoks/removed.pdf", "1"},
                            {"kdoks/a.rtf", "1"},
                            {"kdoks/sub/a.pdf", "1"},
                            {"photos/a.doc", "1"}});
        const QString kbackup = here.backUp();
        const Files foreign{
            {"readme.txt", "x"}, {"kdoks/notes.txt", "x"}, {"kdoks/mine/a.pdf", "x"}, {"mine/a.dbf", "x"}};
        putFiles(kbackup, foreign);
        putFiles(kbackup, {{"STRAY.DBF", "x"}, {"kbase/ustav.cdx", "x"}});
        QFile::remove(here.pth + "kdoks/removed.pdf");
        QFile::remove(here.pth + "kdoks/a.rtf");
        // Only the case of the name changes. On a disk that tells the two apart, the old a.rtf
        // would stay beside the new file unless it is removed.
        putFiles(here.pth, {{"kdoks/A.RTF", "2"}});

        const Files files = filesBelow(here.backUp());
        for (const QString& name : foreign.keys())
            QCOMPARE(files[name], "x");
        QCOMPARE(files["kdoks/A.RTF"], "2");
        for (const char* name : {"kdoks/removed.pdf", "kdoks/a.rtf", "kdoks/sub/a.pdf", "photos/a.doc",
                                 "STRAY.DBF", "kbase/ustav.cdx"})
            QVERIFY2(!files.contains(name), name);
        // The photos folder is created even though its only file was not taken.
        QCOMPARE(QDir(kbackup).entryList(QDir::Dirs | QDir::NoDotAndDotDot).join(' '),
                 "akts doks kbase kdoks mine photos shabl uchdok");
        QCOMPARE(QDir(kbackup + "/..").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), {"kbackup"});
    }

    // Another connection keeps adding counterparties during the backup. The rows in the container,
    // the rows in the table file and the last number drawn must all agree, which they do only if
    // everything was read at one moment.
    void backupIsOfOneMomentWhileOthersWrite()
    {
        Installation here;
        std::atomic<bool> stop = false;
        std::atomic<int> added = 0;
        auto colleague = std::async(std::launch::async, [&] {
            for (Database database(here.pth + "dorve.dbc"); !stop; ++added) {
                appendCounterparty(database, {});
                std::this_thread::yield();
            }
        });
        // The future waits for its thread when it is destroyed. The guard is declared later and so
        // runs first; without it, a check that fails early would leave the test waiting for ever.
        const auto stopping = qScopeGuard([&] { stop = true; });
        // The backup starts only once the colleague has really written, or the test could pass
        // without any overlap.
        QTRY_VERIFY(added > 0);
        const QString kbackup = here.backUp();
        stop = true;
        // Besides waiting, this passes on an exception from the colleague's thread.
        colleague.get();

        const qint64 rows = Database(kbackup + "/dorve.dbc").count(prdspka);
        QCOMPARE(askDbfread(kbackup, "len(tables['prdspka']), last('lastn11', 'PN')"),
                 QString("%1 %1").arg(rows));
    }

    // The second attempt is made from within the first one's report of progress, so the two surely
    // overlap. The first must still end in a backup that can be restored.
    void secondBackupIntoTheSameFolderIsRefusedMeanwhile()
    {
        Installation here;
        QString refusal;
        const QString kbackup = here.backUp([&](qint64, qint64) {
            if (refusal.isEmpty())
                refusal = failureOf([&] { here.backUp(); });
        });
        QVERIFY(refusal.contains("другое рабочее место"));
        here.restoreFrom(kbackup);
    }

    // Tables from before the restore and documents from after it would make a mixed backup, so it
    // has to fail and leave the earlier one unchanged.
    void restoreElsewhereMeanwhileFailsTheBackup()
    {
        Installation here;
        putFiles(here.pth, {{"kdoks/a.pdf", "1"}, {"kdoks/b.pdf", "2"}});
        const QString kbackup = here.backUp();
        const Files before = filesBelow(kbackup);

        Database other(here.pth + "dorve.dbc");
        const auto amongTheDocuments = [&](qint64 done, qint64 total) {
            // With two documents in the folder, a total of 2 marks the stage at which they are
            // copied, and the restore strikes after the first.
            if (done == 1 && total == 2)
                restore(other, here.pth, sampleFolder());
        };
        QVERIFY(failureOf([&] { here.backUp(amongTheDocuments); }).contains("восстановило данные"));
        QCOMPARE(filesBelow(kbackup), before);
    }

    // The data folder lies inside the very kbackup that a backup into "archive" would replace. As
    // a source it is refused under its plain path and also under one that leads back to it through
    // "..".
    void dataFolderIsNeitherReplacedNorRestoredFrom()
    {
        Installation here;
        const QString inside = here.root.filePath("archive/kbackup/Мои данные");
        const QString pth = findDataFolder(inside);
        QVERIFY(failureOf([&] {
                    backUp(*openDatabase(pth), pth, here.root.filePath("archive"), noProgress);
                }).contains("рабочая база"));
        for (const QString& source : {here.pth, here.pth + "kdoks/.."})
            QVERIFY(failureOf([&] { here.restoreFrom(source); }).contains("рабочая база"));
    }

#ifdef Q_OS_LINUX
    // The documents lie on another disk behind a link, and the disk disappears. Taking the missing
    // folder for an empty one would delete the scan from the backup, so the backup must fail and
    // name the folder.
    void documentsOutOfReachDoNotCostThePreviousBackup()
    {
        Installation here;
        const QString disk = here.root.filePath("disk");
        putFiles(disk, {{"file1a1.JPG", "scan"}});
        // Removing kdoks works only while it is empty, and the link can take its name only after
        // that.
        QVERIFY(QDir().rmdir(here.pth + "kdoks") && QFile::link(disk, here.pth + "kdoks"));
        const QString kbackup = here.backUp();

        QVERIFY(QDir().rename(disk, disk + "-unplugged"));
        QVERIFY(failureOf([&] { here.backUp(); }).contains("kdoks"));
        QCOMPARE(filesBelow(kbackup)["kdoks/file1a1.JPG"], "scan");
    }

    // The link is written in capitals, so the refusal must hold whatever the case of the name and
    // whatever path leads to the data folder.
    void dataFolderIsRefusedBehindALink()
    {
        Installation here;
        here.restoreFrom(sampleFolder());
        const QStringList before = here.state();
        makeFolder(here.root.filePath("archive"));
        QVERIFY(QFile::link(here.pth, here.root.filePath("archive/KBACKUP")));
        QVERIFY(failureOf([&] { here.backUp(); }).contains("рабочая база"));
        QVERIFY(failureOf([&] {
                    here.restoreFrom(here.root.filePath("archive/KBACKUP"));
                }).contains("рабочая база"));
        QCOMPARE(here.state(), before);
    }

    void linksAndPipesInASourceAreRefused()
    {
        Installation here;
        const QStringList before = here.state();
        // The links stand for a table, its memo file, a folder of tables, a folder of documents
        // and a single document. Each source is built anew, so that only one link can be the
        // cause.
        const std::pair<QString, QString> links[] = {{"dogo.dbf", "dogo.dbf"},
                                                     {"sot.fpt", "sot.fpt"},
                                                     {"kbase", "kbase"},
                                                     {"akts", "kdoks"},
                                                     {"kdoks/a.rtf", "kdoks/dog1s1.rtf"}};
        for (const auto& [name, target] : links) {
            const QString source =
                here.source({{"kdoks/b.rtf", ""},
                             {"sot.dbf", tableFile({{"IDD", 'N', 3}, {"FAM", 'M', 4}}, {})},
                             {"sot.fpt", memoFile({})}});
            // Only some of these names exist in the source; the one that does must make room,
            // since a link does not replace a file.
            QFile::remove(source + '/' + name);
            QVERIFY(QFile::link(sampleFolder() + '/' + target, source + '/' + name));
            QVERIFY(failureOf([&] { here.restoreFrom(source); }).contains(name + ": это ссылка"));
        }
        const QString source = here.source({});
        // Opening a pipe for reading waits until someone writes to it, so a restore that opened it
        // unchecked would hang.
        QCOMPARE(mkfifo(qPrintable(source + "/dogo.dbf"), 0600), 0);
        QVERIFY(failureOf([&] { here.restoreFrom(source); }).contains("не обычный файл"));
        // None of the refusals may have touched the data.
        QCOMPARE(here.state(), before);
    }
#endif
};

QTEST_GUILESS_MAIN(BackupTest)
#include "backup_test.moc"
