/*
 * Shows the invitation of an errand with one button, which closes the open screens, asks for a
 * folder and performs the errand on it. If no folder is chosen, nothing more happens.
 */
#include "backup/start_message.h"

#include "backup/folder_dialog.h"
#include "forms/controls.h"
#include "forms/layout.h"

namespace selvinor {

StartMessage::StartMessage(Desk& desk, const Errand* errand)
    : Screen(desk, "Сообщение", TitleButtons::NoMaximise), m_errand(*errand)
{
    QPushButton* next = commandButton(desk, "Далее", "rtscroll", [this] { proceed(); });
    QBoxLayout* content = column({label(errand->invitation), row({stretch, next, stretch})});
    const int air = desk.scaled(16);
    content->setContentsMargins(2 * air, air, 2 * air, air);
    content->setSpacing(air);
    setContent(content);
}

void StartMessage::proceed()
{
    m_desk.closeEverything();
    if (const std::optional<FolderChoice> folder = askForFolder(m_desk, m_errand))
        m_errand.perform(m_desk, *folder);
}

} // namespace selvinor
