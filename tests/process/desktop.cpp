/*
 * Runs a private X server with a window manager, starts the built program on it and works it with
 * xdotool. What the program shows is learnt from a plugin loaded into it: a line break sent to its
 * input brings back one line of JSON that lists the controls. Seeing, clicking and filling all
 * rest on await(), which repeats that question until a control fits. The constructor has to fill
 * the shared environment first, since the tools and the program find the display through it.
 */
#include "process/desktop.h"

#include "core/failure.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

namespace selvinor {

Desktop::Desktop()
{
    // Without -noreset the server would forget the keyboard layout whenever its last client leaves.
    m_server.start("Xvfb", {"-displayfd", "1", "-noreset", "-screen", "0", "1024x768x24"});
    // The server picks a free number and prints it once it accepts clients, so reading the line
    // also waits for it. A 5, for example, becomes ":5".
    m_environment.insert("DISPLAY", ':' + m_server.nextLine());
    m_environment.insert("HOME", m_home.path());
    m_environment.insert("XDG_RUNTIME_DIR", m_home.path());
    m_environment.insert("LC_ALL", "C.UTF-8");
    for (const char* inherited : {"PATH", "ASAN_OPTIONS", "LSAN_OPTIONS"})
        m_environment.insert(inherited, qEnvironmentVariable(inherited));

    // For a letter that the layout lacks xdotool redefines a key for a moment, and a slow program misses it.
    run("setxkbmap", {"ru"});
    m_windowManager.setProcessEnvironment(m_environment);
    m_windowManager.start("openbox", {"--startup", "echo ready"});
    // The line is printed by the startup command, so the window manager is running from here on.
    m_windowManager.nextLine();
}

// The same process object serves one run after another, so the previous run has to have ended, as
// awaitExit() ensures.
void Desktop::startProgram(const QString& workingFolder)
{
    QProcessEnvironment watched = m_environment;
    watched.insert("QT_PLUGIN_PATH", PLUGINS);
    watched.insert("QT_QPA_GENERIC_PLUGINS", "onlooker");
    m_program.setProcessEnvironment(watched);
    m_program.setWorkingDirectory(workingFolder);
    m_program.start(PROGRAM, {});
}

ChildProcess& Desktop::startAnotherSelf(const QStringList& arguments)
{
    m_program.setProcessEnvironment(m_environment);
    m_program.startAnotherSelf(arguments);
    return m_program;
}

void Desktop::see(const QString& name)
{
    await({{"name", name}});
}

void Desktop::see(const QString& box, const QString& text)
{
    await({{"name", box}, {"value", text}});
}

void Desktop::click(const QString& name)
{
    clickOn({{"name", name}, {"inMenu", false}});
}

void Desktop::menu(const QString& entry)
{
    clickOn({{"name", entry}, {"inMenu", true}});
}

void Desktop::clickOn(const QJsonObject& wanted)
{
    // The window manager may still be moving the window. The button goes down only once the program itself
    // finds the control under the pointer.
    const auto isUnderPointer = [&] {
        const QJsonObject control = await(wanted);
        if (!control["pointedAt"].toBool())
            run("xdotool",
                {"mousemove", QString::number(control["x"].toInt()), QString::number(control["y"].toInt())});
        // This is the answer from before the pointer moved, so a move is always followed by
        // another look, with fresh coordinates.
        return control["pointedAt"].toBool();
    };
    if (!QTest::qWaitFor(isUnderPointer, patienceMs))
        throw Failure("the pointer cannot reach " + wanted["name"].toString());
    run("xdotool", {"click", "1"});
}

void Desktop::fill(const QString& box, const QString& text)
{
    click(box);
    // Keys go to whatever has the focus, so typing has to wait for it. Nothing clears the box
    // beforehand, and the last wait wants its whole value to equal the text.
    await({{"name", box}, {"focused", true}});
    run("xdotool", {"type", text});
    see(box, text);
}

void Desktop::press(const QString& keys)
{
    run("xdotool", {"key", keys});
}

QJsonObject Desktop::await(const QJsonObject& wanted)
{
    const auto fits = [&](const QJsonValue& control) {
        // A property that the control lacks is undefined and equals no wanted value, so such a
        // control does not fit.
        return std::ranges::all_of(wanted.keys(),
                                   [&](const QString& key) { return control[key] == wanted[key]; });
    };
    QString seen;
    for (const QDeadlineTimer deadline(patienceMs); !deadline.hasExpired(); QTest::qWait(20)) {
        m_program.write("\n");
        seen = m_program.nextLine();
        for (const QJsonValue control : QJsonDocument::fromJson(seen.toUtf8()).array()) {
            if (fits(control))
                return control.toObject();
        }
    }
    throw Failure("never saw " + QJsonDocument(wanted).toJson(QJsonDocument::Compact) + " among " + seen);
}

void Desktop::run(const QString& tool, const QStringList& arguments)
{
    ChildProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(tool, arguments);
    process.remainingLines();
}

} // namespace selvinor
