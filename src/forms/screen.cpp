/*
 * Gives a sub-window its frame and takes over how it closes, drags and answers Enter, leaving the
 * closing itself to the desk.
 */
#include "forms/screen.h"

#include "forms/controls.h"

#include <QApplication>
#include <QCloseEvent>

namespace selvinor {

Screen::Screen(Desk& desk, QString title, TitleButtons buttons, QSize extent)
    : m_desk(desk), m_database(desk.database()), m_state(desk.state()), m_title(std::move(title)),
      m_buttons(buttons), m_extent(extent)
{
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (buttons != TitleButtons::None)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint;
    if (buttons == TitleButtons::All)
        flags |= Qt::WindowMaximizeButtonHint;
    setWindowFlags(flags);
    setWindowIcon(QApplication::windowIcon());
    setWidget(new QWidget);
}

void Screen::setContent(QLayout* layout)
{
    widget()->setLayout(layout);
}

void Screen::closeEvent(QCloseEvent* event)
{
    // Qt must not close the window by itself: dismiss() asks the desk to, and without title
    // buttons the request is dropped.
    event->ignore();
    if (m_buttons != TitleButtons::None)
        m_desk.run([this] { dismiss(); });
}

void Screen::mouseMoveEvent(QMouseEvent* event)
{
    // A pinned screen loses only the moves with a button held, which would drag or resize it.
    if (!m_pinned || !event->buttons())
        QMdiSubWindow::mouseMoveEvent(event);
}

void Screen::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event))
        focusNextChild();
    else
        QMdiSubWindow::keyPressEvent(event);
}

} // namespace selvinor
