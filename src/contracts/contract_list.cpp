/*
 * Shows one counterparty's contracts in a grid with their total beneath, and offers commands to
 * add, delete, view, attach and print. The owner and its name are taken from the state when the
 * screen is built, and the queries, file names and prints work from these. Commands go through the
 * grid, whose changed signal has the total worked out again.
 */
#include "contracts/contract_list.h"

#include "contracts/contract_output.h"
#include "data/items.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "office/attachment_commands.h"
#include "office/document_grid.h"
#include "office/print_control.h"

namespace selvinor {
namespace {

Columns contractColumns()
{
    // The 22 of the amount is the length of its sample: 15 digits, 4 spaces, a comma and 2 digits.
    // A longer money format would need a wider column.
    return {{"№ Договора", &dogo.ndog, 11},
            {"ДатаДог.", &dogo.ddt, 9},
            {"Краткое содержание договора", &dogo.sdog},
            {"Сумма договора", &dogo.summm, 22}, // the largest that the box takes: "999 999 999 999 999,99"
            {"Файл", &dogo.pdf, 13, Column::NoEditMenu},
            {"Текст договора (DblClk)", &dogo.foto, 10}};
}

} // namespace

// A restricted user is held back in two places, by the grid's mode here and by the choice of
// buttons in contractCommands, and the two have to agree.
ContractList::ContractList(Desk& desk, Variant variant)
    : Screen(desk, "Договора Контрагента", TitleButtons::All, {790, 480}),
      m_owner(Owner::of(m_database, m_state.bal)), m_ownerName(m_state.norga),
      m_grid(new DocumentGrid(desk, dogo, contractColumns(),
                              m_state.isRestricted() ? Mode::ReadOnly : Mode::Edit,
                              [this](qint64 item) { return contractStem(m_owner->number(), item); })),
      m_total(displayBox())
{
    if (variant.size == SizeFamily::Large)
        m_grid->setRowHeights(26);
    m_grid->openObjectsOnDoubleClick();
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The largest of totals, past what 64 bits hold: "99 999 999 999 999 999 999,99".
    fitToCharacters(*m_total, 29);

    QLineEdit* owner = displayBox(m_ownerName);
    setContent(column({
        row({label("Контрагент", owner), owner}),
        m_grid,
        row({stretch, label("Итого Сумма по Контрагенту", m_total), m_total}),
        contractCommands(),
        row({printControl(), stretch,
             commandButton(desk, "В Журнал", "close", [this] { m_desk.handOver({ScreenId::Journal}); })}),
    }));

    // Connected before the grid is given its rows. The constructor does not work out the total
    // itself, so the box depends on this signal to be filled.
    connect(m_grid, &BoundGrid::changed, this, [this] { m_desk.attempt([this] { showTotal(); }); });
    m_grid->listItems(m_owner, [this] { return documentsOf(dogo, *m_owner); });
    m_grid->setFocus();
}

void ContractList::activated()
{
    m_grid->followSettings();
}

QLayout* ContractList::contractCommands()
{
    QPushButton* viewButton = commandButton(m_desk, "Просмотр договора", {}, [this] { m_grid->view(); });
    // The commands that change contracts are not even created for a restricted user, so there is
    // nothing to disable later.
    if (m_state.isRestricted())
        return row({stretch, viewButton});
    // The button's callback below takes a copy of this function, as the local one is gone by the
    // time of a click.
    const auto fromFile = [this](const Attachment& place) {
        attachFromFile(m_desk, place, {"DOC", "DOCX", "RTF"});
    };
    return row({
        commandButton(m_desk, "Добавить пункт", {},
                      [this] { m_grid->showAdded(appendContract(m_database, *m_owner)); }),
        commandButton(m_desk, "Удалить пункт", {},
                      [this] { m_grid->deleteCurrent({}, BoundGrid::AfterNo::Down); }),
        stretch,
        commandButton(m_desk, "Вставить Текст Договора", {}, [this, fromFile] { m_grid->attach(fromFile); }),
        viewButton,
        pictureButton(m_desk, "Удалить файл", "_cancel", [this] { m_grid->clear(); }),
    });
}

// Each print lists the contracts anew, so that the screen and its total agree with the paper.
QWidget* ContractList::printControl()
{
    // The control is given two producers: this one returns the report, and the one passed to
    // offerDocument returns a text document for the chosen office program.
    auto* control = new PrintControl(m_desk, "Печать списка договоров", {}, [this](const Progress&) {
        m_grid->reload();
        return jourdg(m_database, *m_owner, m_ownerName);
    });
    control->offerDocument(*this, [this](Office office, const Progress&) {
        m_grid->reload();
        return contractDocument(m_database, *m_owner, m_ownerName, office);
    });
    return control;
}

void ContractList::showTotal()
{
    // The sum is asked of the database and not added up from the grid, so it does not depend on
    // what the grid has loaded.
    m_total->setText(moneyText(contractTotal(m_database, *m_owner)));
}

} // namespace selvinor
