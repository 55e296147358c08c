// A modeless screen: a sub-window of the desk.
#pragma once

#include "forms/desk.h"

#include <QMdiSubWindow>

namespace selvinor {

enum class TitleButtons { None, NoMaximise, All };

class Screen : public QMdiSubWindow
{
    Q_OBJECT

public:
    // `extent` is the size that it asks for on the smallest screens; an empty one means as small as it can
    // be.
    Screen(Desk& desk, QString title, TitleButtons buttons, QSize extent = {0, 0});

    QSize extent() const { return m_extent; }
    QString title() const { return m_title; }

    // Qt lays out a sub-window's title bar anew at each step of taking it into the desk, so the title, which
    // is long, is given it only once it is in place.
    void showTitle() { setWindowTitle(m_title); }

    // Called when it opens, when the user comes back to it, and when a dialog over it has closed.
    virtual void activated() {}

    // True for a screen that is no part of the work on a counterparty.
    virtual bool outlivesHandOver() const { return false; }

signals:
    // Goes with activated(), for the controls that show a setting.
    void becameActive();

protected:
    void setContent(QLayout* layout);
    void dismiss() { m_desk.close(*this); }

    // It can then be neither dragged nor resized.
    void pinInPlace() { m_pinned = true; }

    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    Desk& m_desk;
    Database& m_database;
    GlobalState& m_state;

private:
    QString m_title;
    TitleButtons m_buttons;
    QSize m_extent;
    bool m_pinned = false;
};

} // namespace selvinor
