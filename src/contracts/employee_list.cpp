#include "contracts/employee_list.h"

#include "contracts/employee_report.h"
#include "data/items.h"
#include "forms/bound_grid.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/look.h"
#include "office/print_control.h"
#include "platform/shell.h"

#include <QHeaderView>

namespace selvinor {
namespace {

Columns employeeColumns()
{
    return {{"ФИО", &sot.fam, 0, Column::MultiLine},
            {"Должность", &sot.dol, 0, Column::MultiLine},
            {"Телефон", &sot.tel, 15, Column::MultiLine},
            {"E-mail", &sot.email, 0, Column::MultiLine},
            {"Дата рождения", &sot.dr, 10, Column::NoEditMenu},
            {"Пол", &sot.pol, 4}};
}

} // namespace

EmployeeList::EmployeeList(Desk& desk, Variant variant)
    : Dialog(desk, {}, "Сотрудники контрагента"), m_owner(Owner::of(m_database, m_state.kid)),
      m_ownerName(m_state.nk), m_grid(new BoundGrid(desk, sot, employeeColumns(), variant.mode))
{
    // Two lines of the largest font would not fit the rows.
    m_grid->setFont(screenFont(std::min(variant.size, SizeFamily::Medium)));
    m_grid->setRowHeights(38);
    m_grid->horizontalHeader()->setFixedHeight(28);

    QLabel* mailHint = nullptr;
    QBoxLayout* editing = nullptr;
    if (variant.isEditable()) {
        mailHint = hint(
            "Двойной щелчек на запись в поле E-mail открывает настроенный почтовый клиент ( один адрес почты )");
        editing = row(
            {commandButton(desk, "Добавить", "_save",
                           [this] { m_grid->showAdded(appendEmployee(m_database, *m_owner, m_ownerName)); }),
             commandButton(desk, "Удалить", "_cancel",
                           [this] { m_grid->deleteCurrent("Удаление", BoundGrid::AfterNo::Down); })});
        m_grid->setDoubleClick(sot.email,
                               [this] { openMailTo(m_grid->currentRow().value()[sot.email].trimmed()); });
    }

    auto* print = new PrintControl(desk, "Печать", "wzprint",
                                   [this](const Progress&) { return sotr(*m_owner, m_ownerName); });
    QLineEdit* owner = displayBox(m_ownerName);
    setLayout(column({
        row({label("Контрагент:", owner), owner}),
        m_grid,
        mailHint,
        row({editing, stretch, print, stretch, commandButton(desk, "Выход", "close", [this] { accept(); })}),
    }));
    setExtent(760, 400);
    m_grid->listItems(m_owner, [this] { return employeesOf(*m_owner); });
}

} // namespace selvinor
