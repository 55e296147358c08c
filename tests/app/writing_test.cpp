// What becomes of typed text: in a box, in a cell, and when it cannot be written.

#include "data/items.h"
#include "harness/workstation.h"

#include <QClipboard>
#include <QLineEdit>
#include <QMenu>

using namespace selvinor;

namespace {

// Adds the counterparty before the start, so that the journal already lists it, and opens its
// card. The returned record lets a test compare what is stored with what the box shows.
Record openCard(Workstation& w, const FieldValues& values = {})
{
    const Record record = w.addCounterparty("Ромашка", Kind::Legal, values);
    w.start();
    w.click("Изменить карточку КА");
    // With no busy timeout, a write that meets another's lock fails at once. With a longer one the
    // tests that hold a transaction open would wait at each attempt.
    w.application().desk().database().connection().setBusyTimeout({});
    return record;
}

// Opens the journal for editing with two rows, so that a test can also move to another row. The
// returned record belongs to the first row, where typing starts.
Record startRenaming(Workstation& w)
{
    const Record first = w.addCounterparty("Астра");
    w.addCounterparty("Ромашка");
    w.start();
    w.click("Редактировать");
    return first;
}

} // namespace

class WritingTest : public QObject
{
    Q_OBJECT

private slots:
    // Each way out gets a fresh workstation, since a value written by an earlier one would hide a
    // way that writes nothing.
    void typingIsWrittenOnEveryWayOut()
    {
        const std::function<void(Workstation&)> waysOut[] = {
            [](Workstation& w) { w.press(Qt::Key_Tab); },
            [](Workstation& w) { w.closeFront(); },
            [](Workstation& w) { w.press(Qt::Key_C, Qt::AltModifier); },
            [](Workstation& w) { w.application().close(); },
        };
        for (const auto& leave : waysOut) {
            Workstation w;
            const Record record = openCard(w);
            w.fill("ИНН", "0123");
            leave(w);
            QCOMPARE(record[prdspka.inn], "0123");
        }
    }

    // Entering and leaving a box without typing must not write it. Otherwise the card would put
    // "старый" back over the value that was stored after it was opened.
    void untouchedBoxesOverwriteNothingAndLongValuesStayWhole()
    {
        Workstation w;
        // All 300 letters are the same, so it does not matter which one Delete removes: 299 are
        // left. A box that cut long values would leave fewer.
        const QString address(300, u'я');
        const Record record = openCard(w, {{prdspka.ua, address}, {prdspka.tel, "старый"}});
        record.write({{prdspka.tel, "с другого места"}});
        w.find("Телефон").setFocus();
        w.find("Юридический адрес").setFocus();
        w.press(Qt::Key_Delete);
        w.click("Ввод");
        QCOMPARE(record[prdspka.tel], "с другого места");
        QCOMPARE(record[prdspka.ua], address.left(299));
    }

    // A write that fails must stop whatever caused it: the button, the closing of the card, the
    // menu and the closing of the program. Each of the four gives one message, and the text stays
    // in the box for another try.
    void failedWriteKeepsTheTextAndStopsTheCommand()
    {
        Workstation w;
        const Record record = openCard(w);
        w.fill("ИНН", "777");
        {
            // The open transaction keeps the database busy until the closing brace, after which
            // the same click succeeds.
            const Transaction otherWorkstation = w.database().transaction();
            w.click("Ввод");
            w.closeFront();
            w.menu("Контрагенты");
            QVERIFY(!w.application().close());
        }
        const QStringList messages = w.takeMessages();
        QCOMPARE(messages.size(), 4);
        QCOMPARE(messages.filter("Не удалось сохранить данные: база данных занята").size(), 4);
        QCOMPARE(w.text("ИНН"), "777");

        w.click("Ввод");
        QCOMPARE(record[prdspka.inn], "777");
        // One snapshot in all: the four failed attempts left none behind.
        QCOMPARE(w.database().count(snapshotsOf(1)), 1);
    }

    // The refused text holds the focus in its box until Escape gives it up. The button then
    // reports the deletion again, and the card can still be closed.
    void cardOfADeletedRecordSaysSoAndWritesNothing()
    {
        Workstation w;
        openCard(w).remove();
        w.fill("ИНН", "777");
        w.press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), &w.find("ИНН"));
        w.press(Qt::Key_Escape);
        QCOMPARE(w.text("ИНН"), "");
        w.click("Ввод");
        QCOMPARE(w.takeMessages().filter("Этого контрагента больше нет: он удален").size(), 2);
        // Writing to a deleted record must not bring it back as a new row.
        QCOMPARE(w.database().count(prdspka), 0);
        w.closeFront();
        QCOMPARE(w.openScreens(), QStringList());
    }

    // The same rule for a cell: both Return and the button are refused while the lock lasts, and
    // the second click on the button writes the text that was kept.
    void failedCellKeepsItsText()
    {
        Workstation w;
        openCard(w);
        const Record contract = appendContract(w.database(), *w.owner(1));
        w.click("Договоры Контрагента");
        w.type("15-А");
        {
            const Transaction otherWorkstation = w.database().transaction();
            w.press(Qt::Key_Return);
            w.click("В Журнал");
        }
        QCOMPARE(w.takeMessages().filter("занята").size(), 2);
        QCOMPARE(w.text("ndog"), "15-А");
        w.click("В Журнал");
        QCOMPARE(contract[dogo.ndog], "15-А");
    }

    // F2 must open the cell with its stored text, and End puts the cursor behind it, so typing
    // adds to "Астра". An editor that started empty would store only ", АО".
    void multiLineCellIsEditedFromItsPresentText()
    {
        Workstation w;
        const Record record = startRenaming(w);
        w.press(Qt::Key_F2);
        w.press(Qt::Key_End);
        w.type(", АО");
        w.click("Сохранить");
        QCOMPARE(record[prdspka.namek], "Астра, АО");
    }

    // The text can no longer be written, so the click on the other row is refused and row 0 stays
    // current. Escape drops the text, and the row is then shown as "(удалено)".
    void cellOfADeletedRecordTrapsNobody()
    {
        Workstation w;
        const Record record = startRenaming(w);
        w.type("Я");
        record.remove();
        w.clickCell(1);
        QCOMPARE(w.currentRow(), 0);
        w.press(Qt::Key_Escape);

        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, {}, {});
        QApplication::sendEvent(&w.grid(), &menuKey);
        QCOMPARE(w.takeMessages().filter("Этой записи больше нет").size(), 2);
        QCOMPARE(w.gridColumn(), QStringList({"(удалено)", "Ромашка"}));
    }

    // "0102" has no year and is refused. The refusal must also restore the minimised card, or the
    // user would be told of a box that is out of sight.
    void unwrittenTextBringsItsMinimisedScreenBack()
    {
        Workstation w;
        openCard(w);
        w.fill("Дата дов.", "0102");
        QWidget& card = w.front();
        card.showMinimized();
        w.menu("Контрагенты");
        QVERIFY(!w.takeMessages().filter("это не дата").isEmpty());
        QVERIFY(!card.isMinimized());
    }

    // A break or tab inside the text becomes one space and a break at the end disappears, in a
    // cell, a plain box and a date box alike.
    void pastedLineBreaksAreNotStored()
    {
        Workstation w;
        const Record record = startRenaming(w);
        const auto paste = [&](const QString& text) {
            QApplication::clipboard()->setText(text);
            w.press(Qt::Key_V, Qt::ControlModifier);
        };
        paste("Новая\nзаря\n");
        w.click("Изменить карточку КА");
        w.find("ИНН").setFocus();
        paste("77\t01\n");
        w.find("Дата дов.").setFocus();
        paste("1.02.2020\n");
        w.click("Ввод");
        QCOMPARE(record[prdspka.namek], "Новая заря");
        QCOMPARE(record[prdspka.inn], "77 01");
        QCOMPARE(record[prdspka.datdov], QDate(2020, 2, 1));
    }

    // The first click closes the card, so the rest of a double click lands on the button that is
    // now under the mouse. If it counted as a press, the journal would close too.
    void secondHalfOfADoubleClickPressesNothingOnTheNextScreen()
    {
        Workstation w;
        openCard(w);
        w.click("Ввод");
        QWidget& leave = w.find("Выход");
        // Qt reports the second press of a double click as MouseButtonDblClick, and a widget
        // treats that as an ordinary press unless told otherwise.
        for (const auto type : {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, {8, 8}, leave.mapToGlobal(QPointF(8, 8)), Qt::LeftButton, {}, {});
            QApplication::sendEvent(&leave, &event);
        }
        QCOMPARE(w.openScreens(), QStringList{"predspkk"});
    }

    void dateBoxTakesOnlyPossibleDates()
    {
        Workstation w;
        const Record record = openCard(w);
        // The empty text comes last and clears the date, which is why the refused dates below are
        // compared with a null one.
        const std::pair<QString, QDate> cases[] = {
            {"05032007", {2007, 3, 5}}, {"1,2,2020", {2020, 2, 1}}, {"", {}}};
        for (const auto& [typed, date] : cases) {
            w.fill("Дата дов.", typed);
            w.press(Qt::Key_Return);
            QCOMPARE(record[prdspka.datdov], date);
        }
        // Refused on leaving, and quoted and kept as typed: no keystroke is dropped on the way.
        const std::pair<QString, QString> refused[] = {{"31022020", "31.02.2020"},
                                                       {"1,2,20201", "01.02.20201"}};
        for (const auto& [typed, shown] : refused) {
            w.fill("Дата дов.", typed);
            w.click("Ввод");
            // The message quotes the text before its dash. Without any message, value(0) gives an
            // empty string and the comparison fails in the ordinary way.
            QCOMPARE(w.takeMessages().value(0).section(" — ", 0, 0), "«" + shown + "»");
            QCOMPARE(w.text("Дата дов."), shown);
            QCOMPARE(w.frontName(), "kartka");
            QCOMPARE(record[prdspka.datdov], QDate());
        }
    }

    // Menu entries change the text without a keystroke, and such changes must be written too. The
    // entries are picked by position: 1 copies, 2 pastes and 3 empties the selection.
    void editMenuChangesReachTheField()
    {
        Workstation w;
        const Record record = openCard(w, {{prdspka.tel, "123"}});
        const auto choose = [&](const QString& name, int bar) {
            auto& box = w.find<QLineEdit>(name);
            box.setFocus();
            // Everything is selected first, so that the entries act on the whole text and a paste
            // replaces it.
            box.selectAll();
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, {5, 5}, box.mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(&box, &rightClick);
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(menu->actions().at(bar)).center());
            w.settle();
        };
        choose("Телефон", 1);
        choose("Факс", 2);
        choose("Телефон", 3);
        w.click("Ввод");
        QCOMPARE(record[prdspka.fax], "123");
        QCOMPARE(record[prdspka.tel], "");
        QCOMPARE(QApplication::clipboard()->text(), "123");
    }
};

QTEST_MAIN(WritingTest)
#include "writing_test.moc"
