#include "forms/desk.h"

#include "forms/binding.h"
#include "forms/dialog.h"
#include "forms/lock_wait_window.h"
#include "forms/look.h"
#include "forms/questions.h"
#include "forms/screen.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QStyle>
#include <QThread>

namespace selvinor {

Desk::Desk(Database& database, GlobalState& state, Catalogue catalogue)
    : m_database(database), m_state(state), m_catalogue(std::move(catalogue))
{
    setBackground(Qt::white);
    setFont(screenFont(state.sizeFamily()));
    setOption(DontMaximizeSubWindowOnActivation);
    setActivationOrder(ActivationHistoryOrder);
    connect(this, &QMdiArea::subWindowActivated, this, &Desk::noteActivation);
    m_database.connection().setLockWatch(lockWatchOver(*this));
    lookForRestore();
    connect(&m_restoreWatch, &QTimer::timeout, this, &Desk::lookForRestore);
    connect(&m_restoreWatch, &QTimer::timeout, this, &Desk::openWhenFree);
    constexpr auto interval = std::chrono::seconds(1);
    m_restoreWatch.start(interval);
}

Desk::~Desk()
{
    m_database.connection().setLockWatch({});
    // The screens' boxes sign off from the desk, so they must go while it is whole.
    disconnect(this, &QMdiArea::subWindowActivated, this, &Desk::noteActivation);
    // A cell that is being edited reports to its screen as it loses the focus.
    for (Screen* screen : screens())
        screen->hide();
    qDeleteAll(screens());
}

bool Desk::run(const Command& command)
{
    return attempt([&] {
        writeEdits();
        command();
    });
}

bool Desk::attempt(const Command& step)
{
    Connection& connection = m_database.connection();
    // Nothing starts while a command waits for another workstation: it has the connection.
    if (connection.isWaiting())
        return false;
    // A step inside a command is a part of it, and waits in its wait. One in a deeper loop is a command that
    // the user starts while the other waits for him in a dialog or a message box.
    std::optional<Connection::Command> waits;
    if (m_commandLoopLevels.empty() || thread()->loopLevel() > m_commandLoopLevels.back())
        waits.emplace(connection);
    const auto tell = [&](const QString& message) {
        const auto telling = connection.tellingRefusal();
        showFailure(*this, message);
    };
    bool succeeded = false;
    if (m_commandLoopLevels.empty())
        m_commitsBeforeCommand = m_database.connection().commits();
    m_commandLoopLevels.push_back(thread()->loopLevel());
    try {
        step();
        succeeded = true;
    } catch (const Cancelled&) {
    } catch (const DatabaseFailure& failure) {
        // A command tells its refusal once, whichever of its steps meets it first.
        if (!failure.isBusy() || !connection.refusalTold())
            tell(failure.message());
    } catch (const Failure& failure) {
        tell(failure.message());
    } catch (const std::bad_alloc&) {
        tell("Не удалось выполнить действие: не хватает памяти.");
    } catch (const std::exception& error) {
        tell(QString("Не удалось выполнить действие из-за ошибки в программе (%1).").arg(error.what()));
    }
    m_commandLoopLevels.pop_back();
    if (m_commandLoopLevels.empty()) {
        for (auto& screen : std::exchange(m_closed, {}))
            m_discarded.add(screen.release())->deleteLater();
    }
    return succeeded;
}

void Desk::writeEdits()
{
    while (!m_unwritten.empty())
        m_unwritten.front()->write();
}

void Desk::open(const ScreenRequest& request)
{
    m_pendingHandOver.reset();
    const CatalogueEntry entry = m_catalogue(*this, request);
    for (Screen* screen : screens()) {
        if (screen->objectName() == entry.name) {
            if (screen->isMinimized())
                screen->showNormal();
            setActiveSubWindow(screen);
            return;
        }
    }

    QWidget* made = entry.make();
    made->setObjectName(entry.name);
    if (auto* screen = qobject_cast<Screen*>(made))
        show(*screen);
    else
        showModal(*std::unique_ptr<Dialog>(static_cast<Dialog*>(made)));
}

void Desk::handOver(const ScreenRequest& request)
{
    m_pendingHandOver.reset();
    Screen* next = nullptr;
    try {
        next = &make(request);
    } catch (const DatabaseFailure& refusal) {
        const bool stored = m_database.connection().commits() != m_commitsBeforeCommand;
        if (!refusal.isBusy() || !stored || m_database.connection().inTransaction())
            throw;
        // Staying would tell the stored as not done, and invite storing it twice.
        leavePresentWork();
        m_pendingHandOver = request;
        throw Failure("Сохранено. Следующее окно не открылось: база данных занята другим рабочим местом. Оно "
                      "откроется само, когда база данных освободится." +
                      (refusal.remark.isEmpty() ? QString() : "\n\n" + refusal.remark));
    }
    leavePresentWork();
    show(*next);
}

Screen& Desk::make(const ScreenRequest& request)
{
    const CatalogueEntry entry = m_catalogue(*this, request);
    auto* next = static_cast<Screen*>(entry.make());
    next->setObjectName(entry.name);
    return *next;
}

void Desk::leavePresentWork()
{
    // The screens that are leaving must not be woken one after the other as those above them go.
    const QSignalBlocker asleep(this);
    for (Screen* screen : screens()) {
        if (!screen->outlivesHandOver())
            close(*screen);
    }
}

// Between commands, and never by waiting: a look that meets the lock tries again a second later.
void Desk::openWhenFree()
{
    Connection& connection = m_database.connection();
    if (!m_pendingHandOver || !m_commandLoopLevels.empty() || connection.isWaiting() ||
        connection.inTransaction())
        return;
    attempt([this, &connection] {
        Screen* next = nullptr;
        try {
            const auto quick = connection.withoutWaiting();
            next = &make(*m_pendingHandOver);
        } catch (const DatabaseFailure& refusal) {
            if (refusal.isBusy())
                return;
            m_pendingHandOver.reset();
            throw;
        }
        m_pendingHandOver.reset();
        leavePresentWork();
        show(*next);
    });
}

void Desk::closeEverything()
{
    m_pendingHandOver.reset();
    writeEdits();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(window); dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }
    const QSignalBlocker asleep(this);
    for (Screen* screen : screens())
        close(*screen);
}

void Desk::close(Screen& screen)
{
    if (!screens().contains(&screen))
        return;
    if (m_active == &screen)
        m_active = nullptr;
    screen.hide();
    removeSubWindow(&screen);
    m_closed.emplace_back(&screen);
}

bool Desk::showModal(Dialog& dialog)
{
    {
        const QScopedValueRollback counted(m_openDialogs, m_openDialogs + 1);
        dialog.exec();
    }
    if (m_openDialogs == 0 && m_active)
        activate(*m_active);
    return dialog.result() == QDialog::Accepted;
}

int Desk::scaled(int pixels) const
{
    return qRound(pixels * layoutScale(m_state.sizeFamily()));
}

void Desk::lookForRestore()
{
    // A command that is at work, rather than waiting for the user in a dialog or a message box of its own,
    // may be inside a statement or a transaction. And never by waiting: the workstation that holds the
    // database may be restoring it just now.
    Connection& connection = m_database.connection();
    const bool atWork = !m_commandLoopLevels.empty() && thread()->loopLevel() <= m_commandLoopLevels.back();
    if (atWork || connection.isWaiting() || connection.inTransaction())
        return;
    qint64 restores = 0;
    try {
        const auto quick = connection.withoutWaiting();
        restores = m_database.restoreCount();
    } catch (const Failure&) {
        return; // the next look, or the next command, which tells why
    }
    if (std::exchange(m_restoresSeen, restores).value_or(restores) != restores)
        attempt([this] { emit dataReplaced(); });
}

void Desk::resizeEvent(QResizeEvent* event)
{
    QMdiArea::resizeEvent(event);
    // The window manager maximises the main window only after the first screen has opened.
    for (Screen* screen : screens()) {
        if (!screen->isMaximized() && !screen->isMinimized())
            place(*screen);
    }
}

void Desk::show(Screen& screen)
{
    addSubWindow(&screen, screen.windowFlags());
    place(screen);
    screen.showTitle();
    screen.show();
    setActiveSubWindow(&screen);
    // Qt activates nothing while the main window itself is not active.
    noteActivation(&screen);
}

void Desk::place(Screen& screen)
{
    const QRect room = viewport()->rect();
    const QSize wanted(scaled(screen.extent().width()), scaled(screen.extent().height()));
    const QSize size = wanted.expandedTo(screen.minimumSizeHint()).boundedTo(room.size());
    screen.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, room));
}

// A switch to another program and back is no activation: only a change among our own screens is.
void Desk::noteActivation(QMdiSubWindow* window)
{
    auto* screen = qobject_cast<Screen*>(window);
    if (!screen || screen == m_active)
        return;
    m_active = screen;
    activate(*screen);
}

void Desk::activate(Screen& screen)
{
    emit screen.becameActive();
    attempt([&screen] { screen.activated(); });
}

QList<Screen*> Desk::screens() const
{
    return viewport()->findChildren<Screen*>(Qt::FindDirectChildrenOnly);
}

} // namespace selvinor
