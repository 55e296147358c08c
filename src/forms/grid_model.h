// The rows of a bound grid. It holds record numbers and reads only the rows that come into sight.
#pragma once

#include "forms/desk.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>

#include <unordered_map>

namespace selvinor {

struct Column {
    enum Trait { Plain = 0, Locked = 1, MultiLine = 2, NoEditMenu = 4 };
    Q_DECLARE_FLAGS(Traits, Trait)

    QString header;
    const Field* field;
    int width = 0; // in characters; the columns without a width share what is left
    Traits traits = Plain;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(Column::Traits)

using Columns = std::vector<Column>;

class GridModel : public QAbstractTableModel
{
public:
    GridModel(Desk& desk, const Table& table, Columns shownColumns, QObject* parent);

    const Table& table() const { return m_table; }
    const std::vector<RecNo>& records() const { return m_records; }
    void setRecords(std::vector<RecNo> records);

    // The rows are read anew when they are next painted.
    void forgetRows() { m_rows.clear(); }

    // Those of the columns, in their order.
    Fields shownFields() const;

    // The row at the position as it was last read, if it was.
    std::optional<Row> knownRow(int position) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Whether the rows in sight were kept from being read by another workstation. They are read again as
    // they are next painted, without waiting.
    bool isRefused() const { return m_refused; }

    Columns columns;
    const LogicalField* blackListMark = nullptr;
    int currentRow = -1;
    std::function<void()> onRefusalChanged; // called between events, never while painting

private:
    const std::optional<Row>& rowAt(int position) const;
    std::span<const RecNo> chunkAt(size_t start) const;
    void forgetChunk(size_t start) const;
    void readChunk(size_t start) const;
    void fetchWhenFree(size_t start) const;
    void noteRefusal(bool refused) const;
    QString cellText(int position, const Field& field) const;
    QColor background(int position) const;

    Desk& m_desk;
    const Table& m_table;
    std::vector<RecNo> m_records;
    mutable std::unordered_map<RecNo, std::optional<Row>> m_rows;
    mutable bool m_unreadable = false;
    mutable bool m_refused = false;
    mutable QElapsedTimer m_lastTry;
    mutable bool m_fetchPlanned = false; // rows that were locked while painting are fetched after it
};

} // namespace selvinor
