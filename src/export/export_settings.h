// uotkont01, uotkont02 and uotkont03: the columns and the records of an export are chosen here.
#pragma once

#include "data/export_selection.h"
#include "export/export_kinds.h"
#include "forms/dialog.h"

#include <map>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace selvinor {

// The raw widget pointers below are not deleted here: Qt's parent owns the widgets once they are
// laid out.
class ExportSettings : public Dialog
{
public:
    ExportSettings(Desk& desk, const ExportKind& kind);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* columnGroup();
    QLayout* dateFilterRow();
    QLayout* searchRow();

    void toggleDateFilter();
    void leaveDateFilter();
    void search();
    void select(const Criteria& criteria);
    // Nothing while the date filter is off.
    std::optional<Period> period() const;
    void showCount();
    void showTicks();
    void exportSelection();

    // Must outlive the window; exportKinds() keeps its entries for the whole run.
    const ExportKind& m_kind;
    // Needs the database of the base class, and must exist before columnGroup() binds the check
    // boxes to it.
    const Record m_ticks;
    ExportSelection m_selection;

    // Filled by columnGroup(); showTicks() and exportSelection() go through it.
    std::map<int, QCheckBox*> m_columnBoxes; // by column number
    QCheckBox* m_dateFilter;
    QLineEdit* m_from;
    QLineEdit* m_to;
    QComboBox* m_searchItem;
    QLineEdit* m_searchText;
    QLineEdit* m_count;
};

} // namespace selvinor
