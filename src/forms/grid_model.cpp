#include "forms/grid_model.h"

#include "forms/field_text.h"
#include "forms/look.h"

#include <QTimer>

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

const std::optional<Row>& GridModel::rowAt(int position) const
{
    const RecNo wanted = m_records[position];
    if (const auto known = m_rows.find(wanted); known != m_rows.end())
        return known->second;

    constexpr size_t chunkSize = 32, mostKept = 2048;
    if (m_rows.size() > mostKept)
        m_rows.clear();
    const size_t start = position / chunkSize * chunkSize;
    const auto chunk = std::span(m_records).subspan(start, std::min(chunkSize, m_records.size() - start));
    for (const RecNo number : chunk)
        m_rows[number] = std::nullopt;

    Fields fields;
    for (const Column& column : columns)
        fields.push_back(column.field);
    if (blackListMark)
        fields.push_back(blackListMark);
    try {
        for (Row& row : m_desk.database().read(m_table, chunk, fields))
            m_rows[row.number()] = std::move(row);
        m_unreadable = false;
    } catch (const Failure& failure) {
        // Another command waits for a lock and has the connection; the rows are fetched when it is done.
        if (m_desk.database().connection().isWaiting()) {
            for (const RecNo number : chunk)
                m_rows.erase(number);
            static const std::optional<Row> notYet;
            return notYet;
        }
        // This is called while painting, where no message box may open; and one message is enough.
        if (!std::exchange(m_unreadable, true))
            QTimer::singleShot(0, this, [this, failure] { m_desk.attempt([&] { throw failure; }); });
    }
    return m_rows[wanted];
}

QString GridModel::cellText(int position, const Field& field) const
{
    if (const auto& row = rowAt(position))
        return fieldText(field.type, row->value(field));
    return m_unreadable || m_desk.database().connection().isWaiting() ? "…" : "(удалено)";
}

QColor GridModel::background(int position) const
{
    if (position == currentRow)
        return toQColor(m_desk.state().svt7);
    const auto& row = rowAt(position);
    return blackListMark && row && (*row)[*blackListMark] ? toQColor(m_desk.state().svt1) : Qt::white;
}

} // namespace selvinor
