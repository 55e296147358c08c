/*
 * Turns a Page, which is plain data, into a grid of captions and boxes bound to one record. The
 * constructor places the groups from top to bottom and has makeBox create the boxes and note those
 * that open a book. Afterwards display fills them from a row, and giveUp takes them out of use.
 * The page holds bare pointers, but the grid makes the boxes its children, so Qt deletes them with
 * the page.
 */
#include "cards/requisites_page.h"

#include "forms/bound_boxes.h"
#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/look.h"

namespace selvinor {
namespace {

constexpr int columns = 3;

QLayout* headingLine(const QString& heading)
{
    QLabel* text = label(heading);
    text->setStyleSheet("font-weight: bold; color: #1F4E96");
    auto* rule = new QFrame;
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet("color: #C5CBD4");
    QBoxLayout* line = row({text, rule});
    line->setStretch(1, 1);
    line->setSpacing(6);
    return line;
}

QLabel* captionOf(const Box& box, BoundBox* bound, Variant variant)
{
    constexpr int longestLine = 26;
    QLabel* caption =
        label(variant.isSmall() && !box.shortCaption.isEmpty() ? box.shortCaption : box.caption, bound);
    caption->setWordWrap(caption->text().size() > longestLine);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return caption;
}

} // namespace

RequisitesPage::RequisitesPage(Desk& desk, Record record, const Page& page, Variant variant) : m_desk(desk)
{
    auto* grid = new QGridLayout(this);
    int line = 0;
    for (const Group& group : page.groups) {
        if (!group.heading.isEmpty())
            grid->addLayout(headingLine(group.heading), line++, 0, 1, 2 * columns);
        int place = 0;
        for (const Box& box : group.boxes) {
            const int span = static_cast<int>(box.span);
            // A box that does not fit in the rest of the line starts a new one: with 2 of the 3
            // places taken, a box of span 2 wraps and the third place stays empty.
            if (place + span > columns) {
                ++line;
                place = 0;
            }
            BoundBox* bound = makeBox(box, record, variant);
            grid->addWidget(captionOf(box, bound, variant), line, 2 * place);
            // A place is a pair of grid columns, for caption and box. With span 2 at place 1, the
            // caption is in column 2 and the box fills columns 3 to 5.
            grid->addWidget(bound, line, 2 * place + 1, 1, 2 * span - 1);
            place += span;
        }
        ++line;
    }
    // `line` is now one past the last group, and this empty row takes up the spare height.
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setColumnStretch(5, 2);

    // The fullest page has just enough room; the others can breathe.
    constexpr int crowded = 18;
    // Indexed by the variant's size, so the order must follow that of SizeFamily.
    constexpr int crowdedSpacing[] = {2, 4, 7};
    grid->setVerticalSpacing(line > crowded ? crowdedSpacing[static_cast<int>(variant.size)]
                                            : desk.scaled(5));
    grid->setHorizontalSpacing(desk.scaled(6));
    grid->setContentsMargins(desk.scaled(8), desk.scaled(6), desk.scaled(8), 0);
}

void RequisitesPage::display(const Row& row)
{
    for (BoundBox* box : m_boxes)
        box->display(row);
    for (BoundBox* box : m_filledFromBooks)
        paintBox(*box, toQColor(m_desk.state().ccc98));
}

void RequisitesPage::giveUp()
{
    for (BoundBox* box : m_boxes) {
        // Reverted before it is disabled: Qt takes the focus from a widget being disabled, and no
        // typing should be left in it by then.
        box->revert();
        box->setEnabled(false);
    }
}

BoundBox* RequisitesPage::makeBox(const Box& box, const Record& record, Variant variant)
{
    constexpr int dateWidth = 10;
    auto* bound = m_boxes.emplace_back(new BoundBox(m_desk, record, *box.field));
    // datt stays locked even on an editable card.
    bound->setEnabled(variant.isEditable() && box.field != &prdspka.datt);
    bound->setFixedHeight(bound->fontMetrics().height() + m_desk.scaled(6));
    if (const int width = box.field->type == FieldType::Date ? dateWidth : box.width)
        fitToCharacters(*bound, width);
    if (box.editMenu ==
        (variant.isSmall() ? Box::EditMenu::LargerScreensOnly : Box::EditMenu::SmallScreensOnly))
        bound->setContextMenuPolicy(Qt::PreventContextMenu);
    if (box.openBook && variant.isEditable()) {
        // The record and the opener are captured by value, as a click comes after these parameters
        // are gone.
        bound->setBook([&desk = m_desk, record, open = box.openBook] { open(desk, record); });
        m_filledFromBooks.push_back(bound);
    }
    return bound;
}

} // namespace selvinor
