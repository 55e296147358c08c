// A command that waits for another workstation does, once the wait is over, all that it would have done
// without waiting; and what the user does meanwhile comes after it, as if nothing had waited.

#include "core/files.h"
#include "data/banks.h"
#include "data/items.h"
#include "data/users.h"
#include "fixtures/test_scanner.h"
#include "harness/workstation.h"
#include "process/child_process.h"
#include "process/desktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>

#include <sqlite3.h>

#include <array>
#include <cstdio>

using namespace selvinor;

namespace {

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

// With SANE's test scanner into the first slot of the first counterparty's card; `scanning` comes just before
// the scan is made.
void scanIntoTheCard(Workstation& w, const std::function<void()>& scanning)
{
    const TestScanner scanner;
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
        scanning();
        w.click("Сканировать");
    });
    w.click("Сканер");
    w.click("Вставить");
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
                 w.addCounterparty("Альфа");
                 scanIntoTheCard(w, [&] { wait.start(); });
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

// A command that adds, set off from the keyboard on its focused button. `reach` opens its screen and calls
// `press` there; the dialog that the command opens, if any, is closed; `added` counts what it wrote.
struct Adding {
    std::function<void(Workstation&, const std::function<void(const QString&)>& press)> reach;
    QString dialog;
    std::function<qint64(Workstation&)> added;
};

qint64 recordsEver(Workstation& w, const Table& table)
{
    return w.database().connection().number("SELECT count(*) FROM " + table.name);
}

const std::map<QString, Adding>& addingCommands()
{
    const auto itemList = [](const QStringList& way, const DocumentTable& table) {
        return Adding{
            [way](Workstation& w, const auto& press) {
                for (const QString& button : way)
                    w.click(button);
                press("Добавить пункт");
            },
            {},
            [&table](Workstation& w) { return recordsEver(w, table); },
        };
    };
    const auto inDialog = [](const QString& dialog, const std::function<void(Workstation&)>& open,
                             const QString& button, const Table& table) {
        return Adding{
            [=](Workstation& w, const auto& press) {
                w.on(dialog, [&] {
                    press(button);
                    w.closeFront();
                });
                open(w);
            },
            {},
            [&table](Workstation& w) { return recordsEver(w, table); },
        };
    };
    static const std::map<QString, Adding> all{
        {"new counterparty",
         {
             [](Workstation&, const auto& press) { press("Добавить КА"); },
             "vvspka",
             [](Workstation& w) { return recordsEver(w, prdspka) - 1; },
         }},
        {"black list", {[](Workstation&, const auto& press) { press("В Черный Список"); }, "vvchs", {}}},
        {"contracts", itemList({"Договоры Контрагента"}, dogo)},
        {"registers", itemList({"Изменить карточку КА", "Устав"}, ustav)},
        {"employees", inDialog(
                          "ksot",
                          [](Workstation& w) {
                              w.click("Изменить карточку КА");
                              w.click("Сотрудники");
                          },
                          "Добавить", sot)},
        {"user list", inDialog(
                          "chlog", [](Workstation& w) { w.menu("Изменение имени и пароля"); },
                          "Добавить пользователя", login)},
    };
    return all;
}

// How a refused wait ends: by "Отмена", or by the time-out.
enum class Ending { Cancelled, TimedOut };

// A place that holds a file already, and a user who puts another of the same extension into it; `writing`
// comes just before the command writes.
struct FilledPlace {
    QString file;                                 // the name of the old file and of the new
    QByteArray newStart;                          // the new file's first bytes
    const TextField* field;                       // what names the file
    std::function<Record(Workstation&)> addOwner; // of the place
    std::function<void(Workstation&, const std::function<void()>& writing)> replace;
};

void pickFile(Workstation& w, const QString& button, const QString& name,
              const std::function<void()>& writing)
{
    const QString file = userFile(w, name);
    w.on("QFileDialog", [&w, file, writing] {
        w.find<QLineEdit>("fileNameEdit").setText(file);
        writing();
        static_cast<QDialog&>(w.front()).accept();
    });
    w.click(button);
}

Record counterparty(Workstation& w)
{
    return w.addCounterparty("Альфа");
}

const std::map<QString, FilledPlace>& filledPlaces()
{
    static const std::map<QString, FilledPlace> all{
        {"card slot",
         {"file1a1.jpeg", "scan", &prdspka.file1, counterparty,
          [](Workstation& w, const std::function<void()>& writing) {
              w.start();
              w.click("Изменить карточку КА");
              pickFile(w, "Вставить", "скан.jpeg", writing);
          }}},
        {"register item",
         {"file1s1.pdf", "scan", &ustav.pdf,
          [](Workstation& w) {
              counterparty(w);
              return appendRegisterItem(w.database(), ustav, *w.owner(1));
          },
          [](Workstation& w, const std::function<void()>& writing) {
              w.start();
              w.click("Изменить карточку КА");
              w.click("Устав");
              pickFile(w, "Вставить фото", "устав.pdf", writing);
          }}},
        {"contract",
         {"dog1s1.docx", "scan", &dogo.pdf,
          [](Workstation& w) {
              counterparty(w);
              return appendContract(w.database(), *w.owner(1));
          },
          [](Workstation& w, const std::function<void()>& writing) {
              w.start();
              w.click("Договоры Контрагента");
              pickFile(w, "Вставить Текст Договора", "договор.docx", writing);
          }}},
        {"scan", {"file1a1.JPG", "\xFF\xD8\xFF", &prdspka.file1, counterparty, scanIntoTheCard}},
    };
    return all;
}

// The workstation of a row that is killed: it starts the replacement when the parent says, and tells it of
// the wait.
[[noreturn]] void replaceUntilKilled(const QString& place, const QString& workingFolder)
{
    Workstation w(600, workingFolder);
    filledPlaces().at(place).replace(w, [&w] {
        tellParent("ready");
        std::array<char, 16> line{};
        std::fgets(line.data(), line.size(), stdin);
        w.on("lockWait", [line]() mutable {
            tellParent("waiting");
            std::fgets(line.data(), line.size(), stdin); // the kill comes first
        });
    });
    tellParent("did not wait");
    std::exit(1);
}

// How a command's wait for a colleague who works in bursts is ended.
enum class BurstEnding { LetGo, Cancelled, TimedOut };

// Counts the windows of the wait that show while it lives.
class WaitWindows : public QObject
{
public:
    WaitWindows() { qApp->installEventFilter(this); }

    int shown() const { return m_shown; }
    // Since the last one showed.
    const QElapsedTimer& sinceShown() const { return m_shownAt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous() && watched->objectName() == "lockWait" &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            ++m_shown;
            m_shownAt.start();
        }
        return false;
    }

private:
    int m_shown = 0;
    QElapsedTimer m_shownAt;
};

// A colleague who writes in bursts, with an instant between them: the command that the user sets off waits,
// goes on in a gap, and may wait again. Each wait window that shows is counted. The wait is ended as the row
// says: the colleague lets go for good once the command has gone on in a gap, the user presses "Отмена", or
// the time-out falls; in the first burst or, for a command that waits `again`, once it has stored its write
// in a gap and waits once more. For that command the colleague's next burst begins as the program goes on
// after its write, which a loaded machine may otherwise let pass in the same gap. A gap that the program
// misses is watched for, not timed. The time-out then is half a burst, counted from the command's first
// wait: a command that has waited out the burst before is refused at once.
class BurstingColleague : public QObject
{
public:
    static constexpr std::chrono::milliseconds burst{1000};

    BurstingColleague(Workstation& w, BurstEnding ending, bool again)
        : m_w(w), m_ending(ending), m_again(again), m_commitsBefore(connection().commits())
    {
        if (again)
            sqlite3_trace_v2(connection().handle(), SQLITE_TRACE_STMT, afterTheWrite, this);
        connect(&m_look, &QTimer::timeout, this, [this] { lookAtTheWait(); });
    }

    void start()
    {
        using namespace std::chrono_literals;
        m_holder.emplace(m_w.dataFolder(), everyHold.front(), LockHolder::Bursts{.hold = burst, .gap = 5ms});
        m_look.start(10);
    }

    // After the command: the colleague goes on for another burst, in which nothing of the command may wait
    // again; then lets go for good.
    void finish()
    {
        QVERIFY2(m_holder, "the command never started");
        if (!m_letGo) {
            const int gaps = m_holder->gaps();
            QVERIFY(QTest::qWaitFor([&] { return m_holder->gaps() > gaps; }, patienceMs));
        }
        m_holder->letGo();
        m_look.stop();
        m_w.settle();
    }

    ~BurstingColleague() override { sqlite3_trace_v2(connection().handle(), 0, nullptr, nullptr); }
    Q_DISABLE_COPY_MOVE(BurstingColleague)

    int windows() const { return m_windows.shown(); }
    // By the colleague or the user.
    bool ended() const { return m_ended; }

private:
    Connection& connection() const { return m_w.application().desk().database().connection(); }

    static int afterTheWrite(unsigned, void* self, void*, void*)
    {
        auto& colleague = *static_cast<BurstingColleague*>(self);
        if (!colleague.m_heldAgain && colleague.m_holder &&
            colleague.connection().commits() > colleague.m_commitsBefore &&
            sqlite3_get_autocommit(colleague.connection().handle())) {
            colleague.m_heldAgain = true;
            colleague.m_holder->holdsAgain();
        }
        return 0;
    }

    void lookAtTheWait()
    {
        if (m_ended || !connection().isWaiting() || !m_windows.sinceShown().isValid() ||
            m_windows.sinceShown().elapsed() < 50)
            return;
        // Letting go comes after a gap; the rest of a command that waits again, after its write.
        if (m_again ? connection().commits() == m_commitsBefore
                    : m_ending == BurstEnding::LetGo && m_holder->gaps() == 0)
            return;
        m_ended = true;
        if (m_ending == BurstEnding::LetGo) {
            m_holder->startLettingGo();
            m_letGo = true;
            return;
        }
        if (m_ending == BurstEnding::TimedOut) {
            connection().setBusyTimeout(m_again ? burst / 2 : std::chrono::milliseconds(1));
            return;
        }
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "lockWait" && window->isVisible())
                Workstation::clickThroughWindow(*window->findChild<QAbstractButton*>());
        }
    }

    Workstation& m_w;
    BurstEnding m_ending;
    bool m_again;
    qint64 m_commitsBefore;
    std::optional<LockHolder> m_holder;
    QTimer m_look;
    WaitWindows m_windows;
    bool m_ended = false;
    bool m_letGo = false;
    bool m_heldAgain = false;
};

// A command that the colleague keeps waiting. `work` reaches it and calls `press` on its button, then closes
// the dialogs that are left; `stored` tells what the command changes, as it stands; `done` is that once
// the command has gone through, `before` as it was.
struct BurstyCommand {
    std::function<void(Workstation&, const std::function<void(const QString&)>& press)> work;
    std::function<QString(Workstation&)> stored;
    QString before;
    QString done;
    bool waitsAgain = false; // after a gap, in a statement of its own
    // What it waits for again comes after its write: the refusal tells it stored, and the next screen
    // opens by itself once the colleague is gone.
    bool storedFirst = false;
};

QString count(Workstation& w, const Query& rows)
{
    return QString::number(w.database().count(rows));
}

// Closes the dialog that a refused command has left open.
void closeIfLeft(Workstation& w, const QString& dialog)
{
    if (w.frontName() == dialog)
        w.closeFront();
}

const std::map<QString, BurstyCommand>& burstyCommands()
{
    static const std::map<QString, BurstyCommand> all{
        {"card save",
         {[](Workstation& w, const auto& press) {
              w.addCounterparty("Альфа");
              w.start();
              w.click("Изменить карточку КА");
              press("Ввод");
          },
          [](Workstation& w) { return count(w, snapshotsOf(1)) + ' ' + w.frontName(); }, "0 kartka",
          "1 predspkk", true, true}},
        // The box is written as the press takes the focus from it, and the save waits again after that.
        {"card save after typing",
         {[](Workstation& w, const auto& press) {
              w.addCounterparty("Альфа");
              w.start();
              w.click("Изменить карточку КА");
              w.fill("ИНН", "7701");
              press("Ввод");
          },
          [](Workstation& w) {
              return count(w, snapshotsOf(1)) + ' ' + w.frontName() + ' ' +
                     w.database().read(liveCounterparties()).front()[prdspka.inn];
          },
          "0 kartka ", "1 predspkk 7701", true}},
        {"history",
         {[](Workstation& w, const auto& press) {
              w.addCounterparty("Альфа");
              w.start();
              press("История");
          },
          [](Workstation& w) { return QString(w.tryFind("Журнал КА") ? "история" : "журнал"); }, "журнал",
          "история"}},
        {"deletion",
         {[](Workstation& w, const auto& press) {
              w.addCounterparty("Альфа");
              w.addCounterparty("Бета");
              w.start();
              w.answer("Да");
              press("Удалить КА");
          },
          [](Workstation& w) { return count(w, liveCounterparties()); }, "2", "1"}},
        // The name is written as its box is left, before the command.
        {"new counterparty",
         {[](Workstation& w, const auto& press) {
              w.start();
              w.on("vvspka", [&] {
                  w.on("predspvl", [&] { w.doubleClickCell(0, 1); });
                  w.click("Статус контрагента");
                  w.fill("Наименование Контрагента", "Новый");
                  w.press(Qt::Key_Tab);
                  press("Ввод");
                  closeIfLeft(w, "vvspka");
              });
              w.click("Добавить КА");
          },
          [](Workstation& w) {
              return w.frontName() + ' ' +
                     QString::number(
                         w.database().connection().number("SELECT kl FROM prdspka WHERE namek = 'Новый'"));
          },
          "vvspka 0", "predspkk 0"}},
        {"settings",
         {[](Workstation& w, const auto& press) {
              w.start();
              w.on("nast", [&] {
                  press("Отключить заставку");
                  w.click("Выход");
              });
              w.menu("Настройки  программы");
          },
          [](Workstation& w) { return QString::number(int(w.database().first(nast)[nast.kl])); }, "1", "0"}},
        {"employees",
         {[](Workstation& w, const auto& press) {
              w.addCounterparty("Альфа");
              w.start();
              w.click("Изменить карточку КА");
              w.on("ksot", [&] {
                  press("Добавить");
                  w.click("Выход");
              });
              w.click("Сотрудники");
          },
          [](Workstation& w) { return count(w, employeesOf(*w.owner(1))); }, "0", "1"}},
        {"bank book",
         {[](Workstation& w, const auto& press) {
              w.addCounterparty("Альфа");
              w.database().append(spbank, {{spbank.nam, "Ёж-банк"}, {spbank.bik, "044525225"}});
              w.start();
              w.click("Изменить карточку КА");
              w.on("spspbank", [&] {
                  w.answer("Да");
                  press("Удалить пункт");
                  w.closeFront();
              });
              w.click("Наименование банка");
          },
          [](Workstation& w) { return count(w, allBanks()); }, "1", "0"}},
        {"password",
         {[](Workstation& w, const auto& press) {
              w.database().append(login, {{login.userid, "Петров"}});
              w.start();
              w.on("chlog", [&] {
                  w.on("password", [&] {
                      w.fill("Пароль", "секрет");
                      press("Сохранить");
                      closeIfLeft(w, "password");
                  });
                  w.click("Задать пароль");
                  w.click("Выход");
              });
              w.menu("Изменение имени и пароля");
          },
          [](Workstation& w) {
              return QString::number(
                  w.database().connection().number("SELECT count(*) FROM login WHERE password <> ''"));
          },
          "0", "1"}},
    };
    return all;
}

// A colleague who takes the lock the moment the program has done, and committed, a statement of its own whose
// text `matches`: what that statement stored is through, and all that the program does after it waits.
class TakesTheLockAfter
{
public:
    // A hold that keeps out readers can be taken only as the next statement starts: until the one that
    // matched has ended, the program still reads.
    enum class Moment { AsItEnds, AsTheNextStarts };

    TakesTheLockAfter(Workstation& w, QString hold, std::function<bool(const QString& sql)> matches,
                      Moment moment = Moment::AsTheNextStarts)
        : m_w(w), m_hold(std::move(hold)), m_matches(std::move(matches)), m_moment(moment),
          m_handle(connectionOf(w).handle())
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, traced, this);
    }

    ~TakesTheLockAfter() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    Q_DISABLE_COPY_MOVE(TakesTheLockAfter)

    bool took() const { return m_holder.has_value() || m_letGo; }

    void letGo()
    {
        if (m_holder)
            m_holder->letGo();
        m_holder.reset();
        m_letGo = true;
    }

private:
    static Connection& connectionOf(Workstation& w) { return w.application().desk().database().connection(); }

    static int traced(unsigned event, void* self, void* statement, void*)
    {
        auto& taker = *static_cast<TakesTheLockAfter*>(self);
        if (taker.m_holder || taker.m_letGo)
            return 0;
        // Once what matched is committed.
        if (event == SQLITE_TRACE_STMT && taker.m_matched && sqlite3_get_autocommit(taker.m_handle))
            taker.m_holder.emplace(taker.m_w.dataFolder(), taker.m_hold);
        else if (event == SQLITE_TRACE_PROFILE && !taker.m_matched)
            taker.m_matched = taker.m_matches(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        if (taker.m_matched && taker.m_moment == Moment::AsItEnds)
            taker.m_holder.emplace(taker.m_w.dataFolder(), taker.m_hold);
        return 0;
    }

    Workstation& m_w;
    QString m_hold;
    std::function<bool(const QString&)> m_matches;
    Moment m_moment;
    sqlite3* m_handle;
    bool m_matched = false;
    bool m_letGo = false;
    std::optional<LockHolder> m_holder;
};

// A command whose write goes through, after which the colleague takes the lock; what it stored, and what
// the screen shows once the colleague has let go.
struct StoredThenRefused {
    std::function<void(Workstation&, const std::function<void(std::function<bool(const QString&)>)>& arm)>
        work;
    std::function<void(Workstation&)> stored;
    std::function<void(Workstation&)> shown;
    // What follows the write is the hand-over to the next screen, which waits in the command's window and, if
    // refused, keeps the screen away until the colleague lets go; or the rows of the list that shows what
    // was done, which wait for nobody and say that they are kept.
    bool handsOver;
};

const std::map<QString, StoredThenRefused>& storedThenRefused()
{
    static const std::map<QString, StoredThenRefused> all{
        {"card save",
         {
             [](Workstation& w, const auto& arm) {
                 w.addCounterparty("Альфа");
                 w.start();
                 w.click("Изменить карточку КА");
                 w.fill("ИНН", "7701");
                 arm([](const QString& sql) { return sql.startsWith("INSERT"); });
                 w.click("Ввод");
             },
             [](Workstation& w) {
                 const auto snapshots = w.database().read(snapshotsOf(1));
                 QCOMPARE(snapshots.size(), 1);
                 QCOMPARE(snapshots.front()[prdspka.inn], "7701");
             },
             [](Workstation& w) {
                 QCOMPARE(w.openScreens(), QStringList{"predspkk"});
                 QCOMPARE(w.gridColumn(), QStringList{"Альфа"});
             },
             true,
         }},
        {"new counterparty",
         {
             [](Workstation& w, const auto& arm) {
                 w.start();
                 w.on("vvspka", [&] {
                     w.on("predspvl", [&] { w.doubleClickCell(0, 1); });
                     w.click("Статус контрагента");
                     w.fill("Наименование Контрагента", "Новый");
                     arm([](const QString& sql) { return sql.startsWith("UPDATE") && sql.contains("zap"); });
                     w.click("Ввод");
                     QVERIFY2(w.frontName() != "vvspka", "the dialog stayed open");
                 });
                 w.click("Добавить КА");
             },
             [](Workstation& w) {
                 const auto live = w.database().read(liveCounterparties());
                 QCOMPARE(live.size(), 1);
                 QCOMPARE(live.front()[prdspka.namek], "Новый");
                 QVERIFY(!live.front()[prdspka.kl]);
                 QVERIFY(live.front()[prdspka.zap]);
             },
             [](Workstation& w) {
                 QCOMPARE(w.openScreens(), QStringList{"kartka"});
                 QCOMPARE(w.text("Краткое Наименование КА"), "Новый");
             },
             true,
         }},
        {"deletion",
         {
             [](Workstation& w, const auto& arm) {
                 w.addCounterparty("Альфа");
                 w.addCounterparty("Бета");
                 w.start();
                 w.answer("Да");
                 arm([](const QString& sql) { return sql.contains("SET deleted = 1"); });
                 // The rows are read again as the journal is painted, before the main window has the
                 // keyboard back from the question; a settling that waits for that would wait in vain.
                 Workstation::clickThroughWindow(w.find("Удалить КА"));
                 const auto shown = [&w] {
                     if (w.frontName() != "predspkk")
                         return false;
                     const QWidget* notice = w.tryFind("refusedRows");
                     return (notice && notice->isVisible()) || w.gridColumn() == QStringList{"Бета"};
                 };
                 QTRY_VERIFY_WITH_TIMEOUT(shown(), patienceMs);
             },
             [](Workstation& w) {
                 const auto live = w.database().read(liveCounterparties());
                 QCOMPARE(live.size(), 1);
                 QCOMPARE(live.front()[prdspka.namek], "Бета");
             },
             [](Workstation& w) {
                 QCOMPARE(w.openScreens(), QStringList{"predspkk"});
                 QCOMPARE(w.gridColumn(), QStringList{"Бета"});
             },
             false,
         }},
    };
    return all;
}

// Clicks the left button where the pointer is moved to, as a user does: through the X server and its window
// manager.
void clickOnScreen(QPoint at)
{
    ChildProcess tool;
    tool.start("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    tool.remainingLines();
}

// Whether an input of this type has come to the window.
class Arrival : public QObject
{
public:
    Arrival(const QWindow* window, QEvent::Type type) : m_window(window), m_type(type)
    {
        qApp->installEventFilter(this);
    }

    bool came() const { return m_came; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        m_came = m_came || (watched == m_window && event->type() == m_type);
        return false;
    }

private:
    const QWindow* m_window;
    QEvent::Type m_type;
    bool m_came = false;
};

// The workstation of a row on a display with a window manager: a command of the settings dialog waits, and
// the user clicks the dialog, beside the window of the wait, then where "Отмена" is. It tells the parent what
// it saw.
[[noreturn]] void clickTheDialogWhileItWaits(const QString& workingFolder)
{
    Workstation w(768, workingFolder);
    w.start();
    std::optional<LockHolder> holder;
    w.on("nast", [&] {
        QWidget& dialog = w.front();
        holder.emplace(w.dataFolder(), everyHold.front());
        w.on("lockWait", [&] {
            const QWidget& wait = w.front();
            auto& cancel = *wait.findChild<QAbstractButton*>();
            const QPoint cancelAt = cancel.mapToGlobal(cancel.rect().center());
            const auto inFront = [&] { return QApplication::widgetAt(cancelAt) == &cancel; };
            constexpr int placingMs = 10'000;
            if (!QTest::qWaitFor(inFront, placingMs)) {
                tellParent("never in front");
                return;
            }
            // Its top margin, which holds no control.
            QPoint onDialog = dialog.mapToGlobal(QPoint(dialog.width() / 2, 4));
            if (wait.frameGeometry().contains(onDialog))
                tellParent("no room beside the wait");
            const Arrival click(dialog.windowHandle(), QEvent::MouseButtonRelease);
            clickOnScreen(onDialog);
            // The window manager raises the window that is clicked before it lets the click through.
            QVERIFY(QTest::qWaitFor([&] { return click.came(); }, patienceMs));
            tellParent(inFront() ? "in front" : "covered");
            bool cancelled = false;
            QObject::connect(&cancel, &QAbstractButton::clicked, [&] { cancelled = true; });
            clickOnScreen(cancelAt);
            tellParent(QTest::qWaitFor([&] { return cancelled; }, patienceMs) ? "cancelled"
                                                                              : "not cancelled");
        });
        w.click("Отключить заставку");
        const QStringList messages = w.takeMessages();
        tellParent(messages.size() == 1 && messages.front().startsWith(refusal) ? "one refusal"
                                                                                : messages.join(" | "));
        w.click("Выход");
    });
    w.menu("Настройки  программы");
    holder->letGo();
    std::exit(0);
}

const QString backupEntry = "Резервное копирование";
const QString restoreEntry = "Восстановление из резервной копии/предыдущей версии";

// Through the start message and the folder dialog; `going` comes just before the errand starts.
void runErrand(
    Workstation& w, const QString& entry, const QString& folder, const std::function<void()>& going = [] {})
{
    w.menu(entry);
    w.on(entry == backupEntry ? "pred4" : "za1", [&] {
        w.fill("put", folder);
        going();
        w.click("Далее");
    });
    w.click("Далее");
}

QStringList namesIn(Database& database)
{
    QStringList names;
    for (const Row& row : database.read(liveCounterparties()))
        names << row[prdspka.namek];
    return names;
}

} // namespace

class WaitsTest : public QObject
{
    Q_OBJECT

private slots:
    // The wait starts as the press takes the focus from the box, and the release comes while it lasts.
    // Also where the user, waiting, clicks the window of the wait beside its "Отмена".
    void saveThatWaitedAddsTheSnapshotAndReturns()
    {
        for (const QString& hold : everyHold) {
            for (const bool clickTheWait : {false, true}) {
                Workstation w;
                w.addCounterparty("Альфа");
                w.start();
                w.click("Изменить карточку КА");
                w.fill("Телефон", "123-45-67");
                LockHolder holder(w.dataFolder(), hold);
                w.on("lockWait", [&] {
                    w.releaseMouse();
                    if (clickTheWait)
                        Workstation::clickThroughWindow(*w.front().findChild<QLabel*>());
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

    // Return, space or a click, again and twice, on the button whose command waits: the command runs once,
    // and its dialog opens once.
    void inputHeldOnTheButtonDoesNotRunItsCommandAgain_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("input");
        for (const auto& [name, command] : addingCommands()) {
            for (const char* input : {"Return", "space", "click"})
                QTest::addRow("%s, %s", qUtf8Printable(name), input) << name << QString(input);
        }
    }

    void inputHeldOnTheButtonDoesNotRunItsCommandAgain()
    {
        QFETCH(QString, command);
        QFETCH(QString, input);
        const Adding& tried = addingCommands().at(command);
        Workstation w;
        w.addCounterparty("Альфа");
        w.start();
        const qint64 before = tried.added ? tried.added(w) : 0;
        int waits = 0;
        int dialogs = 0;
        tried.reach(w, [&](const QString& caption) {
            const QPointer button(&w.find(caption));
            button->setFocus();
            const auto press = [&] {
                if (input == "click")
                    Workstation::clickThroughWindow(*button);
                else
                    w.pressOnKeyboard(input == "Return" ? Qt::Key_Return : Qt::Key_Space);
            };
            LockHolder holder(w.dataFolder(), everyHold.front());
            w.on("lockWait", [&] {
                ++waits;
                press();
                press();
                holder.letGo();
            });
            if (!tried.dialog.isEmpty()) {
                w.on(tried.dialog, [&] {
                    ++dialogs;
                    w.closeFront();
                });
            }
            press();
            w.settle();
        });
        QCOMPARE(waits, 1);
        QCOMPARE(dialogs, tried.dialog.isEmpty() ? 0 : 1);
        if (tried.added)
            QCOMPARE(tried.added(w) - before, 1);
        QCOMPARE(w.takeMessages(), QStringList());
    }

    // The command of a slot's "Вставить" waits only after its file dialog: a click held on that button must
    // not press it again, as much as one on the button of a command that waits at once.
    void inputHeldOnTheAttachButtonDoesNotPickAgain_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("hold");
        QTest::addRow("click, read") << QString("click") << everyHold[2];
        QTest::addRow("click, exclusive") << QString("click") << everyHold[0];
    }

    void inputHeldOnTheAttachButtonDoesNotPickAgain()
    {
        QFETCH(QString, input);
        QFETCH(QString, hold);
        Workstation w;
        w.addCounterparty("Альфа");
        w.start();
        w.click("Изменить карточку КА");
        const QPointer insert(&w.find("Вставить"));
        const QString file = userFile(w, "скан.jpeg");
        std::optional<LockHolder> holder;
        int dialogs = 0;
        int waits = 0;
        w.on("QFileDialog", [&] {
            ++dialogs;
            w.find<QLineEdit>("fileNameEdit").setText(file);
            holder.emplace(w.dataFolder(), hold);
            w.on("lockWait", [&] {
                ++waits;
                Workstation::clickThroughWindow(*insert);
                holder->letGo();
            });
            static_cast<QDialog&>(w.front()).accept();
        });
        Workstation::clickThroughWindow(*insert);
        w.settle();
        QCOMPARE(waits, 1);
        QCOMPARE(dialogs, 1);
        QCOMPARE(w.takeMessages(), QStringList());
        QCOMPARE(w.database().record(prdspka, 1)[prdspka.file1], "file1a1.jpeg");
    }

    // Return in the reason box writes it and waits; a Return and a click on the dialog's button follow. The
    // Return presses the button, which closes the dialog: the click comes to a dialog that is gone, and must
    // not press its button again.
    void clickHeldOnADialogThatAHeldKeyClosedDoesNothing()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.start();
        w.on("vvchs", [&] {
            const QPointer button(&w.find("В Черный Список"));
            w.fill("Причина внесения в черный список", "Долг");
            LockHolder holder(w.dataFolder(), everyHold.front());
            w.on("lockWait", [&] {
                w.pressOnKeyboard(Qt::Key_Return);
                Workstation::clickThroughWindow(*button);
                holder.letGo();
            });
            w.pressOnKeyboard(Qt::Key_Return);
            w.settle();
        });
        w.click("В Черный Список");
        QCOMPARE(w.frontName(), "predspkk");
        QVERIFY(w.database().record(prdspka, 1)[prdspka.chs]);
        const QStringList messages = w.takeMessages();
        QVERIFY2(messages.isEmpty(), qUtf8Printable(messages.join(" | ")));
    }

    // "Отмена" or the time-out ends the command that waited and all that the user did meanwhile: one refusal,
    // shown at once, that says so; nothing held runs after it, and nothing is written.
    void refusedWaitTakesNothingThatWasHeld_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<Ending>("ending");
        for (const char* scenario : {"card box", "command", "search"}) {
            QTest::addRow("%s, cancelled", scenario) << QString(scenario) << Ending::Cancelled;
            QTest::addRow("%s, timed out", scenario) << QString(scenario) << Ending::TimedOut;
        }
    }

    void refusedWaitTakesNothingThatWasHeld()
    {
        QFETCH(QString, scenario);
        QFETCH(Ending, ending);
        Workstation w;
        w.addCounterparty("Альфа");
        w.addCounterparty("Бетон");
        w.start();
        w.application().desk().database().connection().setBusyTimeout(std::chrono::milliseconds(1500));
        std::optional<LockHolder> holder;
        int waits = 0;
        const auto waitFor = [&](const std::function<void()>& meanwhile, const std::function<void()>& start) {
            holder.emplace(w.dataFolder(), everyHold.front());
            w.on("lockWait", [&] {
                ++waits;
                meanwhile();
                if (ending == Ending::Cancelled)
                    w.click("Отмена");
            });
            start();
            w.settle();
        };
        // The button is under the wait window's, which is in front.
        const auto heldKeysAndClicks = [&](const QString& button) {
            return [&w, target = QPointer(&w.find(button))] {
                w.typeOnKeyboard("555");
                w.pressOnKeyboard(Qt::Key_Tab);
                w.pressOnKeyboard(Qt::Key_Return);
                Workstation::clickThroughWindow(*target);
            };
        };

        QString nextBox;
        if (scenario == "card box") {
            w.click("Изменить карточку КА");
            w.fill("Телефон", "123-45-67");
            QWidget* next = w.find("Телефон").nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            nextBox = next->accessibleName();
            waitFor(heldKeysAndClicks("Ввод"), [&] { w.pressOnKeyboard(Qt::Key_Tab); });
        } else if (scenario == "command") {
            waitFor(heldKeysAndClicks("Добавить КА"), [&] { w.click("Добавить КА"); });
        } else {
            w.find("Поиск").setFocus();
            waitFor([&] { w.typeOnKeyboard("етон"); }, [&] { w.typeOnKeyboard("Б"); });
        }
        const QStringList messages = w.takeMessages();
        QCOMPARE(waits, 1);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(
            messages.front().contains("база данных занята другим рабочим местом.\n\nКлавиши и кнопки мыши, "
                                      "нажатые во время ожидания, не выполнены."),
            qUtf8Printable(messages.front()));

        // Once the other workstation has let go, what was held still does nothing.
        holder->letGo();
        w.settle();
        QCOMPARE(w.takeMessages(), QStringList());
        QCOMPARE(recordsEver(w, prdspka), 2);
        if (scenario == "card box") {
            QVERIFY(messages.front().contains("Набранный текст остался в поле."));
            QCOMPARE(w.frontName(), "kartka");
            QCOMPARE(w.text("Телефон"), "123-45-67");
            QCOMPARE(w.text(nextBox), "");
            QCOMPARE(w.database().record(prdspka, 1)[prdspka.tel], "");
            QVERIFY(w.database().read(snapshotsOf(1)).empty());
            w.click("Ввод");
            QCOMPARE(w.takeMessages(), QStringList());
            QCOMPARE(w.frontName(), "predspkk");
            QCOMPARE(w.database().read(snapshotsOf(1)).at(0)[prdspka.tel], "123-45-67");
        } else if (scenario == "command") {
            QCOMPARE(w.frontName(), "predspkk");
        } else {
            QCOMPARE(w.text("Поиск"), "Б");
            // The list is still the one before, and the refusal says so.
            QCOMPARE(w.gridColumn(), QStringList({"Альфа", "Бетон"}));
            QVERIFY(messages.front().endsWith("Набранный текст остался в поле поиска, но список по нему не "
                                              "отобран. Чтобы отобрать, измените текст в поле."));
        }
    }

    // A colleague who writes in bursts keeps a command waiting, lets it go on for an instant, and takes the
    // database again: the command waits in one window, whatever its statements, and ends once. Where it is
    // refused, one message says so, and nothing of it runs afterwards.
    void commandWaitsOnceForAColleagueWhoWorksInBursts_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<BurstEnding>("ending");
        for (const auto& [name, command] : burstyCommands()) {
            QTest::addRow("%s, let go", qUtf8Printable(name)) << name << BurstEnding::LetGo;
            QTest::addRow("%s, Отмена", qUtf8Printable(name)) << name << BurstEnding::Cancelled;
            QTest::addRow("%s, time-out", qUtf8Printable(name)) << name << BurstEnding::TimedOut;
        }
    }

    void commandWaitsOnceForAColleagueWhoWorksInBursts()
    {
        QFETCH(QString, command);
        QFETCH(BurstEnding, ending);
        const BurstyCommand& tried = burstyCommands().at(command);
        Workstation w;
        bool pressed = false;
        tried.work(w, [&](const QString& button) {
            pressed = true;
            QWidget& target = w.find(button);
            QCOMPARE(tried.stored(w), tried.before);
            BurstingColleague colleague(w, ending, tried.waitsAgain);
            colleague.start();
            // On a check box's mark, and where a button's caption is.
            QTest::mouseClick(target.window()->windowHandle(), Qt::LeftButton, {},
                              target.mapTo(target.window(), QPoint(8, target.height() / 2)));
            QCOMPARE(colleague.windows(), 1);
            w.settle();
            const QString atTheEnd = tried.stored(w);
            QStringList messages = w.takeMessages();
            messages.removeAll("Удалить эту запись?");
            colleague.finish();
            // Nor do the rows of the list that shows what the command did.
            QCOMPARE(colleague.windows(), 1);
            if (ending == BurstEnding::LetGo) {
                QVERIFY2(messages.isEmpty(), qUtf8Printable(messages.join(" | ")));
                QCOMPARE(atTheEnd, tried.done);
            } else {
                QVERIFY2(colleague.ended(), qUtf8Printable(messages.join(" | ")));
                QCOMPARE(messages.size(), 1);
                const QString refused = tried.storedFirst
                                            ? "Сохранено. Следующее окно не открылось: база данных "
                                              "занята другим рабочим местом."
                                            : "Не удалось ";
                QVERIFY2(messages.front().startsWith(refused) &&
                             messages.front().contains("база данных занята другим рабочим местом."),
                         qUtf8Printable(messages.front()));
            }
            // Nothing of it has run since, nor waited again, but the screen that the stored write leads to.
            if (tried.storedFirst && ending != BurstEnding::LetGo)
                QTRY_COMPARE(tried.stored(w), tried.done);
            else
                QCOMPARE(tried.stored(w), atTheEnd);
            QCOMPARE(w.takeMessages(), QStringList());
        });
        QVERIFY(pressed);
    }

    // A click on the dialog whose command waits does not bring the dialog over the window of the wait: under
    // a window manager, "Отмена" stays in sight and ends the wait at once.
    void waitStaysInFrontOfTheDialogThatTheUserClicks()
    {
        Workstation w;
        Desktop desktop;
        ChildProcess& other = desktop.startAnotherSelf({"--click-the-dialog", w.outside({})});
        QCOMPARE(other.nextLine(), "in front");
        QCOMPARE(other.nextLine(), "cancelled");
        QCOMPARE(other.nextLine(), "one refusal");
        other.remainingLines();
        QVERIFY(w.database().first(nast)[nast.kl]);
    }

    // The colleague takes the lock just after the command's write: what follows it waits, and however the
    // wait ends, the write is shown as done and cannot be made twice; a list's rows wait for nobody, and the
    // list says that they are kept. Once the colleague lets go, all is shown.
    void storedIsShownAsDoneWhenWhatFollowsIsRefused_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("ending");
        for (const auto& [name, command] : storedThenRefused()) {
            if (!command.handsOver) {
                QTest::addRow("%s, rows kept", qUtf8Printable(name)) << name << QString("rows kept");
                continue;
            }
            for (const char* ending : {"let go", "Отмена", "time-out"})
                QTest::addRow("%s, %s", qUtf8Printable(name), ending) << name << QString(ending);
        }
    }

    void storedIsShownAsDoneWhenWhatFollowsIsRefused()
    {
        QFETCH(QString, command);
        QFETCH(QString, ending);
        const StoredThenRefused& tried = storedThenRefused().at(command);
        Workstation w;
        std::optional<TakesTheLockAfter> colleague;
        const WaitWindows windows;
        int waits = 0;
        tried.work(w, [&](std::function<bool(const QString&)> matches) {
            colleague.emplace(w, everyHold.front(), std::move(matches));
            if (ending == "rows kept")
                return;
            if (ending == "time-out") {
                w.application().desk().database().connection().setBusyTimeout(
                    std::chrono::milliseconds(1500));
                return;
            }
            w.on("lockWait", [&] {
                ++waits;
                if (ending == "Отмена")
                    w.click("Отмена");
                else
                    colleague->letGo();
            });
        });
        QVERIFY(colleague && colleague->took());
        if (ending != "time-out")
            QCOMPARE(waits, ending == "rows kept" ? 0 : 1);
        QCOMPARE(windows.shown(), ending == "rows kept" ? 0 : 1);
        QStringList messages = w.takeMessages();
        messages.removeAll("Удалить эту запись?");
        if (ending == "let go") {
            QCOMPARE(messages, QStringList());
            tried.shown(w);
            tried.stored(w);
            return;
        }
        if (tried.handsOver) {
            QCOMPARE(messages,
                     QStringList{"Сохранено. Следующее окно не открылось: база данных занята другим "
                                 "рабочим местом. Оно откроется само, когда база данных освободится."});
            QCOMPARE(w.openScreens(), QStringList());
        } else {
            QCOMPARE(messages, QStringList());
            QVERIFY(w.find("refusedRows").isVisible());
            QCOMPARE(w.gridColumn(), QStringList{"…"});
        }

        colleague->letGo();
        QTRY_VERIFY(!w.openScreens().isEmpty() &&
                    (!w.tryFind("refusedRows") || !w.tryFind("refusedRows")->isVisible()));
        tried.shown(w);
        tried.stored(w);
        QCOMPARE(w.takeMessages(), QStringList());
    }

    // Under a colleague's read or write, a backup and a restore wait in the window of every wait. Once the
    // colleague lets go they do their work; "Отмена" and the time-out leave the earlier backup and the data
    // as they were, and say why.
    void backupAndRestoreWaitInTheWindow_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("hold");
        QTest::addColumn<QString>("ending");
        const std::pair<const char*, QString> holds[] = {{"read", everyHold[2]}, {"write", everyHold[1]}};
        for (const QString& entry : {backupEntry, restoreEntry}) {
            for (const auto& [holdName, hold] : holds) {
                for (const char* ending : {"let go", "Отмена", "time-out"})
                    QTest::addRow("%s, %s, %s", entry == backupEntry ? "backup" : "restore", holdName, ending)
                        << entry << hold << QString(ending);
            }
        }
    }

    void backupAndRestoreWaitInTheWindow()
    {
        QFETCH(QString, entry);
        QFETCH(QString, hold);
        QFETCH(QString, ending);
        Workstation w;
        w.addCounterparty("Альфа");
        w.start();
        const QString folder = w.outside("Архив");
        const QString kbackup = folder + "/kbackup";
        runErrand(w, backupEntry, folder);
        w.takeMessages();
        w.addCounterparty("Бета");
        w.application().desk().database().connection().setBusyTimeout(std::chrono::milliseconds(1500));

        // The restore first remembers its folder, and only then begins.
        std::optional<LockHolder> holder;
        std::optional<TakesTheLockAfter> colleague;
        if (entry == backupEntry)
            holder.emplace(w.dataFolder(), hold);
        else
            colleague.emplace(
                w, hold, [](const QString& sql) { return sql.startsWith("UPDATE \"arput1\""); },
                TakesTheLockAfter::Moment::AsItEnds);
        const auto letGo = [&] {
            if (holder)
                holder->letGo();
            holder.reset();
            if (colleague)
                colleague->letGo();
        };
        int waits = 0;
        runErrand(w, entry, entry == backupEntry ? folder : kbackup, [&] {
            if (ending == "time-out")
                return;
            w.on("lockWait", [&] {
                ++waits;
                if (ending == "Отмена")
                    w.click("Отмена");
                else
                    letGo();
            });
        });
        if (colleague)
            QVERIFY(colleague->took());
        if (ending != "time-out")
            QCOMPARE(waits, 1);
        QStringList messages = w.takeMessages();
        letGo();
        messages.removeAll("Начато архивирование базы в папку \\kbackup\\");

        Database copy(kbackup + "/dorve.dbc", Connection::Access::ReadOnly);
        if (ending == "let go") {
            QCOMPARE(messages, QStringList{entry == backupEntry ? "Архивирование базы завершено!"
                                                                : "Перенос данных завершен!"});
            QCOMPARE(namesIn(copy),
                     entry == backupEntry ? QStringList({"Альфа", "Бета"}) : QStringList{"Альфа"});
            QCOMPARE(namesIn(w.database()),
                     entry == backupEntry ? QStringList({"Альфа", "Бета"}) : QStringList{"Альфа"});
        } else {
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages.front().startsWith(refusal) &&
                         messages.front().endsWith("Файл: " +
                                                   QDir::toNativeSeparators(w.dataFolder() + "dorve.dbc")),
                     qUtf8Printable(messages.front()));
            QCOMPARE(namesIn(copy), QStringList{"Альфа"});
            QCOMPARE(namesIn(w.database()), QStringList({"Альфа", "Бета"}));
        }
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"kbackup"});
    }

    // A window manager that minimises the wait window takes the program with it; both come back, the program
    // as it was.
    void minimisedWaitLeavesTheProgramOnScreen()
    {
        Workstation w;
        w.start();
        QWidget& program = w.application();
        program.setWindowState(Qt::WindowMaximized);
        LockHolder holder(w.dataFolder(), everyHold.front());
        bool minimised = false;
        w.on("lockWait", [&] {
            w.front().setWindowState(Qt::WindowMinimized);
            program.setWindowState(program.windowState() | Qt::WindowMinimized);
            QVERIFY(QTest::qWaitFor([&] { return !w.front().isMinimized() && !program.isMinimized(); }));
            minimised = true;
            holder.letGo();
        });
        w.on("vvspka", [&] { w.closeFront(); });
        w.click("Добавить КА");
        QVERIFY(minimised);
        QCOMPARE(program.windowState(), Qt::WindowMaximized);
    }

    // A file replaced by another of the same name goes only with a write that went through: whatever ends a
    // wait for a colleague's read or write before that, the old file stays, and so does its name.
    void replacedFileGoesOnlyIfTheWriteWentThrough_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("hold");
        QTest::addColumn<QString>("ending");
        const std::pair<const char*, QString> holds[] = {{"read", everyHold[2]}, {"write", everyHold[0]}};
        for (const auto& [place, filled] : filledPlaces()) {
            for (const auto& [holdName, hold] : holds) {
                for (const char* ending : {"let go", "Отмена", "time-out", "killed"})
                    QTest::addRow("%s, %s, %s", qUtf8Printable(place), holdName, ending)
                        << place << hold << QString(ending);
            }
        }
    }

    void replacedFileGoesOnlyIfTheWriteWentThrough()
    {
        QFETCH(QString, place);
        QFETCH(QString, hold);
        QFETCH(QString, ending);
        const FilledPlace& tried = filledPlaces().at(place);
        Workstation w;
        const Record owner = tried.addOwner(w);
        owner.write({{*tried.field, tried.file}});
        const QDir kdoks(w.dataFolder() + "kdoks");
        replaceFile(kdoks.filePath(tried.file), "old");

        std::optional<LockHolder> holder;
        if (ending == "killed") {
            ChildProcess other;
            other.startAnotherSelf({"--replace", place, w.outside({})});
            QCOMPARE(other.nextLine(), "ready");
            holder.emplace(w.dataFolder(), hold);
            other.write("go\n");
            QCOMPARE(other.nextLine(), "waiting");
            other.kill();
            QVERIFY(other.waitForFinished(patienceMs));
        } else {
            tried.replace(w, [&] {
                holder.emplace(w.dataFolder(), hold);
                if (ending == "time-out") {
                    w.application().desk().database().connection().setBusyTimeout(std::chrono::seconds(1));
                    return;
                }
                w.on("lockWait", [&] {
                    if (ending == "Отмена")
                        w.click("Отмена");
                    holder->letGo();
                });
            });
        }
        if (ending == "time-out" || ending == "killed")
            holder->letGo();

        const QStringList messages = w.takeMessages();
        // A time-out refuses also what the command reads after it, while the colleague holds on.
        if (ending == "Отмена" || ending == "time-out")
            QVERIFY2(messages.value(0).startsWith(refusal) && (messages.size() == 1 || ending == "time-out"),
                     qUtf8Printable(messages.join(" | ")));
        else
            QCOMPARE(messages, QStringList());
        QCOMPARE(kdoks.entryList(QDir::Files | QDir::Hidden), QStringList{tried.file});
        const QByteArray content = readFile(kdoks.filePath(tried.file));
        if (ending == "let go")
            QVERIFY2(content.startsWith(tried.newStart), content.left(8).toHex().constData());
        else
            QCOMPARE(content, "old");
        QCOMPARE(owner[*tried.field], tried.file);
    }
};

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    if (argc == 4 && argv[1] == std::string_view("--replace"))
        replaceUntilKilled(argv[2], argv[3]);
    if (argc == 3 && argv[1] == std::string_view("--click-the-dialog"))
        clickTheDialogWhileItWaits(argv[2]);
    WaitsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "waits_test.moc"
