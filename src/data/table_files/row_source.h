// Rows on their way between a table file and a container, in one plain form that both can give.
#pragma once

#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

namespace selvinor {

// How the values of a column are spelt. An empty value is "none" in every type.
enum class ValueType {
    Text,     // UTF-8 without trailing blanks
    Memo,     // UTF-8
    Integer,  // -12
    Decimal,  // -12.345
    Money,    // -12.30
    Date,     // 2009-03-01
    DateTime, // 2009-03-01 09:00:07
    Logical,  // 0 or 1
    Object,   // any bytes
};

struct TableColumn {
    QString name; // in lower case
    ValueType type;
};

using TableColumns = std::vector<TableColumn>;

// No source may ask for more memory than this for one row.
inline constexpr int largestRow = 256 << 20;

// The rows of one table that are not marked deleted, in record order. What a source gives is not to be
// trusted: a value may be spelt otherwise than its type says.
class RowSource
{
public:
    virtual ~RowSource() = default;

    // False after the last row. The values of the row before are gone.
    virtual bool next() = 0;
    virtual void rewind() = 0;

    const QString& file() const { return m_file; }
    const TableColumns& columns() const { return m_columns; }
    std::string_view value(size_t column) const { return m_values[column]; }

    // The current row's record number in the source, and how far through the source it is.
    qint64 recordNumber() const { return m_recordNumber; }
    qint64 rowsPassed() const { return m_rowsPassed; }
    qint64 rowCount() const { return m_rowCount; }

    // What the user should know of how the source was read, though it was read.
    const QStringList& remarks() const { return m_remarks; }

    // A value of the current row that is given as empty because the source points to where nothing is.
    struct MissingValue {
        size_t column;
        std::string pointer; // as found
    };
    const std::vector<MissingValue>& missingValues() const { return m_missing; }

protected:
    QString m_file;
    TableColumns m_columns;
    std::vector<std::string_view> m_values;
    qint64 m_recordNumber = 0;
    qint64 m_rowsPassed = 0;
    qint64 m_rowCount = 0;
    QStringList m_remarks;
    std::vector<MissingValue> m_missing;
};

} // namespace selvinor
