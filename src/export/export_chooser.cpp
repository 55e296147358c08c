/*
 * Offers the kinds of counterparty as radio buttons and opens the settings window for the chosen
 * one.
 */
#include "export/export_chooser.h"

#include "export/export_settings.h"
#include "forms/controls.h"
#include "forms/layout.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace selvinor {

ExportChooser::ExportChooser(Desk& desk)
    : Screen(desk, "Выбор статуса контрагентов", TitleButtons::NoMaximise, {360, 0})
{
    auto* kinds = new QButtonGroup(this);
    QBoxLayout* options = column({});
    for (const ExportKind& kind : exportKinds()) {
        auto* option = new QRadioButton(kind.name);
        // One option is checked from the start, so checkedId() below has a kind to give.
        option->setChecked(kind.kind == Kind::Legal);
        // The button's id is the kind's own value, which the cast below turns back.
        kinds->addButton(option, static_cast<int>(kind.kind));
        options->addWidget(option);
    }

    QPushButton* next = commandButton(desk, "Далее", "rtscroll", [this, kinds] {
        // Built before this screen is dismissed: if that throws, the chooser stays open.
        ExportSettings settings(m_desk, exportKind(static_cast<Kind>(kinds->checkedId())));
        dismiss();
        m_desk.showModal(settings);
    });
    setContent(column({group({}, options), row({stretch, next})}));
    pinInPlace();
}

} // namespace selvinor
