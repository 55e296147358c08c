#include "app/text_screen.h"

#include "forms/bound_boxes.h"
#include "forms/controls.h"
#include "forms/layout.h"

#include <QShortcut>

namespace selvinor {

TextScreen::TextScreen(Desk& desk, Text text)
    : Screen(desk, text == Text::Help ? "Помощь" : "Лицензионное соглашение", TitleButtons::All,
             text == Text::Help ? QSize(660, 480) : QSize(520, 300))
{
    const TextTable& table = text == Text::Help ? help : helpl;
    auto* box = new BoundText(desk, m_database.first(table), table.nn);
    box->setAccessibleName(title());
    box->reload();
    QPushButton* leave = commandButton(desk, "Выход", "close", [this] { dismiss(); });
    setContent(column({box, row({stretch, leave})}));

    if (text == Text::Agreement) {
        box->setReadOnly(true);
        new QShortcut(Qt::Key_Escape, this, leave, &QPushButton::click, Qt::WidgetWithChildrenShortcut);
    }
}

} // namespace selvinor
