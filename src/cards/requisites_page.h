// One page of a card's requisites, laid out from its table.
#pragma once

#include "cards/card_kind.h"

namespace selvinor {

class BoundBox;

class RequisitesPage : public QWidget
{
public:
    RequisitesPage(Desk& desk, Record record, const Page& page, Variant variant);

    // Also paints the boxes that are filled from a book, as the settings now stand.
    void display(const Row& row);

    // For a record that is gone: the typing, which can no longer be stored, is given up, and no more is
    // taken.
    void giveUp();

private:
    BoundBox* makeBox(const Box& box, const Record& record, Variant variant);

    Desk& m_desk;
    std::vector<BoundBox*> m_boxes;
    std::vector<BoundBox*> m_filledFromBooks;
};

} // namespace selvinor
