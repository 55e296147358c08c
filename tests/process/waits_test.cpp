// A command that waits for another workstation does, once the wait is over, all that it would have done
// without waiting; and what the user does meanwhile comes after it, as if nothing had waited.

#include "core/files.h"
#include "data/banks.h"
#include "data/items.h"
#include "data/users.h"
#include "fixtures/test_scanner.h"
#include "harness/workstation.h"
#include "process/child_process.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>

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

const QString refusal = "Не удалось сохранить данные: база данных занята другим рабочим местом.";

// One wait in a command: the hold is taken just before the command writes, and in the window the user lets
// go of the mouse, may press "Отмена", and then the holder lets go.
class Wait
{
public:
    Wait(Workstation& w, const QString& hold, bool cancelled, std::function<void()> untouched)
        : m_w(w), m_hold(hold), m_cancelled(cancelled), m_untouched(std::move(untouched))
    {
    }

    bool cancelled() const { return m_cancelled; }

    // The box that has the focus writes as the press takes it; the release comes during the wait.
    void pressing(const QString& button)
    {
        m_pressed = true;
        during([&] {
            m_w.pressMouseOn(button);
            m_w.settle();
        });
    }

    // The command itself writes.
    void clicking(const QString& button, int nth = 0)
    {
        during([&] { m_w.click(button, nth); });
    }

    // For a command that writes later, after a dialog of its own: the hold starts now, and finish() comes
    // when the command is done.
    void start()
    {
        m_holder.emplace(m_w.dataFolder(), m_hold);
        m_w.on("lockWait", [this] {
            m_shown = true;
            if (m_pressed)
                m_w.releaseMouse();
            if (m_cancelled)
                m_w.click("Отмена");
            m_holder->letGo();
        });
    }

    void finish()
    {
        QVERIFY(m_shown);
        if (!m_cancelled)
            return;
        QStringList messages = m_w.takeMessages();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().startsWith(refusal), qUtf8Printable(messages.front()));
        m_untouched();
    }

private:
    void during(const std::function<void()>& act)
    {
        start();
        act();
        finish();
    }

    Workstation& m_w;
    QString m_hold;
    bool m_cancelled;
    std::function<void()> m_untouched;
    std::optional<LockHolder> m_holder;
    bool m_pressed = false;
    bool m_shown = false;
};

// A command that ends its dialog has closed it; unless the wait was cancelled, and the user closes it.
void endsDialog(Workstation& w, const Wait& wait, const QString& dialog)
{
    if (wait.cancelled())
        w.closeFront();
    else
        QVERIFY2(w.frontName() != dialog, "the dialog stayed open");
}

// A command that writes, as the user works it; what it has done, and that it has done nothing.
struct Writing {
    std::function<void(Workstation&, Wait&)> work;
    std::function<void(Workstation&)> done;
    std::function<void(Workstation&)> untouched;
};

Writing cardSave(Kind kind, const QString& card)
{
    return {
        [kind](Workstation& w, Wait& wait) {
            w.addCounterparty("Альфа", kind);
            w.start();
            w.click("Изменить карточку КА");
            w.fill("ИНН", "7701");
            wait.pressing("Ввод");
        },
        [](Workstation& w) {
            QCOMPARE(w.frontName(), "predspkk");
            const auto snapshots = w.database().read(snapshotsOf(1));
            QCOMPARE(snapshots.size(), 1);
            QCOMPARE(snapshots.front()[prdspka.inn], "7701");
        },
        [card](Workstation& w) {
            QCOMPARE(w.frontName(), card);
            QCOMPARE(w.database().record(prdspka, 1)[prdspka.inn], "");
            QVERIFY(w.database().read(snapshotsOf(1)).empty());
        },
    };
}

// A list of the counterparty's items, reached by these buttons: the new item's field is typed, and "Добавить
// пункт" writes it as it adds the next one.
Writing itemAdding(const QStringList& way, const DocumentTable& table, const TextField& field, int column,
                   const QString& text)
{
    return {
        [=](Workstation& w, Wait& wait) {
            w.addCounterparty("Альфа");
            w.start();
            for (const QString& button : way)
                w.click(button);
            w.click("Добавить пункт");
            w.type(text);
            wait.pressing("Добавить пункт");
        },
        [=, &table](Workstation& w) {
            QCOMPARE(w.gridColumn(column), QStringList({text, ""}));
            QCOMPARE(w.database().count(documentsOf(table, *w.owner(1))), 2);
        },
        [&table, &field](Workstation& w) {
            QCOMPARE(w.database().read(documentsOf(table, *w.owner(1))).at(0)[field], "");
            QCOMPARE(w.database().count(documentsOf(table, *w.owner(1))), 1);
        },
    };
}

QString userFile(Workstation& w, const QString& name)
{
    replaceFile(w.outside(name), "scan");
    return w.outside(name);
}

QStringList attached(Workstation& w)
{
    return QDir(w.dataFolder() + "kdoks").entryList(QDir::Files);
}

const std::map<QString, Writing>& commands()
{
    static const std::map<QString, Writing> all{
        {"legal card", cardSave(Kind::Legal, "kartka")},
        {"person card", cardSave(Kind::Person, "kartfl")},
        {"entrepreneur card", cardSave(Kind::Entrepreneur, "kartpb")},
        {"new counterparty",
         {
             [](Workstation& w, Wait& wait) {
                 w.start();
                 w.on("vvspka", [&] {
                     w.on("predspvl", [&] { w.doubleClickCell(0, 1); });
                     w.click("Статус контрагента");
                     w.fill("Наименование Контрагента", "Новый");
                     wait.pressing("Ввод");
                     endsDialog(w, wait, "vvspka");
                 });
                 w.click("Добавить КА");
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "kartka");
                 const Row added = w.database().record(prdspka, w.state().nomrec).read();
                 QCOMPARE(added[prdspka.namek], "Новый");
                 QVERIFY(!added[prdspka.kl]);
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "vvspka");
                 QCOMPARE(w.database().record(prdspka, w.state().nomrec)[prdspka.namek], "");
             },
         }},
        {"contracts", itemAdding({"Договоры Контрагента"}, dogo, dogo.ndog, 0, "7/1")},
        {"employees",
         {
             [](Workstation& w, Wait& wait) {
                 w.addCounterparty("Альфа");
                 w.start();
                 w.click("Изменить карточку КА");
                 w.on("ksot", [&] {
                     w.click("Добавить");
                     w.type("Петрова Анна");
                     wait.pressing("Выход");
                     endsDialog(w, wait, "ksot");
                 });
                 w.click("Сотрудники");
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "kartka");
                 QCOMPARE(w.database().read(employeesOf(*w.owner(1))).at(0)[sot.fam], "Петрова Анна");
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "ksot");
                 QCOMPARE(w.database().read(employeesOf(*w.owner(1))).at(0)[sot.fam], "");
             },
         }},
        {"banks",
         {
             [](Workstation& w, Wait& wait) {
                 w.addCounterparty("Альфа");
                 w.start();
                 w.click("Изменить карточку КА");
                 w.on("spspbank", [&] {
                     w.on("vvbank", [&] {
                         w.fill("Наименование банка", "Ёж-банк");
                         w.fill("БИК", "044525225");
                         wait.pressing("Ввод");
                         if (wait.cancelled()) {
                             w.press(Qt::Key_Escape);
                             w.fill("БИК", "044525225");
                             w.click("Ввод");
                         }
                         QVERIFY2(w.frontName() != "vvbank", "the dialog stayed open");
                     });
                     w.click("Добавить пункт");
                     w.type("30101");
                     w.click("Ввод");
                 });
                 w.click("Наименование банка");
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "kartka");
                 QCOMPARE(w.text("Наименование банка") + w.text("БИК") + w.text("Корр. счет"),
                          "Ёж-банк04452522530101");
                 QCOMPARE(w.database().read(allBanks()).at(0)[spbank.bik], "044525225");
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "vvbank");
                 QCOMPARE(w.database().read(allBanks()).at(0)[spbank.bik], "");
             },
         }},
        {"registers", itemAdding({"Изменить карточку КА", "Устав"}, ustav, ustav.namef, 1, "первая")},
        {"attaching",
         {
             [](Workstation& w, Wait& wait) {
                 w.addCounterparty("Альфа");
                 w.start();
                 w.click("Изменить карточку КА");
                 const QString file = userFile(w, "скан.jpeg");
                 w.on("QFileDialog", [&] {
                     w.find<QLineEdit>("fileNameEdit").setText(file);
                     wait.start();
                     static_cast<QDialog&>(w.front()).accept();
                 });
                 w.click("Вставить");
                 wait.finish();
             },
             [](Workstation& w) {
                 QCOMPARE(w.text("file1"), "file1a1.jpeg");
                 QCOMPARE(w.database().record(prdspka, 1)[prdspka.file1], "file1a1.jpeg");
                 QCOMPARE(attached(w), QStringList{"file1a1.jpeg"});
             },
             [](Workstation& w) {
                 QCOMPARE(w.text("file1"), "");
                 QCOMPARE(w.database().record(prdspka, 1)[prdspka.file1], "");
                 QCOMPARE(attached(w), QStringList());
             },
         }},
        {"scanning",
         {
             [](Workstation& w, Wait& wait) {
                 const TestScanner scanner;
                 w.addCounterparty("Альфа");
                 w.start();
                 w.click("Изменить карточку КА");
                 const auto confirm = [&w](const QString& caption) {
                     QTRY_VERIFY_WITH_TIMEOUT(w.find(caption).isEnabled(), 60'000);
                 };
                 w.on("scanSource", [&] {
                     confirm("Выбрать");
                     w.click("Выбрать");
                 });
                 w.on("scanSetup", [&] {
                     confirm("Сканировать");
                     wait.start();
                     w.click("Сканировать");
                 });
                 w.click("Сканер");
                 w.click("Вставить");
                 wait.finish();
             },
             [](Workstation& w) {
                 QCOMPARE(w.database().record(prdspka, 1)[prdspka.file1], "file1a1.JPG");
                 QCOMPARE(attached(w), QStringList{"file1a1.JPG"});
             },
             [](Workstation& w) {
                 QCOMPARE(w.database().record(prdspka, 1)[prdspka.file1], "");
                 QCOMPARE(attached(w), QStringList());
             },
         }},
        {"black list",
         {
             [](Workstation& w, Wait& wait) {
                 w.addCounterparty("Альфа");
                 w.start();
                 w.on("vvchs", [&] {
                     w.fill("Причина внесения в черный список", "Долг");
                     wait.pressing("В Черный Список");
                     endsDialog(w, wait, "vvchs");
                 });
                 w.click("В Черный Список");
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "predspkk");
                 const Row listed = w.database().record(prdspka, 1).read();
                 QCOMPARE(listed[prdspka.oschs], "Долг");
                 QVERIFY(listed[prdspka.chs]);
                 QCOMPARE(listed[prdspka.datchs], QDate::currentDate());
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "vvchs");
                 const Row listed = w.database().record(prdspka, 1).read();
                 QCOMPARE(listed[prdspka.oschs], "");
                 QVERIFY(!listed[prdspka.chs]);
             },
         }},
        {"settings",
         {
             [](Workstation& w, Wait& wait) {
                 w.start();
                 w.on("nast", [&] {
                     wait.clicking("pokgen");
                     w.click("Выход");
                 });
                 w.menu("Настройки  программы");
             },
             [](Workstation& w) {
                 QVERIFY(w.database().first(nast)[nast.pokgen]);
                 QVERIFY(w.state().pogena);
             },
             [](Workstation& w) {
                 QVERIFY(!w.database().first(nast)[nast.pokgen]);
                 QVERIFY(!w.state().pogena);
                 QVERIFY(!w.find<QAbstractButton>("pokgen").isChecked());
             },
         }},
        {"user list",
         {
             [](Workstation& w, Wait& wait) {
                 w.start();
                 w.on("chlog", [&] {
                     w.click("Добавить пользователя");
                     w.type("Петров");
                     wait.pressing("Выход");
                     endsDialog(w, wait, "chlog");
                 });
                 w.menu("Изменение имени и пароля");
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "predspkk");
                 QVERIFY(findUser(w.database(), "Петров"));
             },
             [](Workstation& w) {
                 QCOMPARE(w.frontName(), "chlog");
                 QVERIFY(!findUser(w.database(), "Петров"));
             },
         }},
    };
    return all;
}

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

    // Each command that writes, with another program holding the database in each way, or with the wait
    // cancelled; which is refused, and writes nothing.
    void everyCommandThatWaitedDoesItsWholeWork_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("hold");
        QTest::addColumn<bool>("cancelled");
        const QStringList holdNames{"exclusive", "immediate", "read"};
        for (const auto& [name, command] : commands()) {
            for (int hold = 0; hold < everyHold.size(); ++hold)
                QTest::addRow("%s, %s", qUtf8Printable(name), qUtf8Printable(holdNames[hold]))
                    << name << everyHold[hold] << false;
            QTest::addRow("%s, cancelled", qUtf8Printable(name)) << name << everyHold.front() << true;
        }
    }

    void everyCommandThatWaitedDoesItsWholeWork()
    {
        QFETCH(QString, command);
        QFETCH(QString, hold);
        QFETCH(bool, cancelled);
        const Writing& tried = commands().at(command);
        Workstation w;
        Wait wait(w, hold, cancelled, [&] { tried.untouched(w); });
        tried.work(w, wait);
        if (QTest::currentTestFailed())
            return;
        if (!cancelled)
            tried.done(w);
        QCOMPARE(w.takeMessages(), QStringList());
    }
};

QTEST_MAIN(WaitsTest)
#include "waits_test.moc"
