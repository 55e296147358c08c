// The lists that belong to a counterparty: registers, contracts and employees.

#include "data/items.h"
#include "forms/screen.h"
#include "harness/workstation.h"

#include <QHeaderView>

using namespace selvinor;

namespace {

const QString totalBox = "Итого Сумма по Контрагенту";

// Return ends a cell and carries the editing on to the next one, so the texts land in neighbouring
// cells, and an empty text passes over a cell unchanged.
void typeRow(Workstation& w, const QStringList& cells)
{
    for (const QString& cell : cells) {
        w.type(cell);
        w.press(Qt::Key_Return);
    }
}

// The answer is set first, because the question comes up while the click is being handled.
// Comparing the taken messages proves that exactly one question was put, and leaves none behind
// for the next check.
void deleteRow(Workstation& w, const QString& button, const QString& answer)
{
    w.answer(answer);
    w.click(button);
    QCOMPARE(w.takeMessages(), QStringList{"Удалить эту запись?"});
}

// The screen is looked up by its object name. Settling comes last, so that the next click meets
// the desk with its new front screen.
void bringForward(Workstation& w, const QString& screen)
{
    w.application().desk().setActiveSubWindow(w.application().findChild<Screen*>(screen));
    w.settle();
}

} // namespace

// Every test builds its own Workstation and stores its counterparties before start() or startAs(),
// so no test depends on another. Where a second counterparty gets rows, they are there to betray a
// list that does not keep to its owner.
class ListsTest : public QObject
{
    Q_OBJECT

private slots:
    void registerKeepsItsOwnersItems()
    {
        Workstation w;
        // The name is stored with a leading space, and the register has to show it without one.
        w.addCounterparty("Альфа", Kind::Legal, {{prdspka.naim, " ООО «Альфа»"}});
        // This item is stored before any of Альфа's, so a register that mixed owners would show it
        // or start its numbering later than 1.
        appendRegisterItem(w.database(), licens,
                           *Owner::of(w.database(), w.addCounterparty("Бета").number()));
        w.start();
        w.click("Изменить карточку КА");
        w.click("Лицензии");
        QCOMPARE(w.text("Организация"), "ООО «Альфа»");
        QVERIFY(w.grid().isColumnHidden(3));
        // The register is still empty, so both commands have to ask for a record instead of
        // acting.
        w.click("Вставить фото");
        w.click("Просмотр");
        QCOMPARE(w.takeMessages(), QStringList({"Выберите запись!", "Выберите запись!"}));

        for (const char* name : {"первая", "вторая", "третья"}) {
            // Adding leaves the new row's name cell ready for typing. No Return follows the name,
            // so the next click has to store it.
            w.click("Добавить пункт");
            w.type(name);
        }
        // Row 1 is "вторая". A refusal leaves it current here, so the second attempt removes it.
        w.clickCell(1);
        deleteRow(w, "Удалить пункт", "Нет");
        deleteRow(w, "Удалить пункт", "Да");
        w.click("Добавить пункт");
        // The number of a deleted item is not given out again: after 1, 2 and 3, with 2 removed,
        // the next item gets 4.
        QCOMPARE(w.gridColumn(0), QStringList({"1", "3", "4"}));
        QCOMPARE(w.gridColumn(1), QStringList({"первая", "третья", ""}));
    }

    void registersStandBesideTheirCard()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        w.start();
        w.menu("Помощь");
        bringForward(w, "predspkk");
        w.click("Изменить карточку КА");
        // The second "Устав" has to bring the open register forward, not open another: spustav
        // ends up in front and is listed once. The card comes forward before each click because
        // the buttons are on it.
        for (const char* button : {"Устав", "Баланс", "Устав"}) {
            bringForward(w, "kartka");
            w.click(button);
        }
        QCOMPARE(w.frontName(), "spustav");
        QCOMPARE(w.openScreens(), QStringList({"help", "kartka", "spustav", "spbala"}));
        bringForward(w, "kartka");
        // Leaving the card this way takes both of its registers along, while the help screen,
        // which is not the card's, stays.
        w.click("Ввод");
        QCOMPARE(w.openScreens(), QStringList({"help", "predspkk"}));

        w.click("Изменить карточку КА");
        w.click("Устав");
        // Closing the card's window, unlike "Ввод", leaves the register working: the new item
        // still has to go to counterparty 1.
        bringForward(w, "kartka");
        w.closeFront();
        w.click("Добавить пункт");
        QCOMPARE(w.database().count(documentsOf(ustav, *w.owner(1))), 1);
    }

    // The card's size and the user's level pick the screen; beyond its kind, only these settings differ.
    void registerScreensByCardSizeAndLevel_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("level");
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<int>("rowHeight"); // 0: the grid's own
        QTest::addColumn<bool>("maximisable");
        const QString edit = "Изменить карточку КА";
        const QString view = "Карточка Контрагента";
        // In these rows a screen's name is a base, then nothing at 600, "q" at 768 or "z" at 1024,
        // then "p" for level 2 or no level. So "Устав" at 768 with no level gives spustav + q + p.
        QTest::newRow("base balance") << 600 << "1" << Kind::Legal << edit << "Баланс"
                                      << "spbala" << 0 << true;
        QTest::newRow("base licences, level 2") << 600 << "2" << Kind::Legal << view << "Лицензии"
                                                << "splicenp" << 0 << false;
        QTest::newRow("768 charter, no level") << 768 << "" << Kind::Legal << view << "Устав"
                                               << "spustavqp" << 26 << false;
        QTest::newRow("768 balance, level 2") << 768 << "2" << Kind::Legal << view << "Баланс"
                                              << "spbalaqp" << 26 << true;
        QTest::newRow("1024 founding contract") << 1024 << "1" << Kind::Legal << edit << "Учредит.Договор"
                                                << "spuchredz" << 30 << false;
        QTest::newRow("1024 form 2") << 1024 << "1" << Kind::Legal << edit << "Форма №2"
                                     << "spf2z" << 26 << false;
        // The exception to the pattern: at 1024, level 12 coming from the view card gets the "q"
        // screen with its rows of 26.
        QTest::newRow("1024 view card, level 12") << 1024 << "12" << Kind::Legal << view << "Прочие"
                                                  << "spproq" << 26 << false;
        QTest::newRow("1024 person, no level") << 1024 << "" << Kind::Person << view << "Паспорт"
                                               << "spustav1zp" << 30 << false;
        QTest::newRow("1024 entrepreneur, level 2") << 1024 << "2" << Kind::Entrepreneur << view << "Паспорт"
                                                    << "spustav1zp" << 30 << false;
        QTest::newRow("1024 entrepreneur, level 1") << 1024 << "1" << Kind::Entrepreneur << edit << "Паспорт"
                                                    << "spustav1z" << 30 << false;
    }

    void registerScreensByCardSizeAndLevel()
    {
        QFETCH(int, height);
        QFETCH(QString, level);
        QFETCH(Kind, kind);
        QFETCH(QString, card);
        QFETCH(QString, button);
        QFETCH(int, rowHeight);
        Workstation w(height);
        w.addCounterparty("Альфа", kind);
        w.startAs(level);
        w.click(card);
        w.click(button);
        // QTEST fetches the expected value by column name, which is why "screen" and "maximisable"
        // are not among the fetched variables.
        QTEST(w.frontName(), "screen");
        if (rowHeight > 0)
            QCOMPARE(w.grid().verticalHeader()->defaultSectionSize(), rowHeight);
        QTEST(w.front().windowFlags().testFlag(Qt::WindowMaximizeButtonHint), "maximisable");
    }

    void contractTotalFollowsEveryChange()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        // 999 kopecks of another owner, which must stay out of Альфа's total: it starts at 0,00,
        // not 9,99.
        appendContract(w.database(), *Owner::of(w.database(), w.addCounterparty("Бета").number()))
            .write({{dogo.summm, 999}});
        w.startAs("");
        w.click("Карточка Контрагента");
        w.click("Договоры Контрагента");
        QCOMPARE(w.frontName(), "spdogp");
        QCOMPARE(w.text(totalBox), "0,00");
        // Comma, point and minus are all accepted, and the grid shows two decimals throughout:
        // 100,10 + 0,20 - 3,00 = 97,30.
        for (const char* sum : {"100,1", "0.20", "-3"}) {
            w.click("Добавить пункт");
            typeRow(w, {"7/1", "01022026", "Поставка", sum});
        }
        QCOMPARE(w.gridColumn(1).value(0), "01.02.2026");
        QCOMPARE(w.gridColumn(3), QStringList({"100,10", "0,20", "-3,00"}));
        QCOMPARE(w.text(totalBox), "97,30");

        w.clickCell(0);
        deleteRow(w, "Удалить пункт", "Нет");
        // Unlike in the registers, a refusal here moves on from row 0 to row 1. The confirmed
        // deletion therefore removes 0,20, and 97,30 becomes 97,10.
        QCOMPARE(w.currentRow(), 1);
        deleteRow(w, "Удалить пункт", "Да");
        QCOMPARE(w.text(totalBox), "97,10");
    }

    void employeesCarryTheirOwnersName()
    {
        Workstation w;
        w.addCounterparty("Иванов", Kind::Entrepreneur);
        w.start();
        w.click("Изменить карточку КА");
        // The handler is set before the click that opens ksot; it does the work there and closes
        // the screen, so the rows can be read afterwards.
        w.on("ksot", [&] {
            w.click("Добавить");
            typeRow(w, {"Петрова Анна", "Кассир", "", "", "31121990"});
            // No Return follows the last cell, so closing the screen has to store it. The owner's
            // name is typed nowhere and must come from the card.
            w.type("ж");
            w.closeFront();
        });
        w.click("Сотрудники");
        const Row employee = w.database().read(employeesOf(*w.owner(1))).at(0);
        QCOMPARE(QStringList({employee[sot.komp], employee[sot.fam], employee[sot.dol], employee[sot.pol]}),
                 QStringList({"Иванов", "Петрова Анна", "Кассир", "ж"}));
        QCOMPARE(employee[sot.dr], QDate(1990, 12, 31));
    }

    void readOnlyVariantsChangeNothing()
    {
        Workstation w;
        w.addCounterparty("Альфа");
        // One row in each kind of list gives the deletions and double clicks below something they
        // could change.
        appendRegisterItem(w.database(), ustav, *w.owner(1));
        appendContract(w.database(), *w.owner(1));
        appendEmployee(w.database(), *w.owner(1), {});
        w.startAs("2");
        // SQLite moves this number when another connection commits to the file, not for writes of
        // the connection that asks. It is first read after the rows are stored and the session has
        // begun, so neither counts as a change.
        const auto version = [&] { return w.database().connection().number("PRAGMA data_version"); };
        const qint64 before = version();
        const auto tryEverything = [&] {
            for (const char* command :
                 {"Добавить КА", "Редактировать", "Добавить", "Удалить", "Добавить пункт", "Удалить пункт",
                  "Удалить файл", "Вставить", "Вставить фото", "Вставить Текст Договора"})
                QVERIFY2(!w.tryFind(command), command);
            // Only a screen with a list is tried this way. Each cell of row 0 gets a double click,
            // a digit and Return, which would store a value if an editor opened.
            for (int column = 0; w.tryFind("Список") && column < w.grid().model()->columnCount(); ++column) {
                w.doubleClickCell(0, column);
                w.type("1");
                w.press(Qt::Key_Return);
            }
        };
        tryEverything();
        w.click("Карточка Контрагента");
        tryEverything();
        w.click("Устав");
        tryEverything();
        w.click("Выход");
        w.on("ksotp", [&] {
            tryEverything();
            w.click("Выход");
        });
        w.click("Сотрудники");
        w.click("Договоры Контрагента");
        tryEverything();
        w.click("В Журнал");
        QCOMPARE(version(), before);
    }
};

QTEST_MAIN(ListsTest)
#include "lists_test.moc"
