/*
 * Fills in a record from a chosen row of a list. The constructor builds the grid and buttons from
 * the definition and lists the rows; pick(), run by a button or a double click, copies fields of
 * the current row into the target record and closes the dialog.
 */
#include "forms/book.h"

#include "forms/controls.h"
#include "forms/field_text.h"
#include "forms/layout.h"

namespace selvinor {

Book::Book(Desk& desk, const BookDefinition& definition, Record target)
    : Dialog(desk, definition.name, definition.title),
      m_grid(new BoundGrid(desk, definition.rows.table(), definition.columns)),
      m_table(definition.rows.table()), m_transfers(definition.transfers), m_target(target)
{
    QBoxLayout* buttons = row({});
    if (definition.keptByUser) {
        buttons->addWidget(commandButton(desk, "Добавить пункт", {}, [this] { add(); }));
        buttons->addWidget(commandButton(desk, "Удалить пункт", {}, [this] { remove(); }));
    }
    buttons->addStretch();
    buttons->addWidget(commandButton(desk, "Ввод", "_save", [this] { pick(); }));
    m_layout = column({m_grid, buttons});
    setLayout(m_layout);
    setExtent(definition.extent.width(), definition.extent.height());

    for (const Column& shown : definition.columns) {
        if (definition.picksOnDoubleClick && !shown.traits.testFlag(Column::Locked))
            m_grid->setDoubleClick(*shown.field, [this] { pick(); });
    }
    m_grid->list(definition.rows);
}

void Book::add()
{
    m_grid->showAdded(m_database.append(m_table));
}

void Book::remove()
{
    m_grid->deleteCurrent({}, BoundGrid::AfterNo::Stay);
}

void Book::pick()
{
    const std::optional<Row> picked = m_grid->currentRow();
    FieldValues values;
    // Without a current row, each target field gets the value of an empty text, so nothing of its
    // old content stays.
    for (const auto& [from, to] : m_transfers)
        values.emplace_back(to, picked ? picked->value(*from) : fieldValue(to->type, {}));
    // accept() comes last: if currentRow() or this write throws, the book stays open.
    m_target.write(values);
    accept();
}

} // namespace selvinor
