#include "registers/register_screen.h"

#include "data/items.h"
#include "forms/bound_grid.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/status_window.h"
#include "office/attachment_commands.h"
#include "office/stored_object_window.h"

namespace selvinor {
namespace {

Columns columnsOf(const RegisterTable& table)
{
    return {{"№пп", &table.nf, 4},
            {"Наименование пункта", &table.namef},
            {"Файл фото", &table.pdf, 18, Column::NoEditMenu},
            {"Фото", &table.foto, 10}};
}

} // namespace

RegisterScreen::RegisterScreen(Desk& desk, Variant variant, ScreenId kind)
    : Screen(desk, registerKind(kind).title,
             kind == ScreenId::BalanceSheets ? TitleButtons::All : TitleButtons::NoMaximise, {620, 400}),
      m_kind(registerKind(kind)), m_table(m_kind.table), m_owner(m_state.bal),
      m_grid(new BoundGrid(desk, m_table, columnsOf(m_table), variant.mode)),
      m_legacyHint(storedObjectHint()), m_attachmentName(displayBox())
{
    const bool editable = variant.isEditable();
    if (editable) {
        m_source = new SourceChoice(desk);
        m_grid->setDoubleClick(m_table.foto,
                               [this] { showStoredObject(m_desk, m_grid->current().value(), m_table.foto); });
    }
    if (!variant.isSmall())
        m_grid->setRowHeights(variant.size == SizeFamily::Large && kind != ScreenId::ProfitAndLoss ? 30 : 26);

    QLineEdit* owner = displayBox(m_state.norga);
    setContent(column({row({label(m_kind.ownerLabel, owner), owner}), m_grid, m_legacyHint, m_source,
                       attachmentCommands(editable), itemCommands(editable)}));

    connect(m_grid, &BoundGrid::changed, this, &RegisterScreen::showAttachmentName);
    m_grid->list(documentsOf(m_table, m_owner));
    m_grid->setFocus();
}

void RegisterScreen::activated()
{
    m_grid->setShown(m_table.foto, m_state.pogena);
    m_legacyHint->setVisible(m_state.pogena);
    m_grid->refresh();
}

QLayout* RegisterScreen::attachmentCommands(bool editable)
{
    const auto clear = [this] {
        clearAttachment(m_desk, currentAttachment());
        m_grid->refresh();
    };
    m_attachmentName->setAccessibleName("Файл фото");
    return row({editable ? commandButton(m_desk, "Вставить фото", "form", [this] { attach(); }) : nullptr,
                m_attachmentName, commandButton(m_desk, "Просмотр", {}, [this] { view(); }),
                editable ? pictureButton(m_desk, "Удалить файл", "_cancel", clear) : nullptr});
}

QLayout* RegisterScreen::itemCommands(bool editable)
{
    const auto add = [this] {
        m_grid->showAdded(appendRegisterItem(m_database, m_table, m_owner), &m_table.namef);
    };
    const auto remove = [this] { m_grid->deleteCurrent("Удаление", BoundGrid::AfterNo::Stay); };
    return row({editable ? commandButton(m_desk, "Добавить пункт", {}, add) : nullptr,
                editable ? commandButton(m_desk, "Удалить пункт", {}, remove) : nullptr, stretch,
                commandButton(m_desk, "Выход", "close", [this] { dismiss(); })});
}

std::optional<Attachment> RegisterScreen::currentAttachment()
{
    const std::optional<Row> item = m_grid->currentRow();
    if (!item)
        return std::nullopt;
    return Attachment{m_database.record(m_table, item->number()), m_table.pdf,
                      registerStem(m_owner, m_kind.letter, (*item)[m_table.dopn])};
}

void RegisterScreen::showAttachmentName()
{
    showInBox(*m_attachmentName, m_grid->currentText(m_table.pdf));
}

void RegisterScreen::attach()
{
    if (const std::optional<Attachment> attachment = currentAttachment())
        m_source->attach(*attachment);
    else
        askForRecord(*this);
    m_grid->refresh();
}

void RegisterScreen::view()
{
    if (const std::optional<Row> item = m_grid->currentRow())
        viewAttachment(m_desk, (*item)[m_table.pdf]);
    else
        askForRecord(*this);
}

} // namespace selvinor
