// A modal screen. Desk::showModal() runs it.
#pragma once

#include "forms/desk.h"

#include <QDialog>

namespace selvinor {

class Dialog : public QDialog
{
    Q_OBJECT

public:
    enum class CloseBox { Present, Absent };

    Dialog(Desk& desk, const QString& name, const QString& title, CloseBox closeBox = CloseBox::Present);

    // It stays open if what is being typed cannot be written.
    void done(int result) override;

    // The close box and Esc.
    void reject() override;

    void setVisible(bool visible) override;

    // The window manager cannot be forbidden to move it, so it goes back to where it first stood.
    void pinInPlace() { m_pinned = true; }

protected:
    // The size that it asks for on the smallest screens. Without one, or with a height of 0, it is as small
    // as it can be and cannot be resized.
    void setExtent(int width, int height);

    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

    Desk& m_desk;
    Database& m_database;
    GlobalState& m_state;

private:
    CloseBox m_closeBox;
    bool m_pinned = false;
    std::optional<QPoint> m_place;
};

} // namespace selvinor
