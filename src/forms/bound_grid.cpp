/*
 * Shows a query's records as rows and lets their cells be edited in place. GridModel holds the
 * record numbers and the rows read; the grid decides which row is current and finds it again after
 * a reload, a deletion or a restore. An edit goes through Delegate to makeEditor(), whose box
 * reads and writes the record itself, so commitData() and closeEditor() steer that box's Binding
 * and not the model. recordAt() turns a row into a record, through the owner if one is set.
 * Listeners learn from changed() that they should look at the current row again.
 */
#include "forms/bound_grid.h"

#include "forms/bound_boxes.h"
#include "forms/controls.h"
#include "forms/edit_menu.h"
#include "forms/questions.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

namespace selvinor {

// The editors are ordinary bound boxes, which read and write their field by themselves.
class BoundGrid::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(BoundGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override
    {
        QWidget* editor = nullptr;
        if (m_grid.m_desk.attempt([&] { editor = m_grid.makeEditor(index); }))
            editor->setParent(parent);
        else
            m_grid.refresh();
        return editor;
    }

    // makeEditor() has already filled the box through display(). The inherited version would put
    // the model's text into it behind the back of Binding, which compares the typing with the text
    // it showed last.
    void setEditorData(QWidget*, const QModelIndex&) const override {}

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex&) const override
    {
        editor->setGeometry(option.rect);
    }

    // The row's own colour shows which row is current; a frame shows which cell takes the typing.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, plain, index);
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            painter->save();
            painter->setPen(option.palette.highlight().color());
            // A one-pixel pen draws the right and bottom edges just outside the given size: for a
            // cell 100 wide, a width of 99 keeps the frame inside.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
            painter->restore();
        }
    }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override
    {
        // The typing goes on after a message box or a look at another program.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason)
            return false;
        // A text that could not be written calls the user back from another row.
        if (event->type() == QEvent::FocusIn && m_grid.indexWidget(m_grid.m_editedCell) == editor)
            m_grid.setCurrentIndex(m_grid.m_editedCell);

        // Enter and Tab end the typing, in a multi-line cell too.
        const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
        // Other events take the inherited course, in which Esc asks for closeEditor() with
        // RevertModelCache, and a real loss of focus commits and then closes.
        if (!key || !(isEnter(*key) || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab))
            return QStyledItemDelegate::eventFilter(editor, event);
        // Committing comes first, as closeEditor() keeps the editor open while its text is
        // unwritten.
        emit commitData(static_cast<QWidget*>(editor));
        emit closeEditor(static_cast<QWidget*>(editor),
                         key->key() == Qt::Key_Backtab ? EditPreviousItem : EditNextItem);
        return true;
    }

private:
    BoundGrid& m_grid;
};

BoundGrid::BoundGrid(Desk& desk, const Table& table, Columns columns, Mode mode)
    : m_desk(desk), m_model(new GridModel(desk, table, std::move(columns), this)), m_query(table)
{
    setObjectName(table.name);
    setAccessibleName("Список");
    setModel(m_model);
    setItemDelegate(new Delegate(*this));
    setSelectionMode(SingleSelection);
    setEditTriggers(AnyKeyPressed | EditKeyPressed | DoubleClicked | SelectedClicked);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(false);

    const QFontMetrics metrics = fontMetrics();
    bool multiLine = false;
    int position = 0;
    for (Column& column : m_model->columns) {
        if (mode == Mode::ReadOnly)
            column.traits |= Column::Locked;
        multiLine |= column.traits.testFlag(Column::MultiLine);
        // The wider of the header and a row of zeros, plus the font height as padding: 8 zeros of
        // 7 pixels against a header of 70, at a height of 16, give 86. A column of width 0
        // stretches instead.
        const int textWidth = std::max(metrics.horizontalAdvance(QString(column.width, '0')),
                                       metrics.horizontalAdvance(column.header));
        horizontalHeader()->resizeSection(position, textWidth + metrics.height());
        horizontalHeader()->setSectionResizeMode(position++, column.width > 0 ? QHeaderView::Interactive
                                                                              : QHeaderView::Stretch);
    }
    setWordWrap(multiLine);
    // With a line spacing of 16, rows are 36 pixels high if a column is multi-line, and 24 if none
    // is.
    setRowHeights(multiLine ? 2 * metrics.lineSpacing() + 4 : metrics.lineSpacing() + 8);
    connect(&desk, &Desk::dataReplaced, this, &BoundGrid::showRestored);

    m_refusalNotice = new QLabel("Строки списка не прочитаны: база данных занята другим рабочим местом. Они "
                                 "появятся сами, когда она освободится.",
                                 viewport());
    m_refusalNotice->setObjectName("refusedRows");
    m_refusalNotice->setTextFormat(Qt::PlainText);
    m_refusalNotice->setWordWrap(true);
    m_refusalNotice->setFrameShape(QFrame::Box);
    m_refusalNotice->setMargin(metrics.height() / 2);
    m_refusalNotice->setAutoFillBackground(true);
    m_refusalNotice->hide();
    m_model->onRefusalChanged = [this] { showRefusal(); };
    // Painting reads the rows in sight.
    connect(&m_readAgain, &QTimer::timeout, viewport(), qOverload<>(&QWidget::update));

    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (const Command command = m_doubleClicks[index.column()])
            m_desk.run(command);
    });
}

void BoundGrid::list(const Query& query)
{
    m_owner.reset();
    m_items = {};
    listRecords(query);
}

void BoundGrid::listItems(std::shared_ptr<Owner> owner, std::function<Query()> items)
{
    m_owner = std::move(owner);
    m_items = std::move(items);
    // The owner is set before the listing, because making a row current emits changed(), and a
    // listener that asks for the current record gets it through the owner.
    listRecords(m_items());
}

void BoundGrid::listRecords(const Query& query)
{
    m_model->setRecords(m_desk.database().list(query));
    m_query = query;
    goToFirst();
}

void BoundGrid::reload()
{
    // Both are taken from the old list. If the record is gone, the row now at its position becomes
    // current: with row 7 removed, the former row 8.
    const int position = currentIndex().row();
    const std::optional<Record> before = current();
    // The owner may have followed a restore since, in the command whose outcome this shows.
    if (m_items)
        m_query = m_items();
    m_model->setRecords(m_desk.database().list(m_query));
    if (!before || !goTo(before->number()))
        goToPosition(position);
}

void BoundGrid::refresh()
{
    m_model->forgetRows();
    viewport()->update();
    emit changed();
}

void BoundGrid::showRestored()
{
    if (m_owner) {
        m_owner->followRestore();
        m_query = m_items();
    }
    // A new list would close the editor and take its text away.
    m_restorePending = indexWidget(m_editedCell) != nullptr;
    // The old rows stay for now; closeEditor() has this method run again once the editor is gone.
    if (m_restorePending)
        return;
    const int position = currentIndex().row();
    // After a restore the old number cannot find the record, so it is looked up by the values the
    // row showed. They have to be taken before setRecords() replaces the list.
    const std::optional<Row> shown = m_model->knownRow(position);
    m_model->setRecords(m_desk.database().list(m_query));
    if (!shown || !goTo(m_desk.database().findAgain(m_query, *shown, m_model->shownFields())))
        goToPosition(position);
    emit restoredShown();
}

bool BoundGrid::goTo(RecNo number)
{
    const auto found = std::ranges::find(records(), number);
    if (found != records().end())
        goToPosition(static_cast<int>(found - records().begin()));
    return found != records().end();
}

void BoundGrid::goToFirst()
{
    goToPosition(0);
}

std::optional<Record> BoundGrid::current() const
{
    if (!currentIndex().isValid())
        return std::nullopt;
    return recordAt(currentIndex().row());
}

std::optional<Row> BoundGrid::currentRow()
{
    try {
        // A record of an owner's confirms it as it is read; an empty list of a gone owner refuses too.
        if (const std::optional<Record> record = current())
            return record->read();
        if (m_owner)
            m_owner->confirm(Doing::Reading);
        return std::nullopt;
    } catch (const RecordGone&) {
        // The new list makes another row current. The exception still goes on, so that the
        // caller's command does not act on that row instead.
        reload();
        throw;
    }
}

QString BoundGrid::currentText(const Field& field) const
{
    return currentIndex().siblingAtColumn(columnOf(field)).data().toString();
}

void BoundGrid::showAdded(const Record& record, const Field* firstToFill)
{
    reload();
    if (goTo(record.number()) && firstToFill)
        setCurrentIndex(currentIndex().siblingAtColumn(columnOf(*firstToFill)));
    setFocus();
}

void BoundGrid::deleteCurrent(const QString& title, AfterNo afterNo, AfterYes afterYes)
{
    if (m_owner)
        m_owner->confirm();
    // Record and position are fixed before the question, so the answer applies to the row it was
    // asked about. From row 4, Yes leads to 4, the former 5, or with Up to 3; No with Down leads
    // to 5. goToPosition() keeps the result within the list, so after deleting the last row the
    // new last one is current.
    const std::optional<Record> record = current();
    const int position = currentIndex().row();
    if (!ask(m_desk, "Удалить эту запись?", title)) {
        if (afterNo == AfterNo::Down)
            goToPosition(position + 1);
    } else if (record) {
        record->remove();
        std::vector<RecNo> remaining = records();
        std::erase(remaining, record->number());
        m_model->setRecords(std::move(remaining));
        goToPosition(afterYes == AfterYes::Up ? position - 1 : position);
    }
    setFocus();
}

void BoundGrid::setDoubleClick(const Field& field, Command command)
{
    m_doubleClicks[columnOf(field)] = std::move(command);
}

void BoundGrid::setLocked(const Field& field, bool locked)
{
    m_model->columns[columnOf(field)].traits.setFlag(Column::Locked, locked);
}

void BoundGrid::setShown(const Field& field, bool shown)
{
    setColumnHidden(columnOf(field), !shown);
}

void BoundGrid::setRowHeights(int pixels)
{
    verticalHeader()->setMinimumSectionSize(pixels);
    verticalHeader()->setDefaultSectionSize(pixels);
}

bool BoundGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == DoubleClicked && m_doubleClicks[index.column()]) {
        // Passed on as no trigger at all, it still calls off the edit that the first click had scheduled.
        const EditTriggers triggers = editTriggers();
        setEditTriggers(NoEditTriggers);
        QTableView::edit(index, trigger, event);
        setEditTriggers(triggers);
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

void BoundGrid::commitData(QWidget* editor)
{
    // Replaces the inherited write into the model. The cast holds because makeEditor() creates
    // only boxes that are also a Binding. The box calls leave() itself too when it loses the
    // focus; after a successful write the second call finds nothing left to do.
    dynamic_cast<Binding&>(*editor).leave();
}

void BoundGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    auto& binding = dynamic_cast<Binding&>(*editor);
    // Reverting also takes the binding off the unwritten list, so that Esc passes the check below
    // and closes the editor.
    if (hint == QAbstractItemDelegate::RevertModelCache)
        binding.revert();
    if (binding.isUnwritten())
        return;
    // Given the Next or Previous hint, Qt would choose the cell itself, which at the end of a row
    // lies in another row, and would open an editor there. stepAlongRow() does the moving instead.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem)
        stepAlongRow(hint == QAbstractItemDelegate::EditNextItem ? 1 : -1);
    // Not at once: the editor may be closing because another row is becoming current.
    if (m_restorePending)
        QTimer::singleShot(0, this, [this] { m_desk.attempt([this] { showRestored(); }); });
}

void BoundGrid::currentChanged(const QModelIndex& now, const QModelIndex& before)
{
    QTableView::currentChanged(now, before);
    // A move within the row leaves the current record as it was, so it emits nothing. Between rows
    // the whole viewport is repainted, as both the old and the new row change colour.
    if (std::exchange(m_model->currentRow, now.row()) != now.row()) {
        viewport()->update();
        emit changed();
    }
}

void BoundGrid::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index =
        event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    if (!index.isValid())
        return;
    const Column& column = m_model->columns[index.column()];
    if (column.traits.testAnyFlags(Column::NoEditMenu | Column::Locked))
        return;
    if (column.field->type == FieldType::General)
        showIdleEditMenu(*this, event->globalPos());
    else if (QWidget* editor = startEditing(index))
        emit editor->customContextMenuRequested(editor->mapFromGlobal(event->globalPos()));
}

void BoundGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    showRefusal();
}

void BoundGrid::showRefusal()
{
    const bool refused = m_model->isRefused();
    if (refused) {
        const int margin = fontMetrics().height() / 2;
        // A viewport 400 wide and a font height of 16 give a margin of 8 and a width of 384. The
        // lower limit of 1 is for a grid squeezed to almost nothing.
        const int width = std::max(viewport()->width() - 2 * margin, 1);
        m_refusalNotice->setGeometry(margin, margin, width, m_refusalNotice->heightForWidth(width));
        // Every second a repaint tries the reading again, until the model reports that it is no
        // longer refused and the timer is stopped here.
        m_readAgain.start(std::chrono::seconds(1));
    } else {
        m_readAgain.stop();
    }
    m_refusalNotice->setVisible(refused);
}

// Paste opens an editor first, and as makeEditor() selects the whole text, the pasted one replaces
// it. The slot is called by name because QLineEdit and QPlainTextEdit have no common base that
// declares paste().
void BoundGrid::keyPressEvent(QKeyEvent* event)
{
    if (isEnter(*event))
        stepAlongRow(1);
    else if (!event->matches(QKeySequence::Paste))
        QTableView::keyPressEvent(event);
    else if (QWidget* editor = startEditing(currentIndex()))
        QMetaObject::invokeMethod(editor, "paste");
}

// Null if the cell takes no typing, or its record cannot be read.
QWidget* BoundGrid::startEditing(const QModelIndex& index)
{
    setCurrentIndex(index);
    // AllEditTriggers opens the editor whatever triggers are set, though not in a cell whose flags
    // forbid editing. As it is not DoubleClicked, a column's double-click command does not get in
    // the way.
    edit(index, AllEditTriggers, nullptr);
    return indexWidget(index);
}

QWidget* BoundGrid::makeEditor(const QModelIndex& index)
{
    const Column& column = m_model->columns[index.column()];
    const Record record = recordAt(index.row());
    // Reading comes first: if it throws, no box has been created and m_editedCell still names the
    // earlier cell.
    const Row row = record.read({column.field});
    m_editedCell = index;
    const auto prepared = [&](auto* box) -> QWidget* {
        box->display(row);
        // Selected only after display() has filled the box, so that the first key typed replaces
        // the old value.
        box->selectAll();
        box->onWritten = [this] { refresh(); };
        box->setAccessibleName(column.header);
        if (column.traits.testFlag(Column::NoEditMenu))
            box->setContextMenuPolicy(Qt::PreventContextMenu);
        return box;
    };
    if (!column.traits.testFlag(Column::MultiLine))
        return prepared(new BoundBox(m_desk, record, *column.field));
    auto* text = new BoundText(m_desk, record, *column.field);
    text->document()->setDocumentMargin(1);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return prepared(text);
}

// A position outside the list means its nearest end.
void BoundGrid::goToPosition(int position)
{
    // Without rows no index can become current, so the signal is sent from here.
    if (records().empty()) {
        emit changed();
        return;
    }
    // In a list of 5 rows, position 7 becomes 4 and -1 becomes 0. The column is kept, or is the
    // first if no cell was current.
    const int row = std::clamp(position, 0, m_model->rowCount() - 1);
    setCurrentIndex(m_model->index(row, std::max(currentIndex().column(), 0)));
    scrollTo(currentIndex());
}

// Never into another row: the commands act on the current one, and the user is still working on it.
void BoundGrid::stepAlongRow(int direction)
{
    // Past either end of the row the sibling is invalid and the current cell stays. A hidden
    // column also stops the step; it is not jumped over.
    const QModelIndex next = currentIndex().siblingAtColumn(currentIndex().column() + direction);
    if (next.isValid() && !isIndexHidden(next))
        setCurrentIndex(next);
}

// A counterparty's item is its owner's.
Record BoundGrid::recordAt(int position) const
{
    const RecNo number = records()[position];
    return m_owner ? m_owner->item(m_model->table(), number)
                   : m_desk.database().record(m_model->table(), number);
}

int BoundGrid::columnOf(const Field& field) const
{
    // Fields are compared by address, so the argument must be the very Field object the column
    // refers to. If no column has it, the result equals the number of columns, so callers that
    // index with it, such as setLocked(), need a field of this grid.
    return static_cast<int>(std::ranges::find(m_model->columns, &field, &Column::field) -
                            m_model->columns.begin());
}

} // namespace selvinor
