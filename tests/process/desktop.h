// An X display of the test's own, with a window manager and a Russian keyboard, and the built program on it.
#pragma once

#include "process/child_process.h"

#include <QJsonObject>
#include <QTemporaryDir>

namespace selvinor {

class Desktop
{
public:
    Desktop();

    void startProgram(const QString& workingFolder);

    // The test's own program once more, on this display, which tells its part by the arguments.
    ChildProcess& startAnotherSelf(const QStringList& arguments);

    // Throws unless the program ends, and with success.
    void awaitExit() { m_program.remainingLines(); }

    // Controls go by their accessible names. Each of these waits until the active window has its control, and
    // throws if that never happens.
    void see(const QString& name);
    void see(const QString& box, const QString& text);
    void click(const QString& name);
    void menu(const QString& entry);
    void fill(const QString& box, const QString& text);

    // In xdotool's spelling, such as "Return".
    void press(const QString& keys);

private:
    // The first control that has all these properties.
    QJsonObject await(const QJsonObject& wanted);
    void clickOn(const QJsonObject& wanted);
    void run(const QString& tool, const QStringList& arguments);

    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    ChildProcess m_server;
    ChildProcess m_windowManager;
    ChildProcess m_program;
};

} // namespace selvinor
