// A counterparty's register items or contracts: a grid whose current row may have a file attached.
#pragma once

#include "forms/bound_grid.h"
#include "office/attachment_store.h"

namespace selvinor {

class DocumentGrid : public BoundGrid
{
public:
    // `stemOf` gives an item's attachment name, without its extension, from the item's number.
    DocumentGrid(Desk& desk, const DocumentTable& table, Columns columns, Mode mode,
                 std::function<QString(qint64)> stemOf);

    void openObjectsOnDoubleClick();

    // These three act on the current row. `take` gets the file from a disk or a scanner.
    void attach(const std::function<void(const Attachment&)>& take);
    void view();
    void clear();

    // Shows or hides the legacy column, as the settings now stand, and reads the rows anew.
    void followSettings();

private:
    std::optional<Attachment> currentAttachment();

    const DocumentTable& m_table;
    std::function<QString(qint64)> m_stemOf;
};

} // namespace selvinor
