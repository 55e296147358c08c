/*
 * Tests the journal of counterparties through its widgets: searching, adding, deleting, history,
 * the black list and the screens reached from it. A test commonly makes its own Workstation,
 * writes records through the database connection, calls start(), and then clicks and compares the
 * grid, the messages and the stored rows. Records written before start() are there when the
 * journal first loads. Scripts for dialogs are queued before the click that opens them, and a
 * check that fails inside a script leaves that script alone, after which the harness closes the
 * dialog. takeMessages() empties the list, so a later check sees just what came since.
 */
#include "forms/look.h"
#include "harness/workstation.h"

using namespace selvinor;

namespace {

const QString nameBox = "Наименование Контрагента";

// Asks the model for the colour instead of looking at painted pixels; a row without a background
// gives an invalid colour.
QColor rowColour(Workstation& w, int row)
{
    return w.grid().model()->index(row, 0).data(Qt::BackgroundRole).value<QColor>();
}

} // namespace

class JournalTest : public QObject
{
    Q_OBJECT

private slots:
    void searchTakesAnyCaseAndNoWildcards()
    {
        Workstation w;
        // Listed in the order the grid must show. Ё stands beside Е and case is ignored; by plain
        // character codes "ЁЛКА" would come before "Д'Артаньян_и_Ко".
        const QStringList names{"", "100% <b>сок</b>", "Д'Артаньян_и_Ко", "Ель", "ЁЛКА", "жёлудь"};
        // Added out of order, so the order in the grid cannot come from the order of insertion.
        // "Ель", at position 3, is the one person, which the filter by kind below relies on.
        for (const int position : {5, 3, 0, 4, 2, 1})
            w.addCounterparty(names[position], position == 3 ? Kind::Person : Kind::Legal);
        // Record 1 is the first one added, "жёлудь". Its snapshot must not appear as a seventh
        // row.
        appendSnapshot(w.database().record(prdspka, 1), snapshotFields({}), {});
        w.start();
        QCOMPARE(w.gridColumn(), names);

        // "ёл" matches anywhere in a name and in either case, but not "Ель", as ё and е differ. "
        // ЕЛ " loses its outer blanks. "%", "_", the apostrophe and "<B>" stand for themselves. An
        // emptied box is expected to list nothing, not everything.
        const std::pair<QString, QStringList> cases[] = {
            {"ёл", {"ЁЛКА", "жёлудь"}}, {" ЕЛ ", {"Ель"}},   {"%", {names[1]}}, {"_", {names[2]}},
            {"д'а", {names[2]}},        {"<B>", {names[1]}}, {"", {}}};
        for (const auto& [text, found] : cases) {
            w.fill("Поиск", text);
            QCOMPARE(w.gridColumn(), found);
        }
        w.find("Статус").setFocus();
        // One step down in the list of kinds chooses persons. The list then shows "Ель" although
        // the search box was left empty, so the kind replaces the search.
        w.press(Qt::Key_Down);
        QCOMPARE(w.gridColumn(), QStringList{"Ель"});
        w.click("Все записи");
        QCOMPARE(w.gridColumn(), names);
    }

    void commandsNeedACurrentRow()
    {
        // The database has no counterparties, so no row can be current.
        Workstation w;
        w.start();
        for (const char* command : {"Карточка Контрагента", "Изменить карточку КА", "История",
                                    "Договоры Контрагента", "В Черный Список"}) {
            w.click(command);
            QCOMPARE(w.takeMessages(), QStringList{"Выберите запись!"});
        }
        // Deleting asks its question even without a row. Confirming it must bring no second
        // message, which comparing with a list of one checks.
        w.answer("Да");
        w.click("Удалить КА");
        QCOMPARE(w.takeMessages(), QStringList{"Удалить эту запись?"});
    }

    void duplicateWarning_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("warns");
        // Differs from the stored "ооо ёжик" in case and outer blanks alone, which do not count.
        // The doubled blank in the next row does count, so that name is taken as new.
        QTest::newRow("case and outer blanks") << " ООО ЁЖИК " << true;
        QTest::newRow("inner blanks") << "ООО  Ёжик" << false;
        QTest::newRow("beginning only") << "ООО Ёж" << false;
        QTest::newRow("another kind") << "Сидоров" << false;
        QTest::newRow("deleted, with a snapshot") << "Бывший" << false;
    }

    void duplicateWarning()
    {
        QFETCH(QString, typed);
        QFETCH(bool, warns);
        Workstation w;
        w.addCounterparty("ооо ёжик");
        w.addCounterparty("Сидоров", Kind::Person);
        const Record former = w.addCounterparty("Бывший");
        // The snapshot is made before the record is removed, so the name "Бывший" lives on in the
        // history. Neither the removed record nor its snapshot may cause a warning.
        appendSnapshot(former, snapshotFields({}), {});
        former.remove();
        w.start();

        w.on("vvspka", [&] {
            w.fill(nameBox, typed);
            if (warns) {
                // The first warning is cancelled, which must lead back to the open vvspka dialog
                // with the text still in it. The second is accepted, by a script queued here for
                // the click on "Ввод" that both cases share. Where no warning is due, a vopr
                // dialog would find no script and fail the test.
                w.on("vopr", [&] { w.click("Отмена"); });
                w.click("Ввод");
                QCOMPARE(w.frontName(), "vvspka");
                w.on("vopr", [&] { w.click("Продолжить"); });
            }
            w.click("Ввод");
        });
        w.click("Добавить КА");
        QCOMPARE(w.frontName(), "kartka");
        // After the add, nomrec leads to the new record, so its stored flags can be read without
        // searching for it by name.
        const Row added = w.database().record(prdspka, w.state().nomrec).read();
        QVERIFY(added[prdspka.zap] && !added[prdspka.kl]);
    }

    void refusedAddLeavesNoRecordAndUsesUpItsNumber()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.addCounterparty("Бета");
        w.start();
        // Leaves "Бета" as the one row listed, and so the current one to which the journal must
        // return after the refused add.
        w.fill("Поиск", "бе");
        w.on("vvspka", [&] {
            // Behind the dialog the search has given way to every live record, and the new one is current.
            const BoundGrid& journal = *w.application().findChild<BoundGrid*>();
            QCOMPARE(journal.model()->index(0, 0).data().toString(), QString());
            QCOMPARE(journal.model()->rowCount(), 3);
            QCOMPARE(journal.currentIndex().row(), 0);
            // A name of blanks counts as empty: the message comes and the dialog stays open, so
            // the script can go on.
            w.fill(nameBox, "  ");
            w.click("Ввод");
            QCOMPARE(w.takeMessages(), QStringList{"Заполните реквизиты Контрагента"});
            // A valid name is typed but never confirmed, so closing the dialog must still discard
            // the record.
            w.fill(nameBox, "Аврора");
            w.closeFront();
        });
        w.click("Добавить КА");
        QCOMPARE(w.gridColumn(), QStringList({"Альфа", "Бета"}));
        // The whole list is back rather than the search, with "Бета" current again, now in row 1.
        QCOMPARE(w.currentRow(), 1);

        w.on("vvspka", [&] {
            // Here qwt() is called with two dialogs open, one over the other, and the script
            // closes neither itself. The record begun must be gone all the same.
            w.on("predspvl", [&] { w.application().qwt(); });
            w.click("Статус контрагента");
        });
        w.click("Добавить КА");
        QCOMPARE(w.database().count(prdspka), 2);
        // "Альфа" and "Бета" took numbers 1 and 2, and the two refused adds took 3 and 4. Two
        // records remain, but the counter does not go back.
        QCOMPARE(w.database().first(lastn11)[lastn11.pn], 4);
    }

    void deletionTakesTheRecordAlone()
    {
        Workstation w;
        for (const char* name : {"А", "Б", "В"})
            appendSnapshot(w.addCounterparty(name), snapshotFields({}), {});
        w.start();
        w.clickCell(1);
        // Answer, names left and current row after it. "Нет" changes nothing. The first "Да"
        // deletes "Б" in row 1, and "В" moves up into that row. The second deletes "В", the last
        // row, so the current row falls back to 0.
        const std::tuple<const char*, QStringList, int> steps[] = {
            {"Нет", {"А", "Б", "В"}, 1}, {"Да", {"А", "В"}, 1}, {"Да", {"А"}, 0}};
        for (const auto& [answer, left, current] : steps) {
            w.answer(answer);
            w.click("Удалить КА");
            QCOMPARE(w.gridColumn(), left);
            QCOMPARE(w.currentRow(), current);
        }
        QCOMPARE(w.takeMessages().size(), 3);
        // The snapshots of "Б" and "В" outlive their records.
        QCOMPARE(w.database().count(allSnapshots()), 3);

        // Removed through the test's own connection, so the grid still shows "А" when its card is
        // asked for. The journal must notice, say so and list afresh.
        w.database().record(prdspka, 1).remove();
        w.click("Карточка Контрагента");
        QVERIFY(w.takeMessages().value(0).startsWith("Этой записи больше нет"));
        QCOMPARE(w.gridColumn(), QStringList());
    }

    void clickFromAnotherScreenDeletesTheRowInSight()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.addCounterparty("Бета");
        w.start();
        // Opening a card and leaving it makes the journal come back to "Альфа"; the click on row 1
        // then has to override that.
        w.click("Карточка Контрагента");
        w.click("Выход");
        w.clickCell(1);
        // Looked up while the journal is in front: once the menu has opened another screen, find()
        // would search that one instead.
        QWidget& remove = w.find("Удалить КА");
        w.menu("Лицензионное соглашение");
        w.answer("Да");
        // Through the window, as a real click comes.
        QTest::mouseClick(w.application().windowHandle(), Qt::LeftButton, {},
                          remove.mapTo(&w.application(), remove.rect().center()));
        QCOMPARE(w.takeMessages(), QStringList{"Удалить эту запись?"});
        // "Бета", picked last, is gone, and not "Альфа", whose card was opened before.
        QCOMPARE(w.gridColumn(), QStringList{"Альфа"});
    }

    // However the user makes a row current, every dialog and screen that the journal can reach comes back to
    // it, and "Удалить КА" deletes that row and no other.
    void theRowPickedIsTheOneWorkedOn()
    {
        using Steps = std::function<void(Workstation&)>;
        // Sorted by name, row 2 is "Вега". In its history, row 1 is the second snapshot, "Вега 2".
        const Steps enterHistory = [](Workstation& w) {
            w.clickCell(2);
            w.click("История");
            w.clickCell(1);
        };
        // The name of the way, the steps that pick a row, the name that must then be current, and
        // the names left in the table after deleting it. Snapshots are in the same table, so the
        // full set is six names and each list lacks the one picked.
        const std::tuple<const char*, Steps, QString, QStringList> ways[] = {
            {"click",
             [](Workstation& w) { w.clickCell(2); },
             "Вега",
             {"Альфа", "Бета", "Вега 1", "Вега 2", "Гамма"}},
            {"arrows",
             [](Workstation& w) {
                 w.clickCell(0);
                 w.press(Qt::Key_Down);
             },
             "Бета",
             {"Альфа", "Вега", "Вега 1", "Вега 2", "Гамма"}},
            {"search",
             [](Workstation& w) { w.fill("Поиск", "гам"); },
             "Гамма",
             {"Альфа", "Бета", "Вега", "Вега 1", "Вега 2"}},
            {"kind",
             [](Workstation& w) {
                 w.find("Статус").setFocus();
                 // "Бета" is the one person, so choosing that kind leaves it as the single row.
                 w.press(Qt::Key_Down);
             },
             "Бета",
             {"Альфа", "Вега", "Вега 1", "Вега 2", "Гамма"}},
            {"a snapshot", enterHistory, "Вега 2", {"Альфа", "Бета", "Вега", "Вега 1", "Гамма"}},
            {"history and back",
             [&](Workstation& w) {
                 // Leaving the card returns to the history, and "Журнал КА" then to the live list.
                 // The row expected there is the live "Вега", not the snapshot that was picked.
                 enterHistory(w);
                 w.click("Карточка Контрагента");
                 w.click("Выход");
                 w.click("Журнал КА");
             },
             "Вега",
             {"Альфа", "Бета", "Вега 1", "Вега 2", "Гамма"}},
            {"the next row after deleting the remembered one",
             [](Workstation& w) {
                 // "Альфа" is deleted here already, so this list ends up two names short: "Альфа"
                 // now and "Бета" at the end.
                 w.answer("Да");
                 w.click("Удалить КА");
             },
             "Бета",
             {"Вега", "Вега 1", "Вега 2", "Гамма"}},
        };
        const auto closing = [](Workstation& w, const char* dialog) {
            // Queues the script without opening anything, so it must be called before the key or
            // click that brings the dialog up.
            w.on(dialog, [&w] { w.press(Qt::Key_Escape); });
        };
        // Each entry must leave the journal in front again. They run one after another in the same
        // workstation, so each one also starts from whatever the one before left behind.
        const std::pair<const char*, Steps> dialogs[] = {
            {"preview",
             [](Workstation& w) {
                 w.on("jourka", [&w] { w.click("Выход"); });
                 w.click("Печать Журнала");
             }},
            {"Ctrl+P",
             [&](Workstation& w) {
                 closing(w, "chlog");
                 w.press(Qt::Key_P, Qt::ControlModifier);
             }},
            {"Ctrl+N",
             [&](Workstation& w) {
                 closing(w, "nast");
                 w.press(Qt::Key_N, Qt::ControlModifier);
             }},
            {"Ctrl+A",
             [](Workstation& w) {
                 w.on("zast", [&w] { w.press(Qt::Key_Space); });
                 w.press(Qt::Key_A, Qt::ControlModifier);
             }},
            {"Ctrl+L",
             [](Workstation& w) {
                 w.press(Qt::Key_L, Qt::ControlModifier);
                 w.click("Выход");
             }},
            {"Ctrl+H",
             [](Workstation& w) {
                 w.press(Qt::Key_H, Qt::ControlModifier);
                 w.click("Выход");
             }},
            {"the menu's journal", [](Workstation& w) { w.menu("Контрагенты"); }},
            {"the menu's exit, not confirmed",
             [](Workstation& w) {
                 w.answer("Нет");
                 w.menu("Выход");
             }},
            {"a card",
             [](Workstation& w) {
                 w.click("Карточка Контрагента");
                 w.click("Выход");
             }},
            {"a refused add",
             [](Workstation& w) {
                 if (w.state().kluu == JournalMode::History)
                     return; // it would list the live records
                 w.on("vvspka", [&w] { w.closeFront(); });
                 w.click("Добавить КА");
             }},
            {"black list",
             [&](Workstation& w) {
                 closing(w, "vvchs");
                 w.click("В Черный Список");
             }},
        };
        for (const auto& [way, pick, picked, left] : ways) {
            Workstation w;
            w.addCounterparty("Альфа");
            w.addCounterparty("Бета", Kind::Person);
            const Record vega = w.addCounterparty("Вега");
            // The record is renamed and copied twice, then gets its first name back without a
            // copy: a live "Вега" with the snapshots "Вега 1" and "Вега 2".
            for (const char* name : {"Вега 1", "Вега 2", "Вега"}) {
                vega.write({{prdspka.namek, name}});
                // Made a QString because comparing two character pointers would compare addresses,
                // not text.
                if (name != QString("Вега"))
                    appendSnapshot(vega, snapshotFields({}), {});
            }
            w.addCounterparty("Гамма");
            w.start();
            // The journal remembers a counterparty that the dialog stood on.
            closing(w, "vvchs");
            w.click("В Черный Список");
            pick(w);
            for (const auto& [dialog, open] : dialogs) {
                open(w);
                QVERIFY2(w.grid().currentText(prdspka.namek) == picked,
                         (QString(way) + ", " + dialog).toUtf8());
            }
            w.answer("Да");
            w.click("Удалить КА");
            QStringList stored;
            // Reads the table itself, live records and snapshots alike, so a wrong row deleted
            // shows up even if the grid hides it. Sorted, since the rows come in no order that the
            // expected lists follow.
            for (const Row& row : w.database().read(prdspka))
                stored << row[prdspka.namek];
            stored.sort();
            QVERIFY2(stored == left, way);
            QVERIFY(w.takeMessages().contains("Удалить эту запись?"));
        }
    }

    void historyModeSurvivesEveryWayBack()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        const Record live = w.addCounterparty("Бета");
        // The older snapshot has the name that sorts last. The history must therefore be listed in
        // the order the snapshots were taken, which sorting by name would reverse.
        for (const char* name : {"Я раньше", "А потом"}) {
            live.write({{prdspka.namek, name}});
            appendSnapshot(live, snapshotFields({}), {});
        }
        live.write({{prdspka.namek, "Бета"}});
        w.start();
        w.clickCell(1);
        w.click("История");
        w.clickCell(1);
        w.click("Изменить карточку КА");
        QCOMPARE(w.takeMessages(), QStringList{"Историю не изменить!!! - Всемирная История - БАНК ИМПЕРИАЛ"});

        // Both the list and the row are checked, since a screen could come back to the history and
        // yet lose the chosen snapshot.
        const auto expectHistory = [&] {
            QCOMPARE(w.gridColumn(), QStringList({"Я раньше", "А потом"}));
            QCOMPARE(w.currentRow(), 1);
        };
        w.click("Карточка Контрагента");
        w.click("Выход");
        expectHistory();
        w.click("Договоры Контрагента");
        w.click("В Журнал");
        expectHistory();
        w.menu("Контрагенты");
        expectHistory();
        // This button is the way out of the history. The current row is then "Бета", whose history
        // was shown.
        w.click("Журнал КА");
        QCOMPARE(w.gridColumn(), QStringList({"Альфа", "Бета"}));
        QCOMPARE(w.currentRow(), 1);
    }

    void namesAreEditedOnlyInTheirMode()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.addCounterparty("Бета");
        w.start();
        w.doubleClickCell(0);
        // Outside the editing mode a double click must open no editor in the cell.
        QVERIFY(!w.tryFind("namek"));
        w.click("Редактировать");
        // The keys go to whatever has the focus, so the button must have put it into the name of
        // the current row, "Альфа", with typing replacing the old text.
        w.type("Омега");
        w.click("Сохранить");
        QCOMPARE(w.gridColumn(), QStringList({"Бета", "Омега"}));
        // "Омега" sorts after "Бета", so the renamed row moves from 0 to 1 and must stay current.
        QCOMPARE(w.currentRow(), 1);
        w.click("Редактировать");
        // While names are being edited, a double click opens the card of the row clicked, here
        // "Бета".
        w.doubleClickCell(0);
        QCOMPARE(w.frontName(), "kartk");
        QCOMPARE(w.text("Краткое Наименование КА"), "Бета");
    }

    void blackListNeedsAReasonAndPaintsTheRow()
    {
        Workstation w;
        const Record debtor = w.addCounterparty("Альфа");
        w.addCounterparty("Бета");
        w.start();
        w.on("vvchs", [&] {
            // The first press, without a reason, must bring a message and leave the dialog open;
            // the second, with "Долг" filled in, is accepted.
            w.click("В Черный Список");
            w.fill("Причина внесения в черный список", "Долг");
            w.click("В Черный Список");
        });
        w.click("В Черный Список");
        QCOMPARE(debtor[prdspka.datchs], QDate::currentDate());
        // Makes the other row current before the colours are compared.
        w.clickCell(1);
        QCOMPARE(rowColour(w, 0), toQColor(w.state().svt1));
        QCOMPARE(rowColour(w, 1), toQColor(w.state().svt7));

        w.clickCell(0);
        w.on("vvchs", [&] {
            // Entering a second time is refused with a message and the dialog stays, so the next
            // click can take the counterparty off. The dialog after that tries to take it off
            // again. The three refusals are compared together below.
            w.click("В Черный Список");
            w.click("Из Черного Списка");
        });
        w.click("В Черный Список");
        w.on("vvchs", [&] { w.click("Из Черного Списка"); });
        w.click("В Черный Список");
        QCOMPARE(w.takeMessages(),
                 QStringList({"Заполните причину внесения в черный список!",
                              "Контрагент уже в черном списке!", "Контрагент не в черном списке!"}));
        QVERIFY(!debtor[prdspka.chs]);
        // Leaving the black list clears the flag but keeps the reason.
        QCOMPARE(debtor[prdspka.oschs], "Долг");
    }

    // From the start: view card, register, employees, contracts, journal, the same again through the menu.
    void screensByLevelAndSize_data()
    {
        QTest::addColumn<QString>("level");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("opened");
        // The heights lie on the limits: 767 is still small, 768 is medium and 1024 is large. The
        // level goes by its first character, so "12" opens the same family as "1", and "21" as
        // "2". In the names, z marks large, q medium, and p the levels other than 1; spbala has q
        // for large too, and the card and the employees never have p.
        QTest::newRow("1 small") << "1" << 767
                                 << "predspkk kartk spbala ksotp spdog predspkk predspkk predspkk";
        QTest::newRow("12 large") << "12" << 1024
                                  << "predspkkz kartkz spbalaq ksotpz spdogz predspkkz predspkkz predspkkz";
        QTest::newRow("empty medium")
            << "" << 768 << "predspkkq kartkq spbalaqp ksotpq spdogqp predspkkq predspkkq predspkkq";
        QTest::newRow("2 small") << "2" << 600
                                 << "predspkkp kartk spbalap ksotp spdogp predspkkp predspkkp predspkkp";
        QTest::newRow("21 large")
            << "21" << 1080 << "predspkkzp kartkz spbalaqp ksotpz spdogzp predspkkzp predspkkzp predspkkzp";
    }

    void screensByLevelAndSize()
    {
        QFETCH(QString, level);
        QFETCH(int, height);
        Workstation w(height);
        // Without a counterparty the commands below would have no current row to work on.
        w.addCounterparty("Альфа");
        w.startAs(level);
        QStringList seen{w.frontName()};
        const auto follow = [&](const QString& button) {
            w.click(button);
            seen << w.frontName();
        };
        // The button for editing is missing for levels that begin with 2. The empty level has it,
        // although its screens are named like those of level 2.
        QCOMPARE(w.tryFind("Изменить карточку КА") == nullptr, level.startsWith('2'));
        follow("Карточка Контрагента");
        follow("Баланс");
        w.click("Выход");
        // The employees open as a modal dialog, so the name must be noted from inside its script,
        // before the click returns. on() needs the exact name beforehand, hence the choice by
        // height: 767 gives ksotp, 768 ksotpq and 1024 ksotpz.
        w.on(height < 768    ? "ksotp"
             : height < 1024 ? "ksotpq"
                             : "ksotpz",
             [&] {
                 seen << w.frontName();
                 w.click("Выход");
             });
        w.click("Сотрудники");
        follow("Договоры Контрагента");
        follow("В Журнал");
        // Not noted, as the card was already seen; what counts is the screen that leaving it
        // returns to.
        w.click("Карточка Контрагента");
        follow("Выход");
        w.menu("Контрагенты");
        seen << w.frontName();
        QTEST(seen.join(' '), "opened");
    }
};

QTEST_MAIN(JournalTest)
#include "journal_test.moc"
