// A reference book: a modal list from which the user picks a row for the record being filled in.
#pragma once

#include "forms/bound_grid.h"
#include "forms/dialog.h"

class QBoxLayout;

namespace selvinor {

struct BookDefinition {
    struct Transfer {
        const Field* from; // in the book
        const Field* to;   // in the record being filled in
    };

    QString name;
    QString title;
    Query rows;
    Columns columns;
    std::vector<Transfer> transfers;
    bool keptByUser = true;         // it has "Добавить пункт" and "Удалить пункт"
    bool picksOnDoubleClick = true; // in any column that is not locked
    QSize extent{520, 360};
};

class Book : public Dialog
{
public:
    Book(Desk& desk, const BookDefinition& definition, Record target);

protected:
    virtual void add();
    virtual void remove();

    // Copies the current row, or empty values if there is none, and closes the book.
    virtual void pick();

    BoundGrid* m_grid;
    QBoxLayout* m_layout;

private:
    const Table& m_table;
    std::vector<BookDefinition::Transfer> m_transfers;
    Record m_target;
};

} // namespace selvinor
