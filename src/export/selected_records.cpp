/*
 * Shows the selected counterparties in a read-only grid inside a modal window of fixed size. The
 * kind decides the window's code and the first three columns.
 */
#include "export/selected_records.h"

#include "forms/bound_grid.h"
#include "forms/controls.h"
#include "forms/dialog.h"
#include "forms/layout.h"

namespace selvinor {
namespace {

// For persons and entrepreneurs bank holds the city and fioruk the street, as in their export
// columns. Telephone and date of entry mean the same for all kinds and are added to either list.
Columns columnsOf(Kind kind)
{
    const auto& t = prdspka;
    Columns columns = kind == Kind::Legal
                          ? Columns{{"Краткое наименование", &t.namek, 0, Column::MultiLine},
                                    {"Полное наименование", &t.naim, 0, Column::MultiLine},
                                    {"Почтовый адрес", &t.mesto, 0, Column::MultiLine}}
                          : Columns{{"ФИО", &t.namek}, {"Город", &t.bank}, {"Улица", &t.fioruk}};
    columns.push_back({"Телефон", &t.tel, 16});
    columns.push_back({"Дата занес. в базу", &t.datt, 10});
    return columns;
}

class SelectedRecords : public Dialog
{
public:
    SelectedRecords(Desk& desk, Kind kind, const Query& records)
        : Dialog(desk, kind == Kind::Legal ? "uotkont11" : "uotkont13", "Выбранные контрагенты")
    {
        auto* grid = new BoundGrid(desk, prdspka, columnsOf(kind), Mode::ReadOnly);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setLayout(
            column({grid, row({stretch, commandButton(desk, "Выход", "close", [this] { reject(); })})}));
        setExtent(780, 440);
        // Takes the size that setExtent() has just given, so it has to come after it.
        setFixedSize(size());
        pinInPlace();
        grid->list(records);
    }
};

} // namespace

void showSelectedRecords(Desk& desk, Kind kind, const Query& records)
{
    // The window lives on the stack, so showModal() must not return before it is closed.
    SelectedRecords window(desk, kind, records);
    desk.showModal(window);
}

} // namespace selvinor
