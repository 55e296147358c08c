#include "forms/lock_wait_window.h"

#include "forms/layout.h"
#include "forms/questions.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <map>

namespace selvinor {
namespace {

using namespace std::chrono_literals;

bool isKeyEvent(const QEvent& event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

bool isMouseButtonEvent(const QEvent& event)
{
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonRelease ||
           event.type() == QEvent::MouseButtonDblClick;
}

// What the user begins with an input, unlike the release or the drag that ends what a press began.
bool beginsSomething(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
    case QEvent::Shortcut:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<QEvent> clone(const QEvent& event)
{
    return std::unique_ptr<QEvent>(event.clone());
}

QWidget* widgetOf(const QWindow* window)
{
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->windowHandle() == window)
            return shown;
    }
    return nullptr;
}

// What an input that comes to a window is for: the widget under a click, the box that has the focus for a
// key.
QObject* aimOf(QWindow& window, const QEvent& event)
{
    if (isKeyEvent(event))
        return QApplication::focusWidget();
    QWidget* top = widgetOf(&window);
    if (top && isMouseButtonEvent(event)) {
        QWidget* under = top->childAt(static_cast<const QMouseEvent&>(event).position().toPoint());
        return under ? under : top;
    }
    return top;
}

// As the window system has it: a modal dialog takes the input of every window but its own and theirs that
// stand on it.
bool isBlocked(const QWindow& window)
{
    const QWidget* modal = QApplication::activeModalWidget();
    for (const QWidget* above = widgetOf(&window); modal && above; above = above->parentWidget()) {
        if (above == modal)
            return false;
    }
    return modal != nullptr;
}

// A press that the window system delivers moves the focus before the press arrives; one delivered later by
// the program does not, so that part is done here.
void focusAsClicked(const QWindow& window, const QMouseEvent& press)
{
    QWidget* top = widgetOf(&window);
    QWidget* target = top ? top->childAt(press.position().toPoint()) : nullptr;
    for (QWidget* widget = target ? target : top; widget; widget = widget->parentWidget()) {
        if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus)) {
            widget->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (widget->isWindow())
            return;
    }
}

// A key, click or shortcut that came while the program waited, with where it was going.
struct HeldInput {
    QPointer<QWindow> window;  // the window under a click, or the one that had the focus for a key
    QPointer<QObject> aimedAt; // the widget under a click, the box a key was typed into, a shortcut's action
    std::unique_ptr<QEvent> event;
};

// Keeps the input that the program is busy with, for a wait that it sets off: the control whose command
// waited is not to be pressed again by what is held meanwhile. A command may first wait for the user in a
// dialog of its own, whose input is another loop's; so the input is kept for each depth of the event loop,
// until that loop has nothing more to do.
class InputTracker : public QObject
{
public:
    InputTracker()
    {
        qApp->installEventFilter(this);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
                [this] { m_byDepth.erase(m_byDepth.lower_bound(depth()), m_byDepth.end()); });
    }

    QObject* current() const
    {
        const auto found = m_byDepth.find(depth());
        return found == m_byDepth.end() ? nullptr : found->second.data();
    }

protected:
    // It sees every event of the program, so the type comes first.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            note(receiver);
        } else if (isKeyEvent(*event) || isMouseButtonEvent(*event)) {
            if (auto* window = qobject_cast<QWindow*>(receiver))
                note(aimOf(*window, *event));
        }
        return false;
    }

private:
    static int depth() { return QThread::currentThread()->loopLevel(); }

    // Deeper loops have ended, or the input would be theirs.
    void note(QObject* aim)
    {
        m_byDepth.erase(m_byDepth.upper_bound(depth()), m_byDepth.end());
        m_byDepth[depth()] = aim;
    }

    std::map<int, QPointer<QObject>> m_byDepth;
};

// Whether a held press would press again the control whose command waited; what is typed into a box whose
// typing set off the wait still goes there.
bool pressesAgain(const HeldInput& input, const QObject* control)
{
    if (!control || !input.aimedAt)
        return false;
    const QEvent& event = *input.event;
    const bool isButton = qobject_cast<const QAbstractButton*>(control) != nullptr;
    switch (event.type()) {
    case QEvent::Shortcut:
        return input.aimedAt == control;
    case QEvent::KeyPress: {
        const int key = static_cast<const QKeyEvent&>(event).key();
        return input.aimedAt == control &&
               (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && isButton));
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* under = qobject_cast<const QWidget*>(input.aimedAt);
        const auto* controlWidget = qobject_cast<const QWidget*>(control);
        const bool onControl =
            under && controlWidget && (under == controlWidget || controlWidget->isAncestorOf(under));
        return onControl && (isButton || event.type() == QEvent::MouseButtonDblClick);
    }
    default:
        return false;
    }
}

// What ends a press: the release of its button, or of its key.
bool ends(const QEvent& release, const QEvent& press)
{
    if (release.type() == QEvent::MouseButtonRelease && isMouseButtonEvent(press))
        return static_cast<const QMouseEvent&>(release).button() ==
               static_cast<const QMouseEvent&>(press).button();
    if (release.type() == QEvent::KeyRelease && press.type() == QEvent::KeyPress)
        return static_cast<const QKeyEvent&>(release).key() == static_cast<const QKeyEvent&>(press).key();
    return false;
}

// The release of a press that the widgets have had, so that what the press began ends, and does nothing: a
// button comes up unclicked, a drag stops where it was.
void letGo(const HeldInput& release)
{
    if (release.event->type() != QEvent::MouseButtonRelease || !release.window)
        return;
    if (isBlocked(*release.window)) {
        if (auto* button = qobject_cast<QAbstractButton*>(release.aimedAt.data()))
            button->setDown(false);
        return;
    }
    const auto& held = static_cast<const QMouseEvent&>(*release.event);
    const QPointF away(-1e6, -1e6);
    QMouseEvent off(QEvent::MouseButtonRelease, away, away, release.window->mapToGlobal(away), held.button(),
                    held.buttons(), held.modifiers());
    QCoreApplication::sendEvent(release.window, &off);
}

class LockWaitWindow : public QDialog
{
public:
    explicit LockWaitWindow(QWidget& over, std::deque<HeldInput>& held)
        : QDialog(frontWindow(over), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint),
          m_held(held)
    {
        setObjectName("lockWait");
        setWindowTitle("Подождите");
        // Not modal: a modal window would take the keys being typed and drop the release of the very click
        // that started the wait. What the user does meanwhile is held back instead, and delivered after.
        setAttribute(Qt::WA_ShowWithoutActivating);
        auto* text =
            new QLabel("База данных занята другим рабочим местом.\nПрограмма ждет, когда оно ее освободит.");
        text->setTextFormat(Qt::PlainText);
        auto* cancel = new QPushButton("Отмена");
        cancel->setFocusPolicy(Qt::NoFocus);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        setLayout(column({text, row({stretch, cancel, stretch})}));
        layout()->setSizeConstraint(QLayout::SetFixedSize);
        qApp->installEventFilter(this);
    }

    ~LockWaitWindow() override
    {
        if (m_before && QApplication::activeWindow() == this)
            m_before->activateWindow();
        bringBackMainWindow();
    }

    bool isCancelled() const { return m_cancelled; }

    void done(int) override { m_cancelled = true; }

    // Whether what the user does now goes where it is aimed, rather than being held.
    void letInputThrough(bool through) { m_inputThrough = through; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (m_inputThrough)
            return false;
        QWindow* window = qobject_cast<QWindow*>(receiver);
        if (event->type() == QEvent::Shortcut) {
            m_held.push_back({aimFor(QGuiApplication::focusWindow()), receiver, clone(*event)});
            return true;
        }
        // Keys wait for the window that had the focus, even where the window manager gave it to this one.
        if (!window || (window == windowHandle() && !isKeyEvent(*event)) || !isUserInput(*event))
            return false;
        // A window manager raises the window that is clicked, but this one has to stay in sight.
        if (event->type() == QEvent::MouseButtonPress)
            QTimer::singleShot(0, this, &QWidget::raise);
        QObject* aimedAt =
            isKeyEvent(*event) && !QApplication::focusWidget() ? m_typingInto.data() : aimOf(*window, *event);
        m_held.push_back({isKeyEvent(*event) ? aimFor(window) : window, aimedAt, clone(*event)});
        // A window that the user closes meanwhile stays until the close is delivered.
        event->ignore();
        return true;
    }

    void changeEvent(QEvent* event) override
    {
        QDialog::changeEvent(event);
        // A window manager may offer to minimise it, and take the program with it.
        if (event->type() == QEvent::WindowStateChange && isMinimized())
            QTimer::singleShot(0, this, [this] {
                bringBackMainWindow();
                setWindowState(windowState() & ~Qt::WindowMinimized);
            });
    }

private:
    // As it was, maximised or not.
    void bringBackMainWindow()
    {
        if (m_mainWindow && m_mainWindow->isMinimized() && !m_mainWasMinimized)
            m_mainWindow->setWindowState(m_mainWindow->windowState() & ~Qt::WindowMinimized);
    }

    // The window that a key typed now would have gone to.
    QWindow* aimFor(QWindow* focused) const
    {
        if (focused && focused != windowHandle())
            return focused;
        return m_before ? m_before->windowHandle() : nullptr;
    }

    static bool isUserInput(const QEvent& event)
    {
        // Hovering changes nothing; a drag does.
        if (event.type() == QEvent::MouseMove)
            return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
        return beginsSomething(event) || event.type() == QEvent::MouseButtonRelease ||
               event.type() == QEvent::KeyRelease;
    }

    std::deque<HeldInput>& m_held;
    const QPointer<QWidget> m_before = QApplication::activeWindow();
    const QPointer<QWidget> m_typingInto = QApplication::focusWidget();
    const QPointer<QWidget> m_mainWindow = parentWidget() ? parentWidget()->window() : nullptr;
    const bool m_mainWasMinimized = m_mainWindow && m_mainWindow->isMinimized();
    bool m_cancelled = false;
    bool m_inputThrough = false;
};

// Shared by the two calls of the watch, by the copies that the connection may make of them, and by the
// delivery of what the user did meanwhile, which may come after the watch has gone.
struct Wait {
    QPointer<QWidget> owner;
    QPointer<LockWaitWindow> window; // which goes with the window it stands on, if that goes first
    std::deque<HeldInput> held;
    std::vector<std::unique_ptr<QEvent>> dropped; // presses not delivered, whose releases go with them
    QPointer<QObject> control;                    // whose command waited
    InputTracker tracker;
    bool waiting = false; // the window stays while the command goes on, for it may wait again at once
    // The command is over, but not what the user did to set it off: the rest of a click, the input held
    // meanwhile. That comes through as it is, and a command that it sets off waits in the same window.
    bool lingering = false;
    QTimer lingeringEnds;
    int turn = 0; // counts the inputs delivered, so that only one loop delivers them at a time

    Wait() = default;
    ~Wait() { delete window.data(); }
    Q_DISABLE_COPY_MOVE(Wait)

    // Nothing waits, nor goes on after a wait.
    bool isIdle() const { return !window || lingering; }

    // Whether a held release ends a press that is held too.
    bool endsHeldPress(std::deque<HeldInput>::const_iterator release) const
    {
        return std::any_of(held.begin(), release,
                           [&](const HeldInput& earlier) { return ends(*release->event, *earlier.event); });
    }

    // After a refusal: nothing held is done, and what the user began before the wait ends without effect.
    // Says so if the user did anything meanwhile.
    QString forsake()
    {
        bool didAnything = false;
        for (auto input = held.cbegin(); input != held.cend(); ++input) {
            didAnything = didAnything || beginsSomething(*input->event);
            if (!endsHeldPress(input))
                letGo(*input);
        }
        held.clear();
        dropped.clear();
        control = nullptr;
        ++turn;
        if (!didAnything)
            return {};
        return "Клавиши и кнопки мыши, нажатые во время ожидания, не выполнены. Повторите их, когда база "
               "данных освободится.";
    }
};

// As the window system would have delivered it had the program merely been slow, but that the control whose
// command waited is not pressed again.
void deliver(Wait& wait, const HeldInput& input)
{
    const QEvent& event = *input.event;
    const bool isRelease = event.type() == QEvent::MouseButtonRelease || event.type() == QEvent::KeyRelease;
    if (isRelease) {
        const auto press = std::ranges::find_if(
            wait.dropped, [&](const std::unique_ptr<QEvent>& dropped) { return ends(event, *dropped); });
        if (press != wait.dropped.end()) {
            wait.dropped.erase(press);
            return;
        }
    }
    // A dialog that an input before has closed is still there until its loop ends.
    if (!input.window || !input.window->isVisible() || isBlocked(*input.window) ||
        pressesAgain(input, wait.control)) {
        if (isRelease)
            letGo(input);
        else if (beginsSomething(event))
            wait.dropped.push_back(clone(event));
        return;
    }
    if (event.type() == QEvent::Shortcut) {
        if (input.aimedAt)
            QCoreApplication::sendEvent(input.aimedAt, input.event.get());
        return;
    }
    // The release of the press that set off the wait, on the control itself, ends that click as the user made
    // it. A click made during the wait, on the window of the wait, moves what Qt knows of the mouse: the
    // press may not have reached the control where it was made, or its release may now go past it.
    QPointer<QAbstractButton> button = qobject_cast<QAbstractButton*>(wait.control.data());
    if (event.type() == QEvent::MouseButtonRelease && button && input.aimedAt == button &&
        button->isEnabled()) {
        bool clicked = false;
        const auto noting =
            QObject::connect(button, &QAbstractButton::clicked, [&clicked] { clicked = true; });
        if (button->isDown())
            QCoreApplication::sendEvent(input.window, input.event.get());
        QObject::disconnect(noting);
        if (!clicked && button && button->isEnabled()) {
            button->setDown(false);
            button->click();
        }
        return;
    }
    if (event.type() == QEvent::MouseButtonPress)
        focusAsClicked(*input.window, static_cast<const QMouseEvent&>(event));
    // A key goes to the window, which hands it to the box that has the focus there now.
    QCoreApplication::sendEvent(input.window, input.event.get());
}

void closeIfDone(Wait& wait);

// Each after the work of the one before, as the window system delivers them. An input that opens a dialog
// leaves the rest to come in the dialog's loop; one that waits again, after that wait.
void deliverHeld(const std::shared_ptr<Wait>& wait)
{
    while (wait->isIdle() && !wait->held.empty()) {
        const HeldInput next = std::move(wait->held.front());
        wait->held.pop_front();
        const int turn = ++wait->turn;
        const auto rest = [wait, turn] {
            if (wait->turn == turn)
                deliverHeld(wait);
        };
        QMetaObject::invokeMethod(qApp, rest, Qt::QueuedConnection);
        deliver(*wait, next);
        if (wait->turn != turn)
            return;
    }
    // All is delivered, and no wait has come since.
    if (wait->isIdle() && wait->held.empty()) {
        wait->dropped.clear();
        wait->control = nullptr;
        closeIfDone(*wait);
    }
}

void refreshScreens()
{
    // What could not be fetched while waiting is fetched now.
    for (QWidget* shown : QApplication::topLevelWidgets())
        shown->update();
}

void close(Wait& wait)
{
    wait.lingeringEnds.stop();
    wait.lingering = false;
    delete wait.window.data();
    refreshScreens();
}

// Once what was held is delivered, and the button that set the command off is up.
void closeIfDone(Wait& wait)
{
    if (wait.lingering && wait.held.empty() && QGuiApplication::mouseButtons() == Qt::NoButton)
        close(wait);
}

// The lock is had, and nothing waits for it any more: what was held comes after the work that waited.
void end(const std::shared_ptr<Wait>& wait)
{
    if (wait->waiting || wait->isIdle())
        return;
    wait->lingering = true;
    wait->window->letInputThrough(true);
    refreshScreens();
    // Not from inside SQLite's call, nor from inside the command.
    QMetaObject::invokeMethod(
        qApp, [wait] { deliverHeld(wait); }, Qt::QueuedConnection);
    constexpr auto lookAgain = 50ms;
    wait->lingeringEnds.start(lookAgain);
}

} // namespace

LockWatch lockWatchOver(QWidget& over)
{
    auto wait = std::make_shared<Wait>();
    wait->owner = &over;
    QObject::connect(&wait->lingeringEnds, &QTimer::timeout, [raw = wait.get()] { closeIfDone(*raw); });
    return {
        .waiting =
            [wait](std::chrono::milliseconds waited) {
                if (waited < lockPatience || !wait->owner)
                    return true;
                if (wait->isIdle()) {
                    // A command that waits again keeps its control: the input that set it off is no longer
                    // the one at hand.
                    if (QObject* current = wait->tracker.current())
                        wait->control = current;
                    if (!wait->window) {
                        wait->window = new LockWaitWindow(*wait->owner, wait->held);
                        wait->window->show();
                    }
                    wait->lingering = false;
                    wait->lingeringEnds.stop();
                    wait->window->letInputThrough(false);
                }
                wait->waiting = true;
                constexpr int mostMs = 20;
                QApplication::processEvents(QEventLoop::AllEvents, mostMs);
                return wait->window && !wait->window->isCancelled();
            },
        .ended = [wait](bool refused, bool commandGoesOn) -> QString {
            // The window may have gone with the one it stood on.
            wait->waiting = false;
            if (!wait->window)
                return {};
            if (refused) {
                close(*wait);
                return wait->forsake();
            }
            // A command that goes on may wait again at once, in the same window; it goes when the command is
            // over, or waits for the user.
            if (commandGoesOn)
                QMetaObject::invokeMethod(
                    qApp, [wait] { end(wait); }, Qt::QueuedConnection);
            else
                end(wait);
            return {};
        },
        .commandEnded = [wait] { end(wait); },
    };
}

} // namespace selvinor
