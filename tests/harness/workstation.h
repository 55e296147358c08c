// The whole program on a fresh database in a temporary folder, and a user who works it through its widgets.
//
// An action returns when the program is idle again. What a modal dialog is to be told is therefore said
// beforehand, with on(), answer() or chooseFile(); a dialog that nobody expects fails the test. Message boxes
// and status messages are dismissed at once and kept for takeMessages().
#pragma once

#include "app/application.h"
#include "data/counterparties.h"
#include "data/owner.h"
#include "forms/bound_grid.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <deque>

namespace selvinor {

class Workstation : public QObject
{
public:
    // The database is made at once, with the greetings off; the program waits for start(). Without a
    // working folder it gets a temporary one of its own.
    explicit Workstation(int screenHeight = 600, const QString& workingFolder = {});
    ~Workstation() override;

    // A connection of the test's own, as another workstation would have.
    Database& database() { return *m_database; }
    QString dataFolder() const { return m_dataFolder; }

    // A path outside the data folder, for the user's own files.
    QString outside(const QString& name) const { return m_folder.filePath(name); }

    Record addCounterparty(const QString& name, Kind kind = Kind::Legal, const FieldValues& more = {});

    // The counterparty with this number now, as the lists of its items know it.
    std::shared_ptr<Owner> owner(qint64 number);

    Application::Start start();

    // Starts, and signs in as a new user "Клерк" of that level.
    void startAs(const QString& level);

    Application& application() { return *m_application; }
    GlobalState& state() { return m_application->desk().state(); }

    // The window of a wait for another workstation, else the modal dialog in front, else the active screen,
    // else the main window.
    QWidget& front();
    QString frontName() { return front().objectName(); }
    QStringList openScreens();

    // In the front window, by object name, accessible name or caption. Its page is turned to if need be.
    QWidget* tryFind(const QString& name, int nth = 0);
    template <class Widget = QWidget>
    Widget& find(const QString& name, int nth = 0)
    {
        if (auto* widget = dynamic_cast<Widget*>(tryFind(name, nth)))
            return *widget;
        throw Failure("no such control in " + frontName() + ": " + name);
    }

    void click(const QString& name, int nth = 0);
    void menu(const QString& caption);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void closeFront();

    // A click in two halves, each delivered as the window system delivers it, to the window under the widget:
    // so the release may come while the press still has the program busy.
    void pressMouseOn(const QString& name);
    void releaseMouse();
    // Both halves so, on a widget that need not be in the front window.
    static void clickThroughWindow(QWidget& target);

    // As the window system delivers keys: to the window that has the focus.
    void typeOnKeyboard(const QString& text);
    void pressOnKeyboard(Qt::Key key);

    // Replaces the box's text, and leaves the focus in it.
    void fill(const QString& box, const QString& text);
    void type(const QString& text);
    QString text(const QString& box);

    BoundGrid& grid();
    QStringList gridColumn(int column = 0);
    int currentRow() { return grid().currentIndex().row(); }
    void clickCell(int row, int column = 0);
    void doubleClickCell(int row, int column = 0);

    // The next dialog to open has this object or class name; `act` works it and has to close it.
    void on(const QString& dialog, std::function<void()> act);

    // The caption of the button to press in the next message box that offers a choice.
    void answer(const QString& button) { m_answers.push_back(button); }
    void chooseFile(const QString& path);
    // The next print dialog prints into this PDF file, on the last printer it offers.
    void printInto(const QString& pdf);

    QStringList takeMessages() { return std::exchange(m_messages, {}); }

    // Lets the program finish what it has queued, and gives the front window the keyboard.
    void settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void respondTo(QWidget& window);
    void runScript(QDialog& dialog);
    QPoint cellCentre(int row, int column);

    QTemporaryDir m_folder;
    QString m_workingFolder;
    int m_screenHeight;
    QString m_dataFolder;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<Application> m_application;
    std::deque<std::pair<QString, std::function<void()>>> m_scripts;
    std::deque<QString> m_answers;
    QStringList m_messages;
    QPointer<QWindow> m_pressedWindow;
    QPoint m_pressedAt;
};

} // namespace selvinor
