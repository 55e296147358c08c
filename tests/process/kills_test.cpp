// A workstation is killed at a random moment of its work, and the program is started again.

#include "backup/installation.h"
#include "data/data_folder.h"
#include "harness/workstation.h"
#include "office/attachment_store.h"
#include "process/child_process.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <csignal>

using namespace selvinor;

namespace {

// A working folder, opened without the program's windows.
struct Site {
    explicit Site(const QString& folder) : pth(findDataFolder(folder)), database(openDatabase(pth)) {}

    Record counterparty() const { return database->first(prdspka); }
    // Leads out of the data folder: with pth "/t/DATABASE/" the name "archive" gives "/t/archive".
    QString beside(const QString& name) const { return QDir::cleanPath(pth + "../" + name); }

    // Declared before the database, which is opened from it: members are initialized in the order
    // of their declaration.
    QString pth;
    std::unique_ptr<Database> database;
};

void require(bool condition, const QString& otherwise)
{
    if (!condition)
        throw Failure(otherwise);
}

// Long enough to be copied in several pieces, and different for every step.
QByteArray document(int step)
{
    // Eight characters, repeated 150,000 times, make 1,200,000 bytes. Step 7 is seven blanks and a
    // 7, over and over.
    return QByteArray::number(step).rightJustified(8).repeated(150'000);
}

// Takes the step from the first eight bytes and compares the file with the whole document of that
// step, so a file cut short or mixed from two steps is caught. An empty file reads as step 0 and
// fails too, since document(0) is not empty.
int stepOf(const QString& path)
{
    const QByteArray content = readFile(path);
    const int step = content.left(8).toInt();
    require(content == document(step), "a half-written file: " + path);
    return step;
}

// Without waiting for the disk, or most kills would fall into the preparations.
void putDocument(const QString& path, int step)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly) && file.write(document(step)) > 0, "cannot write " + path);
}

// Marks two tables and two document folders with the step, so that any mixture of two steps shows.
void markAll(const Site& site, int step)
{
    // A killed process does not lose what it has already handed to the system, so this setting
    // does not spoil the test; it would matter if the machine itself went down.
    site.database->connection().execute("PRAGMA synchronous = OFF");
    site.counterparty().write({{prdspka.naim, QString::number(step)}});
    site.database->first(nast).write({{nast.svtt7, step}, {nast.kl, true}, {nast.pernap, true}});
    for (const QString& folder : {site.pth + "kdoks", site.pth + "akts"}) {
        // Emptied first, so that the "only" file of the step before does not stay and make the
        // folder a mixture.
        QDir(folder).removeRecursively();
        makeFolder(folder);
        putDocument(folder + "/always.pdf", step);
        putDocument(folder + QString("/only%1.pdf").arg(step), step);
    }
}

int markOf(const Site& site)
{
    const int step = site.counterparty()[prdspka.naim].toInt();
    require(site.database->first(nast)[nast.svtt7] == step, "tables of different steps");
    // The folders have to hold exactly these files. For step 3 that is always.pdf and only3.pdf;
    // an only2.pdf left over would fail the check as surely as a missing file.
    const Files whole{{"always.pdf", document(step)}, {QString("only%1.pdf").arg(step), document(step)}};
    for (const char* folder : {"kdoks", "akts"})
        require(filesBelow(site.pth + folder) == whole, QString("%1 does not fit the tables").arg(folder));
    return step;
}

// Work in numbered steps.
struct Work {
    const char* name;
    void (*perform)(const Site&, int step);
    int (*lastStepFound)(const Site&); // throws if it finds anything broken
};

const Work saving{"saving",
                  [](const Site& site, int step) {
                      // The card is written before its snapshot. A kill in between leaves the card
                      // at 5, say, with snapshots 1 to 4; that counts as step 4, and the next
                      // victim does step 5 again.
                      site.counterparty().write({{prdspka.inn, QString::number(step)}});
                      appendSnapshot(site.counterparty(), snapshotFields({}), {});
                  },
                  [](const Site& site) {
                      // Snapshots have to carry 1, 2, 3 and so on without a gap, so the last one
                      // read gives the number of steps done.
                      int step = 0;
                      for (const Row& snapshot : site.database->read(snapshotsOf(1), {&prdspka.inn}))
                          require(snapshot[prdspka.inn].toInt() == ++step, "a snapshot is missing");
                      require(site.counterparty()[prdspka.inn].toInt() >= step,
                              "the card is behind its history");
                      return step;
                  }};

// The extension changes at every second step: step 1 attaches a pdf, steps 2 and 3 a jpg, steps 4
// and 5 a pdf again. So a file is replaced under its own name as often as under another.
const Work attaching{
    "attaching",
    [](const Site& site, int step) {
        // By turns the file keeps its name and gets another.
        const QString source = site.beside(step / 2 % 2 ? "scan.jpg" : "scan.pdf");
        putDocument(source, step);
        AttachmentStore(site.pth).attach({site.counterparty(), prdspka.file1, "file1a1"}, source);
    },
    [](const Site& site) {
        const QDir kdoks(site.pth + "kdoks");
        // Whatever lies here goes into every backup.
        for (const QString& name : kdoks.entryList(QDir::Files | QDir::Hidden))
            require(name == "file1a1.jpg" || name == "file1a1.pdf", "litter in kdoks: " + name);
        // The name comes from the card, so this also fails if the card points to a file that is
        // gone or incomplete.
        return stepOf(kdoks.filePath(site.counterparty()[prdspka.file1]));
    }};

// A kill may also hit markAll() and leave the site itself a mixture. That does no harm, as the
// backup alone is judged, by restoring it into a separate site.
const Work backingUp{"backing up",
                     [](const Site& site, int step) {
                         markAll(site, step);
                         backUp(*site.database, site.pth, site.beside("archive"));
                     },
                     [](const Site& site) {
                         const Site elsewhere(site.beside("elsewhere"));
                         restore(*elsewhere.database, elsewhere.pth, site.beside("archive/kbackup"));
                         return markOf(elsewhere);
                     }};

const Work restoring{"restoring",
                     [](const Site& site, int step) {
                         const Site source(site.beside("source"));
                         // True at the first step only: markAll() needs a counterparty to write
                         // to, and the source stays in place for later victims.
                         if (source.database->count(prdspka) == 0)
                             appendCounterparty(*source.database, {});
                         markAll(source, step);
                         restore(*site.database, site.pth, source.pth);
                     },
                     markOf};

// The index into this array is handed to the victim, which is the same program and so finds the
// same work there.
const Work works[] = {saving, attaching, backingUp, restoring};

[[noreturn]] void workUntilKilled(const Work& work, const Site& site, int step)
{
    // Sent after the site has been opened, so that the parent's clock measures a step and not the
    // preparations.
    tellParent("ready");
    for (;; ++step) {
        work.perform(site, step);
        // Confirmed only after the work is done, so a kill between the two leaves a finished step
        // that nobody was told of.
        tellParent(QString::number(step));
    }
}

// The first step runs whole, which shows that the last kill left nothing in its way and how long a step
// takes. Returns the last step that was confirmed.
int killAtRandom(const QStringList& arguments)
{
    ChildProcess victim;
    victim.startAnotherSelf(arguments);
    victim.nextLine();
    QElapsedTimer clock;
    clock.start();
    int confirmed = victim.nextLine().toInt();
    // The kill falls anywhere within twice the time of the first step. If that took 30 ms, the
    // pause is 0 to 60,000 microseconds. The 1 keeps the bound above zero.
    QThread::usleep(QRandomGenerator::global()->bounded(2 * clock.nsecsElapsed() / 1000 + 1));
    victim.kill();
    // For a process ended by a signal Qt gives the signal's number as the exit code, so a victim
    // that crashed by itself is told apart.
    require(victim.waitForFinished(patienceMs) && victim.exitCode() == SIGKILL, "it died before the kill");
    // Steps confirmed just before the kill are still waiting in the pipe and have to count.
    while (victim.canReadLine())
        confirmed = victim.nextLine().toInt();
    return confirmed;
}

} // namespace

class KillsTest : public QObject
{
    Q_OBJECT

private slots:
    void confirmedWorkSurvivesAndNothingIsHalfDone_data()
    {
        QTest::addColumn<int>("index");
        for (int index = 0; const Work& work : works)
            QTest::newRow(work.name) << index++;
    }

    void confirmedWorkSurvivesAndNothingIsHalfDone()
    {
        QFETCH(const int, index);
        Workstation w;
        w.addCounterparty("Ромашка");
        const QString folder = w.outside({});
        const int kills = isLongRun() ? 200 : 6;
        int found = 0, inTransaction = 0, unconfirmed = 0;
        for (int kill = 0; kill < kills; ++kill) {
            // The next victim goes on after the step that was found, not the one confirmed. With 7
            // confirmed and 8 found it starts at 9, which keeps the numbers in the history
            // unbroken.
            const int confirmed =
                killAtRandom({"--work", QString::number(index), folder, QString::number(found + 1)});
            // Has to be looked up before the program starts, because opening the database rolls
            // back an unfinished transaction and takes its journal away.
            inTransaction += QFile::exists(w.dataFolder() + "dorve.dbc-journal") ? 1 : 0;

            QCOMPARE(w.start(), Application::Start::Running);
            QCOMPARE(w.gridColumn().size(), 1);
            // The program has to let go of the database first: the sqlite3 shell does not wait for
            // a lock but fails.
            QVERIFY(w.application().close());
            QCOMPARE(askSqliteShell(w.dataFolder(), "PRAGMA integrity_check"), "ok");
            found = works[index].lastStepFound(Site(folder));
            // One step more than confirmed is right if the kill came between the end of the work
            // and its message. Fewer would mean lost work.
            QVERIFY2(
                found == confirmed || found == confirmed + 1,
                qPrintable(QString("step %1 was confirmed, step %2 is found").arg(confirmed).arg(found)));
            unconfirmed += found - confirmed;
        }
        qInfo("%d kills in %d steps: %d left a journal, %d came between a step and its confirmation", kills,
              found, inTransaction, unconfirmed);
    }

    void nextAttachClearsAbandonedDraftsButNotOneInUse()
    {
        Workstation w;
        w.addCounterparty("Ромашка");
        const QDir kdoks(w.dataFolder() + "kdoks");
        putFiles(kdoks.path(),
                 {{".attach-old/a.jpg", "half"}, {".attach-new/a.jpg", "half"}, {"own/a.jpg", "whole"}});
        // Two conditions are told apart here: .attach-old is a draft and two days old, .attach-new
        // is a draft but fresh, and own is old but no draft. Only the first may go.
        for (const char* aged : {".attach-old", "own"})
            std::filesystem::last_write_time(kdoks.filesystemPath() / aged,
                                             std::chrono::file_clock::now() - std::chrono::days(2));
        // Step 1 attaches a pdf, hence the file1a1.pdf below.
        attaching.perform(Site(w.outside({})), 1);
        QCOMPARE(filesBelow(kdoks.path()).keys(),
                 QStringList({".attach-new/a.jpg", "file1a1.pdf", "own/a.jpg"}));
    }
};

int main(int argc, char** argv)
{
    // The victim's command line, such as "--work 1 FOLDER 9": the index of the work, the working
    // folder and the first step. This branch does not return, since the work goes on until the
    // kill.
    if (argc == 5 && argv[1] == std::string_view("--work")) {
        const QCoreApplication application(argc, argv);
        workUntilKilled(works[std::stoi(argv[2])], Site(argv[3]), std::stoi(argv[4]));
    }
    const QApplication application(argc, argv);
    KillsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "kills_test.moc"
