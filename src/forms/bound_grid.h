// The one grid of the program: a list of records, edited in place, with its current row highlighted.
#pragma once

#include "data/owner.h"
#include "forms/grid_model.h"

#include <QLabel>
#include <QTableView>
#include <QTimer>

namespace selvinor {

class BoundGrid : public QTableView
{
    Q_OBJECT

public:
    // Where the current row goes when a deletion is answered No, and when it is answered Yes.
    enum class AfterNo { Stay, Down };
    enum class AfterYes { Down, Up };

    // In the read-only mode every column is locked.
    BoundGrid(Desk& desk, const Table& table, Columns columns, Mode mode = Mode::Edit);

    // Lists the query's records and makes the first one current.
    void list(const Query& query);

    // Lists a counterparty's items, and makes them refuse every command once it is gone. After a restore the
    // owner first follows its counterparty, and `items` gives the query anew.
    void listItems(std::shared_ptr<Owner> owner, std::function<Query()> items);

    // Lists the same query again, on the same record if it is still there.
    void reload();

    // Shows the present values of the listed records.
    void refresh();

    // Lists the same query again after a restore, which gave every record a new number: on the record that
    // holds what the current row showed, if one still does. A cell that is being edited keeps its editor and
    // its text, which can no longer be written; the list follows once the cell is left.
    void showRestored();

    // False if the record is not in the list.
    bool goTo(RecNo number);
    void goToFirst();

    const std::vector<RecNo>& records() const { return m_model->records(); }
    std::optional<Record> current() const;

    // The current record, read now. If it is gone, it leaves the list and RecordGone is thrown.
    std::optional<Row> currentRow();

    // What the current row's cell shows; empty without a current row.
    QString currentText(const Field& field) const;

    // Lists a record that has just been appended and lets the user type into it: into the first column,
    // unless another is named.
    void showAdded(const Record& record, const Field* firstToFill = nullptr);

    // Asks "Удалить эту запись?", also when the list is empty.
    void deleteCurrent(const QString& title, AfterNo afterNo, AfterYes afterYes = AfterYes::Down);

    // A double click on that column runs the command instead of starting to edit.
    void setDoubleClick(const Field& field, Command command);

    void setLocked(const Field& field, bool locked);
    void setShown(const Field& field, bool shown);
    void setRowHeights(int pixels);

    // Rows with this mark are painted in the black-list colour.
    void setBlackListMark(const LogicalField& mark) { m_model->blackListMark = &mark; }

    // A letter typed on a locked cell does nothing. Qt would read the whole list in search of it.
    void keyboardSearch(const QString&) override {}

signals:
    // Another record is current, or the listed ones have changed.
    void changed();

    // The list has followed a restore.
    void restoredShown();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void currentChanged(const QModelIndex& now, const QModelIndex& before) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    Desk& m_desk;

private:
    class Delegate;

    void listRecords(const Query& query);
    QWidget* startEditing(const QModelIndex& index);
    QWidget* makeEditor(const QModelIndex& index);
    void goToPosition(int position);
    void stepAlongRow(int direction);
    int columnOf(const Field& field) const;
    Record recordAt(int position) const;
    void showRefusal();

    GridModel* m_model;
    Query m_query;
    std::shared_ptr<Owner> m_owner;
    std::function<Query()> m_items;
    QPersistentModelIndex m_editedCell;
    bool m_restorePending = false;
    std::map<int, Command> m_doubleClicks;
    QLabel* m_refusalNotice;
    QTimer m_readAgain;
};

} // namespace selvinor
