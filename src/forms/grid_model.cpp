#include "forms/grid_model.h"

#include "forms/field_text.h"
#include "forms/lock_wait_window.h"
#include "forms/look.h"

#include <QTimer>
#include <QWidget>

namespace selvinor {

GridModel::GridModel(Desk& desk, const Table& table, Columns shownColumns, QObject* parent)
    : QAbstractTableModel(parent), columns(std::move(shownColumns)), m_desk(desk), m_table(table)
{
}

void GridModel::setRecords(std::vector<RecNo> records)
{
    beginResetModel();
    m_records = std::move(records);
    currentRow = -1;
    forgetRows();
    // A new list is read anew, and may well have no rows to be kept from.
    noteRefusal(false);
    endResetModel();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns.size());
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    const Field& field = *columns[index.column()].field;
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), field);
    case Qt::ToolTipRole:
        return plainToolTip(cellText(index.row(), field));
    case Qt::BackgroundRole:
        return background(index.row());
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole: {
        const bool numeric = field.type == FieldType::Money || field.type == FieldType::Number;
        return QVariant(Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft));
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? columns[section].header : QVariant();
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const Column& column = columns[index.column()];
    const bool editable = !column.traits.testFlag(Column::Locked) && column.field->type != FieldType::General;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | (editable ? Qt::ItemIsEditable : Qt::NoItemFlags);
}

Fields GridModel::shownFields() const
{
    Fields fields;
    for (const Column& column : columns)
        fields.push_back(column.field);
    return fields;
}

std::optional<Row> GridModel::knownRow(int position) const
{
    if (position < 0 || position >= rowCount())
        return std::nullopt;
    const auto known = m_rows.find(m_records[position]);
    return known != m_rows.end() ? known->second : std::nullopt;
}

constexpr size_t chunkSize = 32;

const std::optional<Row>& GridModel::rowAt(int position) const
{
    const RecNo wanted = m_records[position];
    if (const auto known = m_rows.find(wanted); known != m_rows.end())
        return known->second;
    static const std::optional<Row> notYet;
    // A refused list tries again at most once in each painting.
    constexpr qint64 retryMs = 200;
    if (m_fetchPlanned || (m_refused && m_lastTry.isValid() && m_lastTry.elapsed() < retryMs))
        return notYet;
    m_lastTry.start();

    const size_t start = position / chunkSize * chunkSize;
    try {
        // A wait for another workstation would run events in the middle of painting.
        const auto painting = m_desk.database().connection().withoutWaiting();
        readChunk(start);
        m_unreadable = false;
        noteRefusal(false);
    } catch (const Failure& failure) {
        if (const auto* refusal = dynamic_cast<const DatabaseFailure*>(&failure);
            refusal && refusal->isBusy()) {
            // Once a wait has been refused, the rows come when the lock is gone, and nobody waits for them.
            if (!m_refused)
                fetchWhenFree(start);
            return notYet;
        }
        forgetChunk(start);
        // This is called while painting, where no message box may open; and one message is enough.
        if (!std::exchange(m_unreadable, true))
            QTimer::singleShot(0, this, [this, failure] { m_desk.attempt([&] { throw failure; }); });
    }
    return m_rows[wanted];
}

std::span<const RecNo> GridModel::chunkAt(size_t start) const
{
    return std::span(m_records).subspan(start, std::min(chunkSize, m_records.size() - start));
}

// Its rows are shown as unreadable or gone, and not read again until the list is.
void GridModel::forgetChunk(size_t start) const
{
    for (const RecNo number : chunkAt(start))
        m_rows[number] = std::nullopt;
}

void GridModel::readChunk(size_t start) const
{
    const auto chunk = chunkAt(start);
    Fields fields = shownFields();
    if (blackListMark)
        fields.push_back(blackListMark);
    std::vector<Row> rows = m_desk.database().read(m_table, chunk, fields);
    constexpr size_t mostKept = 2048;
    if (m_rows.size() > mostKept)
        m_rows.clear();
    forgetChunk(start);
    // Records that are gone may have been taken away by a restore, which the desk then tells all lists of.
    if (rows.size() < chunk.size())
        QTimer::singleShot(0, &m_desk, &Desk::lookForRestore);
    for (Row& row : rows)
        m_rows[row.number()] = std::move(row);
}

// Outside painting. Rows are nobody's command, and the user may just have seen one end: they wait no longer
// than a wait that passes unseen, and without its window. Kept longer, the list says so, and reads them again
// once it can.
void GridModel::fetchWhenFree(size_t start) const
{
    m_fetchPlanned = true;
    QTimer::singleShot(0, this, [this, start] {
        m_fetchPlanned = false;
        // A screen that has closed needs no rows; one that is shown again asks for them as it paints.
        const auto* view = qobject_cast<const QWidget*>(parent());
        if (start >= m_records.size() || (view && !view->isVisible()))
            return;
        Connection& connection = m_desk.database().connection();
        bool refused = connection.isWaiting();
        const bool read = !refused && m_desk.attempt([&] {
            try {
                const auto quietly = connection.waitingQuietly(lockPatience);
                readChunk(start);
            } catch (const DatabaseFailure& failure) {
                if (!failure.isBusy())
                    throw;
                refused = true;
            }
        });
        if (refused) {
            noteRefusal(true);
        } else if (!read) {
            // One message is enough: the rows stay unread until the list is read again.
            m_unreadable = true;
            forgetChunk(start);
        }
        if (rowCount() > 0)
            emit const_cast<GridModel*>(this)->dataChanged(index(0, 0),
                                                           index(rowCount() - 1, columnCount() - 1));
    });
}

void GridModel::noteRefusal(bool refused) const
{
    if (std::exchange(m_refused, refused) == refused)
        return;
    QTimer::singleShot(0, this, [this] {
        if (onRefusalChanged)
            onRefusalChanged();
    });
}

QString GridModel::cellText(int position, const Field& field) const
{
    if (const auto& row = rowAt(position))
        return fieldText(field.type, row->value(field));
    const bool unread = m_unreadable || m_refused || m_fetchPlanned;
    return unread || m_desk.database().connection().isWaiting() ? "…" : "(удалено)";
}

QColor GridModel::background(int position) const
{
    if (position == currentRow)
        return toQColor(m_desk.state().svt7);
    const auto& row = rowAt(position);
    return blackListMark && row && (*row)[*blackListMark] ? toQColor(m_desk.state().svt1) : Qt::white;
}

} // namespace selvinor
