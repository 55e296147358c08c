/*
 * Gives a grid of documents its commands on the file attached to the current row. The commands
 * that may change the record read the rows anew afterwards, while viewing does not.
 */
#include "office/document_grid.h"

#include "forms/status_window.h"
#include "office/attachment_commands.h"
#include "office/stored_object_window.h"

namespace selvinor {

// The table is kept by reference and has to outlive the grid.
DocumentGrid::DocumentGrid(Desk& desk, const DocumentTable& table, Columns columns, Mode mode,
                           std::function<QString(qint64)> stemOf)
    : BoundGrid(desk, table, std::move(columns), mode), m_table(table), m_stemOf(std::move(stemOf))
{
}

void DocumentGrid::openObjectsOnDoubleClick()
{
    setDoubleClick(m_table.foto, [this] { showStoredObject(m_desk, current().value(), m_table.foto); });
}

void DocumentGrid::attach(const std::function<void(const Attachment&)>& take)
{
    if (const std::optional<Attachment> attachment = currentAttachment())
        take(*attachment);
    else
        askForRecord(*this);
    refresh();
}

void DocumentGrid::view()
{
    if (const std::optional<Row> item = currentRow())
        viewAttachment(m_desk, (*item)[m_table.pdf]);
    else
        askForRecord(*this);
}

void DocumentGrid::clear()
{
    clearAttachment(m_desk, currentAttachment());
    refresh();
}

void DocumentGrid::followSettings()
{
    setShown(m_table.foto, m_desk.state().pogena);
    refresh();
}

// Built afresh for each command, as the current row may have changed. If `stemOf` uses
// contractStem(), item 5 of owner 12 gets the stem "dog12s5".
std::optional<Attachment> DocumentGrid::currentAttachment()
{
    const std::optional<Row> item = currentRow();
    if (!item)
        return std::nullopt;
    return Attachment{current().value(), m_table.pdf, m_stemOf((*item)[m_table.dopn])};
}

} // namespace selvinor
