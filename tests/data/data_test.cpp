/*
 * Checks the data folder and its database: creation, refusal of a spoiled container, the schema
 * upgrade, numbering and signing in. start() finds or creates the data folder under a given one
 * and opens the database there, so calling it again on the same folder stands for the next start
 * of the program. The executable also has a second role: with --draw and a folder it only appends
 * counterparties, and the last test launches six such copies of itself side by side.
 */
#include "core/files.h"
#include "data/container.h"
#include "data/counterparties.h"
#include "data/data_folder.h"
#include "data/items.h"
#include "data/users.h"

#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace selvinor;

namespace {

// Shared by the child processes and by the parent that checks their total: 6 × 25 = 150 numbers.
constexpr int drawsPerProcess = 25;

std::unique_ptr<Database> start(const QString& workingFolder)
{
    return openDatabase(findDataFolder(workingFolder));
}

// Maps each path to its bytes, and a folder to an empty array. Two such maps are equal only if no
// entry was added, removed or changed in between.
QMap<QString, QByteArray> contentOf(const QString& folder)
{
    QMap<QString, QByteArray> content;
    for (QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
         entries.hasNext();) {
        const QString path = entries.next();
        content[path] = entries.fileInfo().isDir() ? QByteArray() : readFile(path);
    }
    return content;
}

} // namespace

class DataTest : public QObject
{
    Q_OBJECT

private slots:
    void freshFolderGetsACompleteDatabase()
    {
        const QTemporaryDir folder;
        const QString pth = findDataFolder(folder.path());
        // The separator at the end is part of the result that callers rely on: file names are
        // appended to pth as they are.
        QCOMPARE(pth, QDir::toNativeSeparators(folder.path() + "/DATABASE/"));
        const auto database = openDatabase(pth);
        for (const char* name :
             {"dorve.dbc", "dorve.dct", "dorve.dcx", "kdoks", "shvx0.dot", "shabl/shvx0.dot"})
            QVERIFY2(QFileInfo::exists(pth + name), name);
        QCOMPARE(database->count(prdspvl), 3);
        QCOMPARE((*findUser(*database, "администратор"))[login.level], "1");
        QVERIFY(database->first(nast)[nast.kl1]);
#ifdef Q_OS_LINUX
        QVERIFY2(database->first(nast)[nast.kl9], "no MS Office here: the choice is OpenOffice.org");
#endif
        // Given the data folder itself, it must return that folder and not nest another DATABASE
        // inside.
        QCOMPARE(findDataFolder(pth), pth);
    }

    void refusesWhatIsNotOursAndTouchesNothing()
    {
        using Spoil = std::function<void(const QString& container)>;
        // Each pair damages a good container in one way and names words that the refusal has to
        // contain. The databases opened here are temporaries that close at the end of their
        // statement, before the folder is recorded.
        const std::pair<Spoil, QString> cases[] = {
            {[](const QString& path) { replaceFile(path, QByteArray(600, '\0').prepend('\x30')); },
             "предыдущей версии программы"},
            {[](const QString& path) { replaceFile(path, ""); }, "поврежден"},
            {[](const QString& path) { replaceFile(path, readFile(path).left(20000)); }, "поврежден"},
            {[](const QString& path) { Database(path).connection().execute("PRAGMA application_id = 7"); },
             "другой программе"},
            {[](const QString& path) { Database(path).connection().execute("PRAGMA user_version = 99"); },
             "более новой"},
            {[](const QString& path) { Database(path).connection().execute("ALTER TABLE sot DROP fam"); },
             "устроена не так"},
            {[](const QString& path) { QFile::remove(path); }, "файла dorve.dbc в ней нет"},
        };
        for (const auto& [spoil, words] : cases) {
            const QTemporaryDir folder;
            start(folder.path());
            spoil(folder.filePath("DATABASE/dorve.dbc"));
            // Taken after the damage and before the second start, so the comparison below covers
            // only what the refused start did. With the container deleted, it also shows that no
            // new one was put in its place.
            const auto before = contentOf(folder.path());
            // Stays empty if the start succeeds, and the test then fails, because none of the
            // expected words is empty.
            QString message;
            try {
                start(folder.path());
            } catch (const Failure& failure) {
                message = failure.message();
            }
            QVERIFY2(message.contains(words), qPrintable(words + " / " + message));
            QVERIFY(contentOf(folder.path()) == before);
        }
    }

    void anEarlierSchemaIsUpgradedAndKeepsItsData()
    {
        const QTemporaryDir folder;
        const QString container = folder.filePath("DATABASE/dorve.dbc");
        // The Database returned by start() is a temporary, closed again before the container is
        // taken back to the earlier schema.
        start(folder.path())->append(prdspka, {{prdspka.namek, "Альфа"}});
        {
            // Makes a version 1 container out of a current one by dropping the column that version
            // 2 has and setting the version back. The block closes it before the start that
            // upgrades it.
            Database earlier(container);
            earlier.append(restores, {{restores.mark, "готово"}});
            earlier.connection().execute("ALTER TABLE restores DROP COLUMN lastka");
            earlier.connection().execute("PRAGMA user_version = 1");
        }
        const auto database = start(folder.path());
        QCOMPARE(database->connection().number("PRAGMA user_version"), 2);
        QCOMPARE(database->first(restores)[restores.lastka], 0);
        QCOMPARE(database->first(prdspka)[prdspka.namek], "Альфа");
        // Once is enough: the next start finds it done.
        database->append(restores, {{restores.lastka, 7}});
        QCOMPARE(start(folder.path())->count(restores), 2);
    }

    void recordNumbersOutliveAPack()
    {
        const QTemporaryDir folder;
        const auto database = start(folder.path());
        const Record kept = appendCounterparty(*database, {});
        const Record gone = appendCounterparty(*database, {});
        gone.remove();
        rebuildOnFirstStart(*database);
        // Plain SQL also counts rows that are only marked as deleted, so 1 shows that the removed
        // row has really left the table.
        QCOMPARE(database->connection().number("SELECT count(*) FROM prdspka"), 1);

        const Record later = appendCounterparty(*database, {});
        // The removed record had number 2, and the next one gets 3. Were 2 given out again, the
        // old Record would write into a stranger's row where it now throws RecordGone.
        QVERIFY(later.number() > gone.number());
        QCOMPARE(kept[prdspka.npor], 1);
        QCOMPARE(later[prdspka.npor], 3);
        QVERIFY_THROWS_EXCEPTION(RecordGone, gone.write({{prdspka.namek, "чужое"}}));

        // The second rebuild finds its work already done: the removed record stays in the table,
        // which makes 2 rows, and ppp still has its single row.
        later.remove();
        rebuildOnFirstStart(*database);
        QCOMPARE(database->connection().number("SELECT count(*) FROM prdspka"), 2);
        QCOMPARE(database->connection().number("SELECT count(*) FROM ppp"), 1);
    }

    void itemNumbersFollowTheLastRow()
    {
        const QTemporaryDir folder;
        const auto database = start(folder.path());
        const auto first = Owner::of(*database, appendCounterparty(*database, {}).number());
        const auto other = Owner::of(*database, appendCounterparty(*database, {}).number());
        const auto add = [&](const Owner& owner) { return appendRegisterItem(*database, ustav, owner); };
        // Numbers run per owner and continue from the last row present. The first owner gets 1 and
        // 2, the other starts at 1, and the 3 that is removed at once is given out again.
        add(*first);
        const Record second = add(*first);
        QCOMPARE(add(*other)[ustav.dopn], 1);
        add(*first).remove();
        const Record third = add(*first);
        QCOMPARE(third[ustav.nf], "3");
        // Leaves rows 1 and 3, the latter showing 99 in nf. The next dopn is 4, so it follows
        // neither the number of rows, which would give 3, nor the text in nf.
        second.remove();
        third.write({{ustav.nf, "99"}});
        QCOMPARE(add(*first)[ustav.dopn], 4);
    }

    void passwordsReachTheStoredFormAtLogin()
    {
        const QTemporaryDir folder;
        const auto database = start(folder.path());
        const Record user = database->append(
            login, {{login.userid, " Пётр Ильич"}, {login.password, "Тайна 1"}, {login.level, " 2"}});
        GlobalState state;
        // The first pass starts from the plain password, and its successful sign-in replaces that
        // with the stored form, which the second pass expects. The refused attempts come first in
        // each pass, so they are tried against both forms. Case and outer spaces do not matter in
        // the name; in the password only the outer spaces are ignored.
        for (const bool stored : {false, true}) {
            QCOMPARE(isStoredPasswordForm(user[login.password]), stored);
            QVERIFY(!signIn(*database, state, "Пётр", "Тайна 1"));
            QVERIFY(!signIn(*database, state, "Пётр Ильич", "тайна 1"));
            QVERIFY(signIn(*database, state, "пётр ильич ", " Тайна 1 "));
        }
        // The stored text must not serve as a password itself.
        QVERIFY(!signIn(*database, state, "Пётр Ильич", user[login.password]));
        QCOMPARE(state.usid, "ПЁТР ИЛЬИЧ");
        QCOMPARE(state.lev, "2");
        // Two entries for seven attempts: only the sign-ins that succeeded are logged.
        QCOMPARE(database->count(syslog), 2);

        // With one parameter of the stored text altered, even the right password must be refused.
        user.write({{login.password, user[login.password].replace(",t=2,", ",t=999999999,")}});
        QVERIFY(!signIn(*database, state, "Пётр Ильич", "Тайна 1"));
    }

    // The folder starts empty, so the processes also race to create the database.
    void processesNeverDrawTheSameNumber()
    {
        const QTemporaryDir folder;
        std::array<QProcess, 6> workstations;
        // All of them are started before the first is waited for; otherwise they would run one
        // after another and never compete.
        for (QProcess& workstation : workstations)
            workstation.start(QCoreApplication::applicationFilePath(), {"--draw", folder.path()});
        for (QProcess& workstation : workstations) {
            QVERIFY(workstation.waitForFinished(-1));
            QVERIFY2(workstation.exitStatus() == QProcess::NormalExit && workstation.exitCode() == 0,
                     workstation.readAllStandardError());
        }
        // A set drops duplicates, so it reaches the full total only if no number was drawn twice.
        std::set<qint64> numbers;
        for (const Row& row : start(folder.path())->read(prdspka))
            numbers.insert(row[prdspka.npor]);
        QCOMPARE(numbers.size(), workstations.size() * drawsPerProcess);
    }
};

// Written out by hand because the child processes run this same executable. With --draw it has to
// return before the tests, or each child would launch six more. Without arguments value(1) is an
// empty string and the tests run.
int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == "--draw") {
        const auto database = start(arguments.value(2));
        for (int i = 0; i < drawsPerProcess; ++i)
            appendCounterparty(*database, {});
        return 0;
    }
    DataTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "data_test.moc"
