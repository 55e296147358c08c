// The inside of the main window: it opens and closes the screens and runs every command of theirs.
#pragma once

#include "data/database.h"
#include "forms/screen_id.h"

#include <QMdiArea>
#include <QObjectCleanupHandler>
#include <QPointer>
#include <QTimer>

namespace selvinor {

class Binding;
class Dialog;
class Screen;

using Command = std::function<void()>;

class Desk : public QMdiArea
{
    Q_OBJECT

public:
    struct CatalogueEntry {
        QString name;
        std::function<QWidget*()> make; // gives a Screen or a Dialog
    };
    using Catalogue = std::function<CatalogueEntry(Desk&, const ScreenRequest&)>;

    Desk(Database& database, GlobalState& state, Catalogue catalogue);
    ~Desk() override;

    Database& database() const { return m_database; }
    GlobalState& state() const { return m_state; }

    // Everything the user asks for goes through here: what is being typed is written first, and a failure
    // is shown instead of reaching the event loop. False if the command did not get to its end.
    bool run(const Command& command);

    // The same for a step that the user did not ask for, and that leaves the typing alone.
    bool attempt(const Command& step);

    // Opens a modeless screen, or brings it forward if it is open; a modal one is run to its end.
    void open(const ScreenRequest& request);

    // The next screen takes the place of all that belongs to the present work. If it cannot open, they stay;
    // unless the command has stored something and the next screen is only kept from being read by another
    // workstation: then they go as after the command, and the next one opens as soon as it can be read.
    void handOver(const ScreenRequest& request);

    // Refuses every open dialog and closes every screen.
    void closeEverything();

    void close(Screen& screen);

    // True if the dialog was accepted.
    bool showModal(Dialog& dialog);

    // A length meant for the smallest screens, enlarged for this workstation's.
    int scaled(int pixels) const;

    // Looks at once whether another workstation has restored the data since this one last looked, as it
    // does by itself every second. Not in the middle of a command, unless the command only waits for the user
    // in a dialog or a message box: so the screens that are open, modal ones too, follow a restore as soon as
    // it is safe.
    void lookForRestore();

signals:
    // Another workstation has restored the data: whatever shows them reads them again.
    void dataReplaced();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class Binding;

    void writeEdits();
    Screen& make(const ScreenRequest& request);
    void leavePresentWork();
    void openWhenFree();
    void show(Screen& screen);
    void place(Screen& screen);
    void noteActivation(QMdiSubWindow* window);
    void activate(Screen& screen);
    QList<Screen*> screens() const;

    Database& m_database;
    GlobalState& m_state;
    Catalogue m_catalogue;
    std::vector<Binding*> m_unwritten;
    QPointer<Screen> m_active;
    std::vector<std::unique_ptr<Screen>> m_closed; // kept while a command that may belong to them still runs
    QObjectCleanupHandler
        m_discarded; // those that the event loop has yet to delete must not outlive the desk
    // For each command that is running, innermost last, the depth of the event loop that it was started
    // from: one that runs a deeper loop waits for the user in a dialog or a message box.
    std::vector<int> m_commandLoopLevels;
    qint64 m_commitsBeforeCommand = 0;              // of the outermost command
    std::optional<ScreenRequest> m_pendingHandOver; // what a command that stored has handed over to
    int m_openDialogs = 0;
    QTimer m_restoreWatch;
    std::optional<qint64> m_restoresSeen;
};

} // namespace selvinor
