#include "contracts/contract_list.h"

#include "contracts/contract_output.h"
#include "data/items.h"
#include "forms/bound_grid.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/status_window.h"
#include "office/attachment_commands.h"
#include "office/print_control.h"
#include "office/stored_object_window.h"

namespace selvinor {
namespace {

Columns contractColumns()
{
    return {{"№ Договора", &dogo.ndog, 11},
            {"ДатаДог.", &dogo.ddt, 9},
            {"Краткое содержание договора", &dogo.sdog},
            {"Сумма договора", &dogo.summm, 14},
            {"Файл", &dogo.pdf, 13, Column::NoEditMenu},
            {"Текст договора (DblClk)", &dogo.foto, 10}};
}

} // namespace

ContractList::ContractList(Desk& desk, Variant variant)
    : Screen(desk, "Договора Контрагента", TitleButtons::All, {790, 480}), m_owner(m_state.bal),
      m_ownerName(m_state.norga), m_grid(new BoundGrid(desk, dogo, contractColumns(),
                                                       m_state.isRestricted() ? Mode::ReadOnly : Mode::Edit)),
      m_total(displayBox())
{
    if (variant.size == SizeFamily::Large)
        m_grid->setRowHeights(26);
    m_grid->setDoubleClick(dogo.foto,
                           [this] { showStoredObject(m_desk, m_grid->current().value(), dogo.foto); });
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fitToCharacters(*m_total, 18);

    QLineEdit* owner = displayBox(m_ownerName);
    setContent(column({
        row({label("Контрагент", owner), owner}),
        m_grid,
        row({stretch, label("Итого Сумма по Контрагенту", m_total), m_total}),
        contractCommands(),
        row({printControl(), stretch,
             commandButton(desk, "В Журнал", "close", [this] { m_desk.handOver({ScreenId::Journal}); })}),
    }));

    connect(m_grid, &BoundGrid::changed, this, [this] { m_desk.attempt([this] { showTotal(); }); });
    m_grid->list(documentsOf(dogo, m_owner));
    m_grid->setFocus();
}

void ContractList::activated()
{
    m_grid->setShown(dogo.foto, m_state.pogena);
    m_grid->refresh();
}

QLayout* ContractList::contractCommands()
{
    QPushButton* viewButton = commandButton(m_desk, "Просмотр договора", {}, [this] { view(); });
    if (m_state.isRestricted())
        return row({stretch, viewButton});
    return row({
        commandButton(m_desk, "Добавить пункт", {},
                      [this] { m_grid->showAdded(appendContract(m_database, m_owner)); }),
        commandButton(m_desk, "Удалить пункт", {},
                      [this] { m_grid->deleteCurrent({}, BoundGrid::AfterNo::Down); }),
        stretch,
        commandButton(m_desk, "Вставить Текст Договора", {}, [this] { attach(); }),
        viewButton,
        pictureButton(m_desk, "Удалить файл", "_cancel",
                      [this] {
                          clearAttachment(m_desk, currentAttachment());
                          m_grid->refresh();
                      }),
    });
}

// Each print lists the contracts anew, so that the screen and its total agree with the paper.
QWidget* ContractList::printControl()
{
    auto* control = new PrintControl(m_desk, "Печать списка договоров", {}, [this](const Progress&) {
        m_grid->reload();
        return jourdg(m_database, m_owner, m_ownerName);
    });
    control->offerDocument(*this, [this](Office office, const Progress&) {
        m_grid->reload();
        return contractDocument(m_database, m_owner, m_ownerName, office);
    });
    return control;
}

std::optional<Attachment> ContractList::currentAttachment()
{
    const std::optional<Row> contract = m_grid->currentRow();
    if (!contract)
        return std::nullopt;
    return Attachment{m_database.record(dogo, contract->number()), dogo.pdf,
                      contractStem(m_owner, (*contract)[dogo.dopn])};
}

void ContractList::showTotal()
{
    m_total->setText(moneyText(contractTotal(m_database, m_owner)));
}

void ContractList::attach()
{
    if (const std::optional<Attachment> attachment = currentAttachment())
        attachFromFile(m_desk, *attachment, {"DOC", "DOCX", "RTF"});
    else
        askForRecord(*this);
    m_grid->refresh();
}

void ContractList::view()
{
    if (const std::optional<Row> contract = m_grid->currentRow())
        viewAttachment(m_desk, (*contract)[dogo.pdf]);
    else
        askForRecord(*this);
}

} // namespace selvinor
