#include "forms/lock_wait_window.h"

#include "forms/layout.h"
#include "forms/questions.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <deque>

namespace selvinor {
namespace {

using namespace std::chrono_literals;

bool isKeyEvent(const QEvent& event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

// A key, click or shortcut that came while the program waited, with where it was going.
struct HeldInput {
    QPointer<QObject> receiver; // for a key, the box it was typed into, if none has the focus when it comes
    QPointer<QWindow> window;   // the window it came to, which a dialog opened since may block
    std::unique_ptr<QEvent> event;

    bool isKey() const { return isKeyEvent(*event); }
};

QWidget* widgetOf(const QWindow* window)
{
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->windowHandle() == window)
            return shown;
    }
    return nullptr;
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

// Shared by the two calls of the watch, by the copies that the connection may make of them, and by the
// delivery of what the user did meanwhile, which may come after the watch has gone.
struct Wait {
    QPointer<QWidget> owner;
    std::unique_ptr<QDialog> window;
    std::deque<HeldInput> held;
    int turn = 0; // counts the inputs delivered, so that only one loop delivers them at a time
};

class LockWaitWindow : public QDialog
{
public:
    LockWaitWindow(QWidget& over, std::deque<HeldInput>& held)
        : QDialog(frontWindow(over),
                  Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowDoesNotAcceptFocus),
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
    }

    bool isCancelled() const { return m_cancelled; }

    void done(int) override { m_cancelled = true; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        QWindow* window = qobject_cast<QWindow*>(receiver);
        if (event->type() == QEvent::Shortcut) {
            m_held.push_back(
                {receiver, QGuiApplication::focusWindow(), std::unique_ptr<QEvent>(event->clone())});
            return true;
        }
        // Keys wait for the box that has the focus, even where the window manager gave it to this window.
        if (!window || (window == windowHandle() && !isKeyEvent(*event)) || !isUserInput(*event))
            return false;
        QObject* heldFor = isKeyEvent(*event) ? m_typingInto.data() : receiver;
        if (isKeyEvent(*event) && QApplication::focusWidget())
            heldFor = QApplication::focusWidget();
        m_held.push_back({heldFor, window, std::unique_ptr<QEvent>(event->clone())});
        // A window that the user closes meanwhile stays until the close is delivered.
        event->ignore();
        return true;
    }

private:
    static bool isUserInput(const QEvent& event)
    {
        switch (event.type()) {
        case QEvent::MouseMove:
            // Hovering changes nothing; a drag does.
            return static_cast<const QMouseEvent&>(event).buttons() != Qt::NoButton;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Close:
            return true;
        default:
            return false;
        }
    }

    std::deque<HeldInput>& m_held;
    const QPointer<QWidget> m_before = QApplication::activeWindow();
    const QPointer<QWidget> m_typingInto = QApplication::focusWidget();
    bool m_cancelled = false;
};

void deliver(const HeldInput& input)
{
    if (!input.isKey() && (!input.window || isBlocked(*input.window)))
        return;
    QObject* receiver = input.receiver.data();
    if (input.isKey() && QApplication::focusWidget())
        receiver = QApplication::focusWidget();
    if (!receiver)
        return;
    if (input.event->type() == QEvent::MouseButtonPress)
        focusAsClicked(*input.window, static_cast<const QMouseEvent&>(*input.event));
    QCoreApplication::sendEvent(receiver, input.event.get());
}

// Each after the work of the one before, as the window system delivers them. An input that opens a dialog
// leaves the rest to come in the dialog's loop; one that waits again, after that wait.
void deliverHeld(const std::shared_ptr<Wait>& wait)
{
    while (!wait->window && !wait->held.empty()) {
        const HeldInput next = std::move(wait->held.front());
        wait->held.pop_front();
        const int turn = ++wait->turn;
        const auto rest = [wait, turn] {
            if (wait->turn == turn)
                deliverHeld(wait);
        };
        QMetaObject::invokeMethod(qApp, rest, Qt::QueuedConnection);
        deliver(next);
        if (wait->turn != turn)
            return;
    }
}

} // namespace

LockWatch lockWatchOver(QWidget& over)
{
    auto wait = std::make_shared<Wait>();
    wait->owner = &over;
    return {
        .waiting =
            [wait](std::chrono::milliseconds waited) {
                constexpr auto patience = 500ms;
                if (waited < patience || !wait->owner)
                    return true;
                if (!wait->window) {
                    wait->window = std::make_unique<LockWaitWindow>(*wait->owner, wait->held);
                    wait->window->show();
                }
                constexpr int mostMs = 20;
                QApplication::processEvents(QEventLoop::AllEvents, mostMs);
                return !static_cast<LockWaitWindow&>(*wait->window).isCancelled();
            },
        .ended =
            [wait] {
                if (!wait->window)
                    return;
                wait->window.reset();
                // Not from inside SQLite's call: the command that waited goes on first.
                QMetaObject::invokeMethod(
                    qApp, [wait] { deliverHeld(wait); }, Qt::QueuedConnection);
                // What could not be fetched while waiting is fetched now.
                for (QWidget* shown : QApplication::topLevelWidgets())
                    shown->update();
            },
    };
}

} // namespace selvinor
