#include "app/application.h"

#include "app/catalogue.h"
#include "app/login_dialog.h"
#include "app/main_menu.h"
#include "app/settings.h"
#include "app/splash.h"
#include "backup/document_swap.h"
#include "data/container.h"
#include "data/data_folder.h"
#include "data/users.h"
#include "forms/lock_wait_window.h"
#include "forms/look.h"
#include "forms/questions.h"
#include "platform/session.h"

#include <QCloseEvent>

namespace selvinor {

Application::Application(QString workingFolder, int screenHeight) : m_workingFolder(std::move(workingFolder))
{
    m_state.v1 = screenHeight;
    applyLook(m_state.sizeFamily());

    constexpr QSize restoredSizes[] = {{790, 545}, {1015, 705}, {1210, 950}};
    resize(restoredSizes[static_cast<int>(m_state.sizeFamily())]);
    setWindowTitle("Selvinor 3.2  (selvinor.example)");
    QFont windowFont = screenFont(m_state.sizeFamily());
    windowFont.setPointSize(12);
    setFont(windowFont);
    onSessionEnd(this, [this] { qwt(); });
}

Application::~Application() = default;

Application::Start Application::start()
{
    try {
        m_state.pth = findDataFolder(m_workingFolder);
        m_database = openDatabase(m_state.pth, lockWatchOver(*this));
        settleDocuments(*m_database, m_state.pth);
    } catch (const Failure& failure) {
        showFailure(*this, failure.message());
        return Start::Failed;
    }
    m_desk = std::make_unique<Desk>(*m_database, m_state, catalogueEntry);
    // Before the screens, which show the restored data in the restored colours.
    connect(m_desk.get(), &Desk::dataReplaced, this, [this] {
        loadSettings(m_database->first(nast).read(), m_state);
        update();
    });
    setCentralWidget(m_desk.get());
    showMaximized();

    bool admitted = false;
    if (!m_desk->run([&] { admitted = admitUser(); }))
        return Start::Failed;
    if (!admitted)
        return Start::Left;

    installMainMenu(*this);
    // It changes nothing that the user sees, and the next start tries again.
    err([this] { rebuildOnFirstStart(*m_database); });
    m_desk->run([this] { m_desk->open({ScreenId::Journal}); });
    return m_ended ? Start::Left : Start::Running;
}

bool Application::admitUser()
{
    const Record settings = m_database->first(nast);
    loadSettings(settings.read(), m_state);
    if (!settings[nast.pernap])
        showFirstStartInformation(*m_desk);
    if (!m_ended && !settings[nast.kl])
        showSplash(*m_desk);
    return !m_ended && (settings[nast.kl1] || runLogin(*m_desk));
}

void Application::exit()
{
    if (!ask(*this, "Выйти из программы?", "Выход", Answer::Yes))
        return;
    // A full disk or a closed folder is told, but must not keep the user in the program.
    m_desk->attempt([this] { logExit(*m_database, m_state); });
    exit1();
}

void Application::exit1()
{
    m_desk->closeEverything();
    m_ended = true;
    hide();
    emit ended();
}

void Application::qwt()
{
    if (m_desk)
        m_desk->run([this] { exit1(); });
    else
        emit ended();
}

void Application::closeEvent(QCloseEvent* event)
{
    qwt();
    event->setAccepted(m_ended);
}

} // namespace selvinor
