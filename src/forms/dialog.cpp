/*
 * Sizes and centres modal screens and leads their closing through the desk. The close box and Esc
 * reach reject(), whose base version calls done(), and done() runs as a desk command, so pending
 * edits are written before the dialog goes. A pinned dialog notes its place at its first
 * activation change and returns there when the window system moves it.
 */
#include "forms/dialog.h"

#include "forms/controls.h"
#include "forms/questions.h"

#include <QKeyEvent>
#include <QLayout>
#include <QScreen>
#include <QStyle>

namespace selvinor {

Dialog::Dialog(Desk& desk, const QString& name, const QString& title, CloseBox closeBox)
    : QDialog(frontWindow(desk), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_desk(desk),
      m_database(desk.database()), m_state(desk.state()), m_closeBox(closeBox)
{
    setObjectName(name);
    setWindowTitle(title);
    setWindowFlag(Qt::WindowCloseButtonHint, closeBox == CloseBox::Present);
}

void Dialog::done(int result)
{
    // If writing the edits throws, or the connection is waiting for another workstation,
    // QDialog::done() is not reached.
    m_desk.run([&] { QDialog::done(result); });
}

void Dialog::reject()
{
    // Without a close box Esc does nothing, but Desk::closeEverything() still gets through, as it
    // calls done() directly.
    if (m_closeBox == CloseBox::Present)
        QDialog::reject();
}

void Dialog::setExtent(int width, int height)
{
    // Call this once the layout is filled, since minimumSizeHint() depends on it. resize() also
    // sets WA_Resized, which keeps setVisible() from fixing the size.
    resize(QSize(m_desk.scaled(width), m_desk.scaled(height)).expandedTo(minimumSizeHint()));
    if (height == 0)
        setFixedSize(size());
}

void Dialog::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // Window managers offer to maximise whatever can be resized.
        if (layout() && !testAttribute(Qt::WA_Resized)) {
            layout()->setSizeConstraint(QLayout::SetFixedSize);
            // Applies the final size now, so that the centring below does not use an outdated one.
            layout()->activate();
        }
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(),
                                        m_desk.screen()->availableGeometry()));
    }
    QDialog::setVisible(visible);
}

void Dialog::moveEvent(QMoveEvent* event)
{
    QDialog::moveEvent(event);
    // The comparison stops the correction once the dialog is back in place.
    if (m_place && event->spontaneous() && geometry().topLeft() != *m_place)
        setGeometry({*m_place, size()});
}

void Dialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // By its first activation the window manager has finished placing it.
    if (m_pinned && !m_place && event->type() == QEvent::ActivationChange)
        m_place = geometry().topLeft();
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    const bool hasDefault = std::ranges::any_of(findChildren<QPushButton*>(), &QPushButton::isDefault);
    if (isEnter(*event) && !hasDefault)
        focusNextChild();
    else
        QDialog::keyPressEvent(event);
}

} // namespace selvinor
