/*
 * Drives a running Application inside the test's own process and answers the windows it opens.
 * User actions look a widget up in front(), send it Qt test events and commonly end in settle().
 * Meanwhile eventFilter() sees windows being shown and queues respondTo(), which dismisses
 * messages, presses message box buttons or hands a dialog to runScript(). A script runs inside the
 * dialog's own event loop, so the action that opened a modal dialog returns after the script has
 * closed it. Scripts, answers and messages are queues shared by the tests and the filter, used
 * from the front.
 */
#include "harness/workstation.h"

#include "data/data_folder.h"
#include "forms/screen.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace selvinor {
namespace {

// Records the failure and returns: the caller goes on, so code after a call must still cope with
// the state that failed.
void fail(const QString& message)
{
    QTest::qFail(qUtf8Printable(message), __FILE__, __LINE__);
}

bool isCalled(const QWidget& widget, const QString& name)
{
    const auto* button = qobject_cast<const QAbstractButton*>(&widget);
    return widget.objectName() == name || widget.accessibleName() == name ||
           (button && button->text() == name);
}

// The search for tab widgets is recursive, so with tabs inside tabs both the outer and the inner
// one turn to the page that holds the widget.
void turnToPageOf(const QWidget& widget, const QWidget& window)
{
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        for (int page = 0; page < pages->count(); ++page) {
            if (pages->widget(page)->isAncestorOf(&widget))
                pages->setCurrentIndex(page);
        }
    }
}

} // namespace

// The initialisers depend on one another in the order the members are declared: temporary folder,
// working folder, data folder, database. Reordering the declarations would use a path before it
// exists.
Workstation::Workstation(int screenHeight, const QString& workingFolder)
    : m_workingFolder(workingFolder.isEmpty() ? m_folder.path() : workingFolder),
      m_screenHeight(screenHeight), m_dataFolder(findDataFolder(m_workingFolder)),
      m_database(openDatabase(m_dataFolder))
{
    m_database->first(nast).write({{nast.pernap, true}, {nast.kl, true}});
    // One QApplication outlives many workstations, so closing the last window of one of them must
    // not make it quit.
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

Workstation::~Workstation()
{
    if (!m_scripts.empty())
        fail("a dialog never opened: " + m_scripts.front().first);
    if (!m_messages.isEmpty())
        fail("messages that the test did not expect: " + m_messages.join(" | "));
    // Done by hand while the script and message queues still exist. They are declared after
    // m_application, so they would otherwise be destroyed before it, and the filter may still use
    // them while windows go down.
    m_application.reset();
    // Objects given to deleteLater() normally wait for an event loop to come round; this deletes
    // them now, so that none lives on into the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

Record Workstation::addCounterparty(const QString& name, Kind kind, const FieldValues& more)
{
    const Record added = appendCounterparty(database(), {});
    const Row kindRow = database().read(Query(prdspvl).where({prdspvl.n, codeOf(kind)})).at(0);
    FieldValues values{
        {prdspka.namek, name}, {prdspka.nsdel, codeOf(kind)}, {prdspka.sdel, kindRow[prdspvl.nam]}};
    // The caller's fields come after the defaults, in the same write.
    values.insert(values.end(), more.begin(), more.end());
    added.write(values);
    return added;
}

std::shared_ptr<Owner> Workstation::owner(qint64 number)
{
    return Owner::of(database(),
                     database().connection().number(
                         "SELECT recno FROM prdspka WHERE deleted = 0 AND his = 0 AND npor = ?", {number}));
}

Application::Start Workstation::start()
{
    // Assigning alone would build the new Application before the old one was destroyed; the reset
    // keeps two from living at once on the same folder.
    m_application.reset();
    m_application = std::make_unique<Application>(m_workingFolder, m_screenHeight);
    const Application::Start outcome = m_application->start();
    if (outcome == Application::Start::Running)
        settle();
    return outcome;
}

void Workstation::startAs(const QString& level)
{
    database().first(nast).write({{nast.kl1, false}});
    database().append(login, {{login.userid, "Клерк"}, {login.level, level}});
    // Queued before start(), because the login dialog opens during it. The name is typed in lower
    // case though it is stored with a capital, so signing in here relies on a match that ignores
    // case.
    on("login", [this] {
        fill("имя пользователя", "клерк");
        click("OK");
    });
    start();
}

QWidget& Workstation::front()
{
    // Looked for before the modal dialog, since this window may stand over one and need not be
    // modal itself.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == "lockWait" && window->isVisible())
            return *window;
    }
    if (QWidget* dialog = QApplication::activeModalWidget())
        return *dialog;
    QWidget* screen = m_application->desk().currentSubWindow();
    return screen ? *screen : *m_application;
}

QStringList Workstation::openScreens()
{
    QStringList names;
    for (const QMdiSubWindow* screen : m_application->desk().subWindowList())
        names << screen->objectName();
    return names;
}

QWidget* Workstation::tryFind(const QString& name, int nth)
{
    for (QWidget* widget : front().findChildren<QWidget*>()) {
        // isHidden() rather than !isVisible(), so that a control on a tab page not turned to is
        // still found. The test order matters: nth goes down only for a match that is not hidden.
        // With nth = 1 the first match lowers it to 0 and the second is returned.
        if (isCalled(*widget, name) && !widget->isHidden() && nth-- == 0) {
            turnToPageOf(*widget, front());
            return widget;
        }
    }
    return nullptr;
}

void Workstation::click(const QString& name, int nth)
{
    QWidget& target = find(name, nth);
    // A check box or an option answers only on its mark and its caption, which begin at its left edge.
    QTest::mouseClick(&target, Qt::LeftButton, {}, QPoint(8, target.height() / 2));
    settle();
}

void Workstation::pressMouseOn(const QString& name)
{
    QWidget& target = find(name);
    // Window and point are kept so that releaseMouse() needs no second lookup, which could fail or
    // find another widget once the press has changed the front window.
    m_pressedWindow = target.window()->windowHandle();
    m_pressedAt = target.mapTo(target.window(), target.rect().center());
    QTest::mousePress(m_pressedWindow, Qt::LeftButton, {}, m_pressedAt);
}

void Workstation::releaseMouse()
{
    QTest::mouseRelease(m_pressedWindow, Qt::LeftButton, {}, m_pressedAt);
}

void Workstation::clickThroughWindow(QWidget& target)
{
    QTest::mouseClick(target.window()->windowHandle(), Qt::LeftButton, {},
                      target.mapTo(target.window(), target.rect().center()));
}

void Workstation::typeOnKeyboard(const QString& text)
{
    for (const QChar character : text) {
        // Qt's key codes for Latin letters are their capitals, so "a" is sent as Key_A. The text
        // argument carries the character itself, with its case. The focus window is asked for anew
        // at each character.
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, QGuiApplication::focusWindow(), key, QString(character), {});
    }
}

void Workstation::pressOnKeyboard(Qt::Key key)
{
    const std::map<Qt::Key, QString> texts{{Qt::Key_Return, "\r"}, {Qt::Key_Tab, "\t"}, {Qt::Key_Space, " "}};
    const auto text = texts.find(key);
    QTest::sendKeyEvent(QTest::Click, QGuiApplication::focusWindow(), key,
                        text == texts.end() ? QString() : text->second, {});
}

void Workstation::menu(const QString& caption)
{
    for (QAction* entry : m_application->menuBar()->findChildren<QAction*>()) {
        // The part after a tab is the shortcut shown beside the caption: "Выход\tCtrl+Q" would
        // match "Выход". The entry is triggered directly, without opening its menu.
        if (entry->text().section('\t', 0, 0) == caption) {
            entry->trigger();
            settle();
            return;
        }
    }
    throw Failure("no such menu entry: " + caption);
}

void Workstation::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &front(), key, modifiers);
    settle();
}

void Workstation::closeFront()
{
    front().close();
    settle();
}

void Workstation::fill(const QString& box, const QString& text)
{
    QWidget& target = find(box);
    target.setFocus();
    // Called by name because line edits and text edits share no base class that has selectAll().
    // Typing then replaces the selection; an empty text types nothing, so the selection has to be
    // deleted by key.
    QMetaObject::invokeMethod(&target, "selectAll");
    if (text.isEmpty())
        press(Qt::Key_Delete);
    type(text);
}

void Workstation::type(const QString& text)
{
    for (const QChar character : text) {
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, character, Qt::NoModifier);
    }
    settle();
}

QString Workstation::text(const QString& box)
{
    const QWidget& widget = find(box);
    return widget.property(qobject_cast<const QPlainTextEdit*>(&widget) ? "plainText" : "text").toString();
}

BoundGrid& Workstation::grid()
{
    return find<BoundGrid>("Список");
}

QStringList Workstation::gridColumn(int column)
{
    QStringList cells;
    // Read from the model, so rows scrolled out of sight are included.
    const QAbstractItemModel* model = grid().model();
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->index(row, column).data().toString();
    return cells;
}

void Workstation::clickCell(int row, int column)
{
    QTest::mouseClick(grid().viewport(), Qt::LeftButton, {}, cellCentre(row, column));
    settle();
}

void Workstation::doubleClickCell(int row, int column)
{
    clickCell(row, column);
    QTest::mouseDClick(grid().viewport(), Qt::LeftButton, {}, cellCentre(row, column));
    settle();
}

QPoint Workstation::cellCentre(int row, int column)
{
    return grid().visualRect(grid().model()->index(row, column)).center();
}

void Workstation::on(const QString& dialog, std::function<void()> act)
{
    m_scripts.emplace_back(dialog, std::move(act));
}

void Workstation::chooseFile(const QString& path)
{
    on("QFileDialog", [this, path] {
        find<QLineEdit>("fileNameEdit").setText(path);
        // QFileDialog::accept() is protected; called through QDialog it is public, and the virtual
        // call still reaches the file dialog's own version.
        static_cast<QDialog&>(front()).accept();
    });
}

void Workstation::printInto(const QString& pdf)
{
    on("QPrintDialog", [this, pdf] {
        auto& printers = find<QComboBox>("printers");
        printers.setCurrentIndex(printers.count() - 1);
        find<QLineEdit>("filename").setText(pdf);
        static_cast<QDialog&>(front()).accept();
    });
}

void Workstation::settle()
{
    QCoreApplication::processEvents();
    QWidget* window = front().window();
    const bool takesFocus = !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
    // A window that refuses focus would never become active, and the wait below would run out and
    // fail the test.
    if (takesFocus && window->isVisible() && QApplication::activeWindow() != window) {
        // The window may close or be destroyed while events run during the wait. Either ends the
        // wait without a failure.
        const QPointer alive(window);
        window->activateWindow();
        if (!QTest::qWaitFor(
                [&] { return !alive || !alive->isVisible() || QApplication::activeWindow() == alive; }))
            fail("a window did not become active");
    }
    QCoreApplication::processEvents();
}

bool Workstation::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || event->spontaneous() || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (window->objectName() == "status")
        m_messages << static_cast<QLabel*>(window)->text();
    // At the Show event the dialog's own event loop has not begun, so the response is put off
    // until it turns. With the window as context, the call is dropped if the window is destroyed
    // first.
    if (window->isWindow())
        QTimer::singleShot(0, window, [this, window] { respondTo(*window); });
    return false;
}

void Workstation::respondTo(QWidget& window)
{
    if (window.objectName() == "status") {
        QTest::keyClick(&window, Qt::Key_Shift);
    } else if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        m_messages << box->text();
        QAbstractButton* chosen = box->buttons().value(0);
        // Answers are spent on boxes with a choice alone. After answer("Да"), a box with one
        // button is clicked away and "Да" stays queued for the next question; with no answer
        // queued, a question is escaped.
        if (box->buttons().size() > 1 && m_answers.empty()) {
            chosen = box->escapeButton();
        } else if (box->buttons().size() > 1) {
            chosen = &find<QAbstractButton>(m_answers.front());
            m_answers.pop_front();
        }
        chosen->click();
    } else if (auto* dialog = qobject_cast<QDialog*>(&window)) {
        runScript(*dialog);
    }
}

void Workstation::runScript(QDialog& dialog)
{
    const QString name =
        dialog.objectName().isEmpty() ? dialog.metaObject()->className() : dialog.objectName();
    const bool expected = !m_scripts.empty() && m_scripts.front().first == name;
    // A progress window comes or not as the machine's speed has it, and goes by itself; so does the window
    // of a wait for another workstation.
    if ((name == "progress" || name == "lockWait") && !expected)
        return;
    const QPointer alive(&dialog);
    try {
        if (!expected)
            throw Failure("a dialog that the test did not expect: " + name);
        // Taken off the queue before it runs, because a script may itself call on() for a dialog
        // it opens, and that one must then be at the front.
        const std::function<void()> act = std::move(m_scripts.front().second);
        m_scripts.pop_front();
        settle();
        act();
    } catch (const Failure& failure) {
        fail(failure.message());
    }
    // A failed script may have stopped before closing its dialog, and the action that opened it
    // would then never return. The qualified call goes past any override of done() that could ask
    // or refuse.
    if (QTest::currentTestFailed() && alive)
        dialog.QDialog::done(QDialog::Rejected);
    // On Windows, settling uses up the wake-up that closing the dialog gave its event loop.
    QAbstractEventDispatcher::instance()->interrupt();
}

} // namespace selvinor
