/*
 * Shows and edits one document register of the current counterparty. The RegisterKind chosen by
 * the screen's id supplies the table, title, attachment letter and label, so a single class serves
 * all the registers. The grid does the listing, attaching, viewing and deleting; the screen places
 * the buttons around it and repeats the current row's file name in a box. In a variant that is not
 * editable, the commands that change data are not created at all.
 */
#include "registers/register_screen.h"

#include "data/items.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "office/attachment_commands.h"
#include "office/document_grid.h"
#include "office/stored_object_window.h"

namespace selvinor {
namespace {

// The columns point at the fields of the table itself, so the table must outlive the grid that is
// built from them.
Columns columnsOf(const RegisterKind& kind)
{
    const RegisterTable& table = kind.table;
    return {
        {"№пп", &table.nf, 4},
        {"Наименование пункта", &table.namef},
        {"Файл фото", &table.pdf, 18, Column::NoEditMenu},
        {"Фото", &table.foto, 10, kind.screen == ScreenId::Licences ? Column::NoEditMenu : Column::Plain}};
}

} // namespace

// Members are initialised in the order of the header, not of this list. There m_kind, m_table and
// m_owner come before m_grid, which is built from the first two and names attachments with the
// third.
RegisterScreen::RegisterScreen(Desk& desk, Variant variant, ScreenId kind)
    : Screen(desk, registerKind(kind).title,
             kind == ScreenId::BalanceSheets ? TitleButtons::All : TitleButtons::NoMaximise, {620, 400}),
      m_kind(registerKind(kind)), m_table(m_kind.table), m_owner(Owner::of(m_database, m_state.bal)),
      m_grid(new DocumentGrid(
          desk, m_table, columnsOf(m_kind), variant.mode,
          [this](qint64 item) { return registerStem(m_owner->number(), m_kind.letter, item); })),
      m_legacyHint(storedObjectHint()), m_attachmentName(displayBox())
{
    const bool editable = variant.isEditable();
    // Otherwise m_source stays null. Only the attach command uses it, and that too exists only
    // when the screen is editable.
    if (editable) {
        m_source = new SourceChoice(desk);
        m_grid->openObjectsOnDoubleClick();
    }
    // A large variant gets rows of 30, except for ProfitAndLoss, which gets 26 like the other
    // sizes that are not small. Small variants keep the grid's own height.
    if (!variant.isSmall())
        m_grid->setRowHeights(variant.size == SizeFamily::Large && kind != ScreenId::ProfitAndLoss ? 30 : 26);

    QLineEdit* owner = displayBox(m_state.norga);
    setContent(column({row({label(m_kind.ownerLabel, owner), owner}), m_grid, m_legacyHint, m_source,
                       attachmentCommands(editable), itemCommands(editable)}));

    // Connected before the items are listed, so that a change signalled during the first listing
    // also reaches the name box.
    connect(m_grid, &BoundGrid::changed, this, &RegisterScreen::showAttachmentName);
    m_grid->listItems(m_owner, [this] { return documentsOf(m_table, *m_owner); });
    m_grid->setFocus();
}

void RegisterScreen::activated()
{
    m_grid->followSettings();
    m_legacyHint->setVisible(m_state.pogena);
}

// Viewing remains for readers; the places of the two editing buttons are null for them.
QLayout* RegisterScreen::attachmentCommands(bool editable)
{
    const auto attach = [this] {
        m_grid->attach([this](const Attachment& place) { m_source->attach(place); });
    };
    m_attachmentName->setAccessibleName("Файл фото");
    return row(
        {editable ? commandButton(m_desk, "Вставить фото", "form", attach) : nullptr, m_attachmentName,
         commandButton(m_desk, "Просмотр", {}, [this] { m_grid->view(); }),
         editable ? pictureButton(m_desk, "Удалить файл", "_cancel", [this] { m_grid->clear(); }) : nullptr});
}

QLayout* RegisterScreen::itemCommands(bool editable)
{
    const auto add = [this] {
        m_grid->showAdded(appendRegisterItem(m_database, m_table, *m_owner), &m_table.namef);
    };
    const auto remove = [this] { m_grid->deleteCurrent("Удаление", BoundGrid::AfterNo::Stay); };
    return row({editable ? commandButton(m_desk, "Добавить пункт", {}, add) : nullptr,
                editable ? commandButton(m_desk, "Удалить пункт", {}, remove) : nullptr, stretch,
                commandButton(m_desk, "Выход", "close", [this] { dismiss(); })});
}

void RegisterScreen::showAttachmentName()
{
    showInBox(*m_attachmentName, m_grid->currentText(m_table.pdf));
}

} // namespace selvinor
