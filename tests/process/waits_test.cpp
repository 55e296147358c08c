// A command that waits for another workstation does, once the wait is over, all that it would have done
// without waiting; and what the user does meanwhile comes after it, as if nothing had waited.

#include "harness/workstation.h"
#include "process/child_process.h"

using namespace selvinor;

namespace {

// Another program that holds the database in one of the ways that make a workstation wait.
class LockHolder
{
public:
    LockHolder(const QString& dataFolder, const QString& hold)
    {
        m_shell.start("sqlite3", {"-init", "/dev/null", "-batch", dataFolder + "dorve.dbc"});
        m_shell.write((hold + " SELECT 'held';\n").toUtf8());
        while (m_shell.nextLine() != "held") {
        }
    }

    void letGo()
    {
        m_shell.write("COMMIT;\n.quit\n");
        m_shell.remainingLines();
    }

private:
    ChildProcess m_shell;
};

const QStringList everyHold{
    "BEGIN EXCLUSIVE;", "BEGIN IMMEDIATE;",
    "BEGIN; SELECT count(*) FROM prdspka;", // a long read
};

} // namespace

class WaitsTest : public QObject
{
    Q_OBJECT

private slots:
    // The wait starts as the press takes the focus from the box, and the release comes while it lasts.
    void saveThatWaitedAddsTheSnapshotAndReturns()
    {
        for (const QString& hold : everyHold) {
            Workstation w;
            w.addCounterparty("Альфа");
            w.start();
            w.click("Изменить карточку КА");
            w.fill("Телефон", "123-45-67");
            LockHolder holder(w.dataFolder(), hold);
            w.on("lockWait", [&] {
                w.releaseMouse();
                holder.letGo();
            });
            w.pressMouseOn("Ввод");
            w.settle();
            QCOMPARE(w.frontName(), "predspkk");
            const auto snapshots = w.database().read(snapshotsOf(1));
            QCOMPARE(snapshots.size(), 1);
            QCOMPARE(snapshots.front()[prdspka.tel], "123-45-67");
        }
    }

    void keysTypedWhileWaitingReachTheirBox()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.addCounterparty("Бета 2");
        w.start();
        w.find("Поиск").setFocus();
        LockHolder holder(w.dataFolder(), everyHold.front());
        w.on("lockWait", [&] {
            w.typeOnKeyboard("ета 2");
            holder.letGo();
        });
        w.typeOnKeyboard("Б");
        w.settle();
        QCOMPARE(w.text("Поиск"), "Бета 2");
        QCOMPARE(w.gridColumn(), {"Бета 2"});
    }
};

QTEST_MAIN(WaitsTest)
#include "waits_test.moc"
