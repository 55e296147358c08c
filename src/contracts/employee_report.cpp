#include "contracts/employee_report.h"

#include "core/dates.h"
#include "data/items.h"

namespace selvinor {

Report sotr(const Owner& owner, const QString& nk)
{
    ReportTable table{.columns = {{"№", 10, Qt::AlignRight},
                                  {"ФИО", 65},
                                  {"Должность", 54},
                                  {"Телефон", 38},
                                  {"E-mail", 56},
                                  {"Дата рождения", 27},
                                  {"Пол", 17}}};
    for (const Row& row : owner.read(employeesOf(owner))) {
        table.rows.push_back({{QString::number(table.rows.size() + 1), row[sot.fam], row[sot.dol],
                               row[sot.tel], row[sot.email], dateText(row[sot.dr]), row[sot.pol]}});
    }
    return {"sotr", "Сотрудники контрагента", "Контрагент: " + nk, {table}, QPageLayout::Landscape};
}

} // namespace selvinor
