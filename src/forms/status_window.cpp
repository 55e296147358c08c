/*
 * Puts a message over the main window, after dismissing the one before it, and takes it down at a
 * key, a click, a timeout or a call. Each StatusWindow filters the events of the whole application
 * and disposes of itself in dismiss(). When the caller is to wait, pause() runs a nested event
 * loop, and m_pause then makes dismiss() end that loop first and the filter swallow the key or
 * click.
 */
#include "forms/status_window.h"

#include "forms/questions.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>

namespace selvinor {
namespace {

const char* const statusName = "status";

QWidget& mainWindowOf(QWidget& widget)
{
    QWidget* window = widget.window();
    while (window->parentWidget())
        window = window->parentWidget()->window();
    return *window;
}

class StatusWindow : public QLabel
{
public:
    // A window of its own, so that it also shows above a modal dialog.
    StatusWindow(QWidget& over, const QString& message, std::optional<StatusPlace> place)
        : QLabel(frontWindow(over), Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        const QWidget& mainWindow = mainWindowOf(over);
        // This has to precede setObjectName(): the label is already a child of the front window,
        // and under that name hideStatus() would find and dismiss it too.
        hideStatus(over);
        setObjectName(statusName);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFont(mainWindow.font());
        setStyleSheet("background: #FFF9D6; color: black; border: 1px solid #8A7A2E; padding: 8px 14px");
        setTextFormat(Qt::PlainText);
        setText(message);
        setWordWrap(sizeHint().width() > mainWindow.width());
        resize(sizeHint().boundedTo(mainWindow.size()));
        moveInside(mainWindow, place);
        qApp->installEventFilter(this);
        show();
    }

    void pause(std::chrono::milliseconds timeout)
    {
        QEventLoop loop;
        m_pause = &loop;
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec();
        // A dismiss() during the loop only hid the window and quit. With m_pause null, the call
        // below removes the filter and deletes it.
        m_pause = nullptr;
        dismiss();
    }

    void dismiss()
    {
        hide();
        if (m_pause) {
            m_pause->quit();
        } else {
            qApp->removeEventFilter(this);
            deleteLater();
        }
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            dismiss();
            return m_pause != nullptr;
        case QEvent::WindowActivate:
            // A progress window that opens later brings its dialog up with it.
            raise();
            return false;
        default:
            return false;
        }
    }

private:
    void moveInside(const QWidget& mainWindow, std::optional<StatusPlace> place)
    {
        constexpr int margin = 8;
        // In a main window 800 wide, a message 200 wide has a slack of 592, so column 100 at 8
        // pixels a character is held to 592 instead of 800. A negative slack becomes 0, for
        // std::clamp needs its bounds in order.
        const QSize slack = (mainWindow.size() - size() - QSize(margin, margin)).expandedTo({0, 0});
        QPoint corner(slack.width(), 2 * fontMetrics().height());
        if (place)
            corner = {place->column * fontMetrics().horizontalAdvance('x'),
                      place->row * fontMetrics().height()};
        move(mainWindow.mapToGlobal(
            QPoint(std::clamp(corner.x(), 0, slack.width()), std::clamp(corner.y(), 0, slack.height()))));
    }

    QEventLoop* m_pause = nullptr;
};

} // namespace

void showStatus(QWidget& over, const QString& text, std::chrono::milliseconds timeout,
                std::optional<StatusPlace> place)
{
    (new StatusWindow(over, text, place))->pause(timeout);
}

void showStatusWithoutPause(QWidget& over, const QString& text, std::optional<StatusPlace> place)
{
    (new StatusWindow(over, text, place))->repaint();
}

void hideStatus(QWidget& over)
{
    // The cast rests on the name alone: no other QLabel under the main window may be called
    // "status".
    for (QLabel* shown : mainWindowOf(over).findChildren<QLabel*>(statusName))
        static_cast<StatusWindow*>(shown)->dismiss();
}

void askForRecord(QWidget& over, StatusPlace place)
{
    showStatus(over, "Выберите запись!", std::chrono::seconds(3), place);
}

} // namespace selvinor
