/*
 * Writes rows as a table file in two passes over their source. The first counts the rows and
 * gathers in an Extent what room each column needs, from which fieldFor() makes the fields. The
 * second puts the values into blank records at the fields' offsets, while long texts and objects
 * go to the memo file and leave only a block number in the record. The header needs the count and
 * the widths, so nothing can be written before the first pass is over.
 */
#include "data/table_files/table_file_writer.h"

#include "data/table_files/code_page.h"
#include "data/table_files/layout.h"
#include "data/table_files/memo_file.h"
#include "data/table_files/spelling.h"

namespace selvinor {
namespace {

using FileFields = std::vector<layout::Field>;

// What a column's values need.
struct Extent {
    // Not 0, so that a text column with nothing but empty values still gets a field of one byte.
    size_t width = 1;
    size_t decimals = 0;

    void include(ValueType type, std::string_view value)
    {
        // Windows-1251 has one byte for each of its characters and UTF-8 at least one, so the
        // exact length is worked out only for a value that might widen the column: "Дом" is 6
        // bytes here and 3 there.
        if (value.size() > width && type != ValueType::Object)
            width = std::max(width, lengthIn1251(value));
        // "12.345" has its point at 2 and a size of 6, which makes 3 decimals.
        if (const size_t point = type == ValueType::Decimal ? value.find('.') : value.size();
            point < value.size())
            decimals = std::max(decimals, value.size() - point - 1);
    }
};

layout::Field fieldFor(const TableColumn& column, Extent extent)
{
    layout::Field field{};
    encodeIn1251(column.name.toUpper().left(field.name.size()).toStdString(), field.name.data());
    const auto as = [&](char type, size_t length, size_t decimals = 0) {
        field.type = type;
        field.length = static_cast<quint8>(length);
        field.decimals = static_cast<quint8>(decimals);
        return field;
    };
    constexpr size_t usualNumberWidth = 10;
    switch (column.type) {
    case ValueType::Money:
        extent.decimals = 2;
        [[fallthrough]];
    case ValueType::Integer:
    case ValueType::Decimal:
        // A number too wide for an N field falls through and is kept as text, or as a memo, with
        // its digits intact.
        if (extent.width <= layout::widestNumber)
            return as('N', std::max(extent.width, usualNumberWidth), extent.decimals);
        [[fallthrough]];
    case ValueType::Text:
        return extent.width <= layout::widestText ? as('C', extent.width) : as('M', 4);
    case ValueType::Memo:
        return as('M', 4);
    case ValueType::Date:
        return as('D', 8);
    case ValueType::DateTime:
        return as('T', 8);
    case ValueType::Logical:
        return as('L', 1);
    case ValueType::Object:
        break;
    }
    return as('G', 4);
}

size_t recordLength(const FileFields& fields)
{
    // The 1 is the deletion mark. While the list grows this is also the offset of the next field:
    // after fields of 10 and 8 bytes it is 19.
    return fields.empty() ? 1 : fields.back().offset + fields.back().length;
}

bool needsMemoFile(const FileFields& fields)
{
    return std::ranges::any_of(fields,
                               [](const auto& field) { return field.type == 'M' || field.type == 'G'; });
}

std::string headerFor(const FileFields& fields, quint32 recordCount)
{
    std::string list;
    for (const layout::Field& field : fields)
        list += layout::bytesOf(field);
    list += layout::endOfFields + std::string(layout::containerPathLength, '\0');

    const QDate today = QDate::currentDate();
    layout::Header header{layout::writtenVersion, static_cast<quint8>(today.year() % 100),
                          static_cast<quint8>(today.month()), static_cast<quint8>(today.day())};
    header.recordCount = recordCount;
    header.firstRecordAt = static_cast<quint16>(sizeof(header) + list.size());
    header.recordLength = static_cast<quint16>(recordLength(fields));
    header.flags = needsMemoFile(fields) ? layout::hasMemoFile : 0;
    header.codePage = windows1251Mark;
    return std::string(layout::bytesOf(header)) + list;
}

quint32 storeMemo(const layout::Field& field, std::string_view value, MemoWriter& memos)
{
    if (field.type == 'G')
        return memos.append(layout::objectBlock, value);
    std::string text(lengthIn1251(value), ' ');
    encodeIn1251(value, text.data());
    return memos.append(layout::textBlock, text);
}

// `place` holds blanks beforehand.
void put(const layout::Field& field, std::string_view value, char* place, std::optional<MemoWriter>& memos)
{
    switch (field.type) {
    case 'C':
        return encodeIn1251(value, place);
    case 'N':
        // Numbers stand at the right of their field: "12.50" in a width of 10 starts at byte 5.
        return encodeIn1251(value, place + field.length - lengthIn1251(value));
    case 'L':
        *place = value == "1" ? 'T' : 'F';
        return;
    case 'D':
        // A date that is empty or cannot be parsed leaves the blanks as they are.
        if (const auto moment = value.empty() ? std::nullopt : parseMoment(value))
            std::ranges::remove_copy(spellDate(moment->date), place, '-');
        return;
    case 'T': {
        // Without a moment both halves become 0, which TableFileReader reads as an empty value.
        const auto moment = parseMoment(value);
        qToLittleEndian(static_cast<quint32>(moment ? moment->date.toJulianDay() : 0), place);
        return qToLittleEndian(static_cast<quint32>(moment ? moment->milliseconds : 0), place + 4);
    }
    default:
        qToLittleEndian<quint32>(value.empty() || !memos ? 0 : storeMemo(field, value, *memos), place);
    }
}

} // namespace

void writeTableFile(const QString& path, RowSource& rows, const Progress& progress)
{
    const TableColumns& columns = rows.columns();
    std::vector<Extent> extents(columns.size());
    quint32 recordCount = 0;
    // Counted here, as rowCount() may include records that next() passes over, such as the deleted
    // ones of a TableFileReader.
    for (; rows.next(); ++recordCount) {
        for (size_t column = 0; column < columns.size(); ++column)
            extents[column].include(columns[column].type, rows.value(column));
        progress(rows.rowsPassed(), 2 * rows.rowCount());
    }
    FileFields fields;
    for (size_t column = 0; column < columns.size(); ++column) {
        // Taken before the new field joins the list, or its own length would be counted in its
        // offset.
        const auto offset = static_cast<quint32>(recordLength(fields));
        fields.emplace_back(fieldFor(columns[column], extents[column])).offset = offset;
    }

    NewFile file(path);
    std::optional<MemoWriter> memos;
    if (needsMemoFile(fields))
        memos.emplace(memoFileOf(path));
    constexpr size_t chunkSize = 1 << 20;
    std::string chunk = headerFor(fields, recordCount);
    for (rows.rewind(); rows.next();) {
        const size_t start = chunk.size();
        // The mark of a live record is a blank, so one fill makes both the mark and the empty
        // fields that put() expects.
        chunk.append(recordLength(fields), layout::liveRecord);
        for (size_t column = 0; column < fields.size(); ++column)
            put(fields[column], rows.value(column), &chunk[start + fields[column].offset], memos);
        if (chunk.size() >= chunkSize) {
            file.write(chunk);
            chunk.clear();
        }
        progress(rows.rowCount() + rows.rowsPassed(), 2 * rows.rowCount());
    }
    file.write(chunk + layout::endOfFile);
    // Committed before the table, whose records refer to its blocks.
    if (memos)
        memos->commit();
    file.commit();
}

} // namespace selvinor
