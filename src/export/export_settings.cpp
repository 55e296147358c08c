/*
 * Lets the user tick the columns of an export and select its records, then hands both over for
 * writing. The ticks are bound to a record of nastot12 and read again when the window becomes
 * active. The records are held by m_selection: the date filter, the search and the button for all
 * records replace its criteria, leaving the date filter's box adds to them, and showCount()
 * follows each change. Viewing and exporting both take m_selection.records(), so they work from
 * the same query.
 */
#include "export/export_settings.h"

#include "core/dates.h"
#include "export/selected_records.h"
#include "export/sheet_output.h"
#include "forms/bound_boxes.h"
#include "forms/controls.h"
#include "forms/field_text.h"
#include "forms/layout.h"

#include <QComboBox>
#include <QFocusEvent>

namespace selvinor {
namespace {

QString programName(Office office)
{
    return office == Office::OpenOffice ? "OO Calc" : "MS Excel";
}

// Starts disabled, as the date filter is off at first; toggleDateFilter() enables it.
QLineEdit* dateBox(QDate date)
{
    QLineEdit* box = textBox();
    restrictTyping(*box, FieldType::Date);
    fitToCharacters(*box, 10);
    box->setText(dateText(date));
    box->setEnabled(false);
    return box;
}

QDate dateIn(const QLineEdit& box)
{
    return fieldValue(FieldType::Date, box.text()).toDate();
}

} // namespace

ExportSettings::ExportSettings(Desk& desk, const ExportKind& kind)
    : Dialog(desk, "uotkont0" + codeOf(kind.kind),
             "Настройка журнала контрагентов - " + kind.name + " - вывод в " + programName(desk.state().oof)),
      m_kind(kind), m_ticks(m_database.first(nastot12)), m_selection(m_database, kind.kind),
      m_dateFilter(new QCheckBox("Фильтр по дате")), m_from(dateBox({QDate::currentDate().year(), 1, 1})),
      m_to(dateBox(QDate::currentDate())), m_searchItem(new QComboBox), m_searchText(textBox()),
      m_count(displayBox())
{
    fitToCharacters(*m_count, 7);
    m_count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLayout(column({
        columnGroup(),
        dateFilterRow(),
        searchRow(),
        row({label("Количество", m_count), m_count, label("записей"), stretch,
             commandButton(desk, "Выбранные записи", "datagrid",
                           [this] { showSelectedRecords(m_desk, m_kind.kind, m_selection.records()); }),
             commandButton(desk, "В " + programName(m_state.oof), "wzprint", [this] { exportSelection(); }),
             commandButton(desk, "Выход", "close", [this] { reject(); })}),
    }));
    setExtent(740, 0);
    pinInPlace();
    showCount();
    // The selection was made from the old data, so it is repeated before it is counted.
    connect(&desk, &Desk::dataReplaced, this, [this] {
        m_selection.repeat();
        showCount();
    });
}

bool ExportSettings::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dateFilter && event->type() == QEvent::FocusOut) {
        // Switching to another window or opening a popup also takes the focus away, but the user
        // has not left the box then.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // No message box may open while the focus is on its way, and a failure leaves the count true.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            err([this] { leaveDateFilter(); });
    }
    // The event is passed on in either case, so that the check box still handles its loss of
    // focus.
    return Dialog::eventFilter(watched, event);
}

void ExportSettings::changeEvent(QEvent* event)
{
    Dialog::changeEvent(event);
    // Another workstation may have changed the ticks.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        err([this] { showTicks(); });
}

QWidget* ExportSettings::columnGroup()
{
    constexpr int boxesAcross = 3;
    // Rounded up, so that three columns hold all boxes: 29 give 31 / 3 = 10 rows. The boxes run
    // downwards first; place 12 lands in row 2 of the second column.
    const int boxesDown = (static_cast<int>(m_kind.columns.size()) + boxesAcross - 1) / boxesAcross;
    auto* grid = new QGridLayout;
    int place = 0;
    for (const ExportColumn& column : m_kind.columns) {
        auto* box = new BoundCheck(m_desk, column.caption, m_ticks, nastot12.n(column.number));
        m_columnBoxes[column.number] = box;
        grid->addWidget(box, place % boxesDown, place / boxesDown);
        ++place;
    }
    return group("Выводить поля", grid);
}

QLayout* ExportSettings::dateFilterRow()
{
    m_dateFilter->installEventFilter(this);
    // clicked comes only from the user, whereas toggled would also follow a setChecked() in code.
    connect(m_dateFilter, &QCheckBox::clicked, this, [this] { m_desk.run([this] { toggleDateFilter(); }); });
    QBoxLayout* caption = row({m_dateFilter, label("внесения в базу")});
    caption->setSpacing(0);
    return row({caption, stretch, label("С даты", m_from), m_from, label("По дату", m_to), m_to});
}

QLayout* ExportSettings::searchRow()
{
    // Added in the order of searchItems, because search() uses the current index to look up the
    // fields there.
    for (const SearchItem& item : m_kind.searchItems)
        m_searchItem->addItem(item.caption);
    m_searchText->setAccessibleName("Что искать");
    // "Все записи" drops the search text's condition but still keeps to the period if the date
    // filter is on.
    return row({label("Поиск по", m_searchItem), m_searchItem, m_searchText,
                pictureButton(m_desk, "Найти", "find", [this] { search(); }),
                commandButton(m_desk, "Все записи", {}, [this] { select({period()}); })});
}

void ExportSettings::toggleDateFilter()
{
    m_from->setEnabled(m_dateFilter->isChecked());
    m_to->setEnabled(m_dateFilter->isChecked());
    // The new selection has no search condition, so the old text must not stay and suggest one.
    m_searchText->clear();
    select({period()});
}

// Unlike every other step, this one keeps what is already selected.
void ExportSettings::leaveDateFilter()
{
    m_selection.add({period()});
    m_searchText->clear();
    showCount();
}

void ExportSettings::search()
{
    select({period(), Search{m_searchText->text(), m_kind.searchItems[m_searchItem->currentIndex()].fields}});
}

void ExportSettings::select(const Criteria& criteria)
{
    m_selection.replace(criteria);
    showCount();
}

// No period means no limit by date. The boxes are read at each call: editing a date changes
// neither selection nor count until the next step that selects.
std::optional<Period> ExportSettings::period() const
{
    if (!m_dateFilter->isChecked())
        return std::nullopt;
    return Period{dateIn(*m_from), dateIn(*m_to)};
}

void ExportSettings::showCount()
{
    m_count->setText(QString::number(m_selection.count()));
}

void ExportSettings::showTicks()
{
    // Read once, so that all boxes show the same state of the record.
    const Row ticks = m_ticks.read();
    for (const auto& [number, box] : m_columnBoxes)
        box->setChecked(ticks[nastot12.n(number)]);
}

void ExportSettings::exportSelection()
{
    // The record numbers are listed at this moment; the sheet keeps a reference to the kind, which
    // is static.
    JournalSheet sheet{m_kind, m_state.oof, {}, m_database.list(m_selection.records())};
    // What is exported is what the boxes show, without reading the ticks again. The order in the
    // set does not matter, as the sheet follows the kind's columns.
    for (const auto& [number, box] : m_columnBoxes) {
        if (box->isChecked())
            sheet.ticked.insert(number);
    }
    openJournalSheet(m_desk, sheet);
}

} // namespace selvinor
