// The main window, with the start-up and the endings of one run. It owns the database and the global state.
#pragma once

#include "forms/desk.h"

#include <QMainWindow>

namespace selvinor {

class Application : public QMainWindow
{
    Q_OBJECT

public:
    enum class Start { Running, Left, Failed };

    Application(QString workingFolder, int screenHeight);
    ~Application() override;

    // Opens the database, greets and signs in the user as the settings ask, and opens the journal.
    Start start();

    // There is one only after the database has been opened.
    Desk& desk() const { return *m_desk; }

    // The menu's ending: asks, and logs the exit.
    void exit();

    // The same ending without the question and the log record.
    void exit1();

    // The shut-down handler, for the main window's close box and the end of the user's session.
    void qwt();

signals:
    void ended();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool admitUser();

    QString m_workingFolder;
    GlobalState m_state;
    std::unique_ptr<Database> m_database;
    std::unique_ptr<Desk> m_desk;
    bool m_ended = false;
};

} // namespace selvinor
