/*
 * Tests the application's start, login, menus, settings, user list and help by driving its real
 * windows through a Workstation. A test first prepares rows of the database and registers with
 * on() what to do in a window, and only then starts the program or picks the menu item that opens
 * it, because a modal window holds up the test's own code. The outcome is then read from the
 * windows, the collected messages and the database. The title test at the end uses just a bare
 * widget.
 */
#include "data/users.h"
#include "forms/questions.h"
#include "harness/workstation.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStyleOptionTitleBar>
#include <QTimer>

using namespace selvinor;

namespace {

// The third letter is a Latin p, as it is in the message that the login test compares. Retyped
// wholly in Cyrillic, the string would no longer match.
const QString passwordBox = "паpоль";
const QString loginSwitch = "Отключить вход по паролю";

// One line per entry, the user and then the event, such as "ИВАНОВА вход".
QStringList logOf(Workstation& w)
{
    QStringList entries;
    for (const Row& row : w.database().read(syslog))
        entries << row[syslog.usr] + ' ' + row[syslog.inout];
    return entries;
}

// How wide a title may be in a frame that centres it between the window's icon and its three buttons, as Qt's
// own style lays such a title bar out.
int roomForCentredTitle(const QWidget& window)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(&window);
    bar.rect = {0, 0, window.width(), window.style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, &window)};
    bar.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
    bar.text = window.windowTitle();
    const QRect label =
        window.style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarLabel, &window);
    // Centred text can grow only until it meets the wider of the two sides. In a window 300 wide
    // with a label from 30 to 209, the left side takes 30 and the right 300 - 1 - 209 = 90, which
    // leaves 300 - 2 * 90 = 120. The - 1 is there because right() is the last pixel inside.
    return window.width() - 2 * std::max(label.left(), window.width() - 1 - label.right());
}

} // namespace

class ShellTest : public QObject
{
    Q_OBJECT

private slots:
    // The first start goes through anap, zast and login, and the second only through zast and
    // login.
    void greetingsComeInOrderUntilSwitchedOff()
    {
        Workstation w(768);
        w.database().first(nast).write({{nast.pernap, false}, {nast.kl, false}, {nast.kl1, false}});
        const auto signIn = [&] {
            w.fill("имя пользователя", "администратор");
            w.click("OK");
        };
        w.on("anap", [&] {
            w.click("OpenOffice.org");
            w.click("Не показывать в дальнейшем");
            w.click("ОК");
        });
        w.on("zast", [&] { w.press(Qt::Key_Space); });
        w.on("login", signIn);
        QCOMPARE(w.start(), Application::Start::Running);
        QCOMPARE(w.application().menuBar()->objectName(), "menuq7");
        QCOMPARE(w.frontName(), "predspkkq");
        QVERIFY(w.database().first(firststart)[firststart.done]);

        // This time zast gets no key, and the start must still get to Running.
        w.on("zast", [] {});
        w.on("login", signIn);
        QCOMPARE(w.start(), Application::Start::Running);
        // The choice made in anap during the first start has to survive into the second.
        QCOMPARE(w.state().oof, Office::OpenOffice);
    }

    void refusedDatabaseEndsTheStart()
    {
        Workstation w;
        // A schema number far above the program's own has to stop the start with a message, not
        // merely a return value.
        w.database().connection().execute("PRAGMA user_version = 99");
        QCOMPARE(w.start(), Application::Start::Failed);
        QVERIFY(w.takeMessages().value(0).contains("более новой версией"));
    }

    // Covers leaving by Escape, two near misses and a success. A name lacking its last letter and
    // a password differing only in a capital are both refused, while the name itself may be typed
    // in any case.
    void loginTakesOnlyAWholeNameWithItsPassword()
    {
        Workstation w;
        w.database().first(nast).write({{nast.kl1, false}});
        w.database().append(login,
                            {{login.userid, "Иванова"}, {login.password, "секрет"}, {login.level, "2"}});
        w.on("login", [&] { w.press(Qt::Key_Escape); });
        QCOMPARE(w.start(), Application::Start::Left);

        w.on("login", [&] {
            for (const auto& [name, password] : {std::pair{"Иванов", "секрет"}, {"Иванова", "Секрет"}}) {
                w.fill("имя пользователя", name);
                w.fill(passwordBox, password);
                w.press(Qt::Key_Return);
                // Inside a lambda a failed QCOMPARE returns from the lambda alone; the test is
                // marked as failed, but the code around it runs on.
                QCOMPARE(w.takeMessages(), QStringList{"паpоль не веpен."});
                QCOMPARE(w.text("имя пользователя") + w.text(passwordBox), "");
            }
            // Typed without naming a box: the focus must have returned to the name after the
            // refusals, and the first Return must move it on to the password.
            w.type("иванова");
            w.press(Qt::Key_Return);
            w.type("секрет");
            w.press(Qt::Key_Return);
        });
        QCOMPARE(w.start(), Application::Start::Running);
        QCOMPARE(logOf(w), QStringList{"ИВАНОВА вход"});
    }

    // Alt+X and the menu item both ask first, and a "Нет" must leave the program running.
    void onlyTheMenusEndingAsksAndLogs()
    {
        Workstation w;
        w.startAs("1");
        const QSignalSpy ended(&w.application(), &Application::ended);
        w.answer("Нет");
        w.press(Qt::Key_X, Qt::AltModifier);
        QCOMPARE(ended.count(), 0);
        w.answer("Да");
        w.menu("Выход");
        QCOMPARE(ended.count(), 1);
        QCOMPARE(w.takeMessages(), QStringList({"Выйти из программы?", "Выйти из программы?"}));

        // With kl1 set the program starts without a login. Closing the window then ends it with no
        // answer prepared, and the log must still hold just the two lines of the first session.
        w.database().first(nast).write({{nast.kl1, true}});
        w.start();
        // A new spy counts from zero, apart from the ending already seen.
        const QSignalSpy closed(&w.application(), &Application::ended);
        w.application().close();
        QCOMPARE(closed.count(), 1);
        QCOMPARE(logOf(w), QStringList({"КЛЕРК вход", "КЛЕРК выход"}));
    }

    void menuShowsItsBarsWithTheirKeysForEachOfficeChoice()
    {
        const auto bars = [](const QList<QAction*>& actions) {
            QStringList captions;
            for (const QAction* action : actions)
                captions << (action->isSeparator() ? "-" : action->text());
            return captions;
        };
        for (const bool openOffice : {false, true}) {
            Workstation w;
            // Has to be written before the start, for the menu's export caption is expected to
            // follow it.
            w.database().first(nast).write({{nast.kl9, openOffice}});
            w.start();
            const QList<QAction*> pads = w.application().menuBar()->actions();
            QCOMPARE(bars(pads), QStringList({"Контрагенты", "Сервис", "Выход"}));
            QCOMPARE(bars(pads[1]->menu()->actions()),
                     QStringList(
                         {"-", openOffice ? "Экспорт в OO Calc\tCTRL+E" : "Экспорт в MS Excel\tCTRL+E", "-",
                          "Изменение имени и пароля\tCTRL+P", "Настройки  программы\tCTRL+N", "-",
                          "Резервное копирование", "Восстановление из резервной копии/предыдущей версии", "-",
                          "Лицензионное соглашение\tCTRL+L", "Помощь\tCTRL+H", "О программе\tCTRL+A"}));
            QMenu& service = *pads[1]->menu();
            service.adjustSize();
            // QMenu normally collapses a separator at the top, which the list of actions would not
            // show; its height does. adjustSize() lays the menu out without opening it.
            QVERIFY(service.actionGeometry(service.actions().first()).height() > 0);
        }
    }

    void menuKeysWorkInABoxAndUnderTheRussianLayout()
    {
        Workstation w;
        w.start();
        // Puts the focus into a text box, where Ctrl+A would otherwise select the text instead of
        // reaching the menu.
        w.fill("Поиск", "а");
        w.on("zast", [&] { w.press(Qt::Key_Space); });
        w.press(Qt::Key_A, Qt::ControlModifier);
        // The Cyrillic Р shares its key with the Latin H, so this is Ctrl+H as it arrives under
        // the Russian layout. Qt names no such key, hence the cast from the character.
        QTest::sendKeyEvent(QTest::Click, &w.front(), static_cast<Qt::Key>(u'Р'), "", Qt::ControlModifier);
        QCOMPARE(w.frontName(), "help");
    }

    void settingsActAtOnce()
    {
        Workstation w;
        w.start();
        const Colour blackList = w.state().svt1;
        w.on("nast", [&] {
            w.on("QColorDialog", [&] {
                static_cast<QColorDialog&>(w.front()).setCurrentColor(QColor(1, 2, 3));
                static_cast<QDialog&>(w.front()).accept();
            });
            w.click("Цвет курсора в журнале");
            // The second colour dialog is dismissed, and the colour of the black list must stay as
            // it was before.
            w.on("QColorDialog", [&] { w.closeFront(); });
            w.click("Цвет черного списка контрагентов");
            w.click("OpenOffice.org");
            w.click("pokgen");
            w.click("Выход");
        });
        w.menu("Настройки  программы");

        const Row stored = w.database().first(nast).read();
        // Red is in the lowest byte: QColor(1, 2, 3) is stored as 3 * 65536 + 2 * 256 + 1 =
        // 0x030201.
        QCOMPARE(stored[nast.svtt8], 0x030201);
        QCOMPARE(stored[nast.svtt7], blackList);
        QVERIFY(stored[nast.kl9] && stored[nast.pokgen] && w.state().pogena);
        // Checked with no restart in between: the journal's legend and the menu must already
        // follow the new settings.
        QCOMPARE(w.find(" - текущий контрагент (курсор)").palette().base().color(), QColor(1, 2, 3));
        QCOMPARE(w.application().menuBar()->objectName(), "menu17");
    }

    void userListAddsNamesAndDeletes()
    {
        Workstation w;
        w.start();
        w.on("chlog", [&] {
            for (const char* name : {"Лишний", "Петров"}) {
                w.click("Добавить пользователя");
                w.type(name);
            }
            // Registered before the click that opens the password window. Петров, added last, is
            // the current row and so receives the password.
            w.on("password", [&] {
                w.type(" тайна");
                w.press(Qt::Key_Return);
            });
            w.click("Задать пароль");
            // The rows are Администратор, Лишний, Петров, so row 1 is the superfluous one. Once it
            // is deleted, the selection must move to row 0.
            w.clickCell(1);
            w.answer("Да");
            w.click("Удалить пользователя");
            QCOMPARE(w.takeMessages(), QStringList{"Удалить эту запись?"});
            QCOMPARE(w.gridColumn(), QStringList({"Администратор", "Петров"}));
            QCOMPARE(w.currentRow(), 0);
            w.click("Выход");
        });
        w.menu("Изменение имени и пароля");

        QVERIFY(isStoredPasswordForm(findUser(w.database(), "Петров").value()[login.password]));
        GlobalState state;
        // The password was typed with a leading space and must work without it. A separate
        // GlobalState keeps this login away from the running program.
        QVERIFY(signIn(w.database(), state, "Петров", "тайна"));
        QCOMPARE(state.lev, "");
    }

    // Level "21" may change its own password and nothing else: on another user's row typing has no
    // effect and the password button goes grey.
    void restrictedUserSetsOnlyTheirOwnPassword()
    {
        Workstation w;
        w.startAs("21");
        w.on("chlog", [&] {
            for (const QString& control :
                 QStringList{"Добавить пользователя", "Удалить пользователя", loginSwitch})
                QVERIFY(!w.find(control).isEnabled());
            QVERIFY(w.find("Задать пароль").isEnabled());
            w.clickCell(0);
            w.type("Взломщик");
            QVERIFY(!w.find("Задать пароль").isEnabled());
            w.click("Выход");
        });
        w.menu("Изменение имени и пароля");
        // The name still being found shows that the typed text was not saved over it.
        QVERIFY(findUser(w.database(), "Администратор"));

        w.on("nast", [&] {
            QVERIFY(!w.find(loginSwitch).isEnabled());
            w.closeFront();
        });
        w.menu("Настройки  программы");
    }

    // Both windows let the same box be filled, but only the help text may reach the database. The
    // agreement must keep its stored wording after Escape.
    void helpCanBeAmendedButNotTheAgreement()
    {
        Workstation w(1024);
        w.start();
        w.menu("Помощь");
        QCOMPARE(w.frontName(), "helpq");
        w.fill("nn", "Памятка");
        w.click("Выход");
        QCOMPARE(w.database().first(help)[help.nn], "Памятка");

        w.menu("Лицензионное соглашение");
        QCOMPARE(w.frontName(), "helplq");
        w.fill("nn", "Всё можно");
        w.press(Qt::Key_Escape);
        QCOMPARE(w.openScreens(), QStringList{"predspkkz"});
        QVERIFY(w.database().first(helpl)[helpl.nn].contains("Selvinor"));
    }
    // A message box must be wide enough for its title even when its text is shorter, yet never
    // wider than the screen.
    void messageBoxLeavesItsFrameRoomForTheTitle()
    {
        QWidget owner;
        QFont bold = QApplication::font();
        bold.setBold(true);
        const int screenWidth = QApplication::primaryScreen()->availableGeometry().width();
        const QString longTitle = QString("Настройка журнала контрагентов - Юридические лица ").repeated(6);
        const std::pair<QString, QString> boxes[] = {
            {"Нет данных!", "Внимание"}, {"Удалить эту запись?", "Ошибка"}, {"Нет данных!", longTitle}};
        for (const auto& [text, title] : boxes) {
            int room = 0;
            int width = 0;
            // tell() blocks until the box is answered, so the timer measures the box from within
            // its event loop and then presses the button that ends it.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                room = roomForCentredTitle(*box);
                width = box->width();
                box->buttons().value(0)->click();
            });
            tell(owner, text, title, QMessageBox::Warning);
            QVERIFY(width <= screenWidth);
            // The long title cannot be expected to fit on a screen, so for it only the width limit
            // counts.
            if (title != longTitle)
                QVERIFY(room >= QFontMetrics(bold).horizontalAdvance(title));
        }
    }
};

// Creates the QApplication that the widgets need and runs each private slot as a test. The moc
// output is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(ShellTest)
#include "shell_test.moc"
