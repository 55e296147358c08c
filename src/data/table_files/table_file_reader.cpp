#include "data/table_files/table_file_reader.h"

#include "data/table_files/spelling.h"

namespace selvinor {
namespace {

// Nothing for a type that is not known, or a length that it cannot have.
std::optional<ValueType> valueTypeOf(const layout::Field& field)
{
    const auto provided = [](bool fits, ValueType type) { return fits ? std::optional(type) : std::nullopt; };
    constexpr int digitsOfAnInteger = 18;
    switch (field.type) {
    case 'C':
        return ValueType::Text;
    case 'N':
        return field.decimals == 0 && field.length <= digitsOfAnInteger ? ValueType::Integer
                                                                        : ValueType::Decimal;
    case 'F':
        return ValueType::Decimal;
    case 'I':
        return provided(field.length == 4, ValueType::Integer);
    case 'B':
    case 'Y':
        return provided(field.length == 8, ValueType::Decimal);
    case 'D':
        return provided(field.length == 8, ValueType::Date);
    case 'T':
        return provided(field.length == 8, ValueType::DateTime);
    case 'L':
        return provided(field.length == 1, ValueType::Logical);
    case 'M':
    case 'G':
        return provided(field.length == 4 || field.length == 10,
                        field.type == 'M' ? ValueType::Memo : ValueType::Object);
    default:
        return std::nullopt;
    }
}

} // namespace

TableFileReader::TableFileReader(const QString& path) : m_table(path)
{
    const auto header = m_table.read<layout::Header>();
    if (std::ranges::count(layout::readVersions, header.version) == 0)
        throw m_table.damage("либо это не файл таблицы");
    m_codePage = CodePage::marked(header.codePage);
    if (!m_codePage)
        throw m_table.damage("либо его кодировка неизвестна");
    m_file = path;
    m_rowCount = header.recordCount;
    m_firstRecordAt = header.firstRecordAt;
    m_record.resize(header.recordLength);
    readFields(header);
    m_table.expectSize(m_firstRecordAt + m_rowCount * header.recordLength);
    m_table.seek(m_firstRecordAt);
}

void TableFileReader::readFields(const layout::Header& header)
{
    size_t offset = 1, nullBits = 0;
    for (qint64 at = sizeof(header);; at += sizeof(layout::Field)) {
        if (at >= m_firstRecordAt)
            throw m_table.damage("список полей не закончен");
        if (m_table.read<char>() == layout::endOfFields)
            break;
        m_table.seek(at);
        const auto field = m_table.read<layout::Field>();
        Place place{field.type, offset, field.length};
        offset += field.length;
        if (field.type == '0') {
            m_nullFlags = place;
            continue;
        }
        if (field.flags & layout::mayBeNull)
            place.nullBit = nullBits++;
        if (!(field.flags & layout::hidden))
            addColumn(field, place);
    }
    if (m_columns.empty() || offset != m_record.size())
        throw m_table.damage("длина записи не отвечает списку полей");
    m_values.resize(m_columns.size());
}

void TableFileReader::addColumn(const layout::Field& field, const Place& place)
{
    std::string utf8;
    m_codePage->appendDecoded({field.name.begin(), std::ranges::find(field.name, '\0')}, utf8);
    const QString name = QString::fromStdString(utf8).trimmed().toLower();
    const std::optional<ValueType> type = valueTypeOf(field);
    if (!type || name.isEmpty() || std::ranges::count(m_columns, name, &TableColumn::name) > 0)
        throw m_table.damage(QString("неверно описано поле № %1").arg(m_columns.size() + 1));
    if ((type == ValueType::Memo || type == ValueType::Object) && !m_memos)
        m_memos.emplace(memoFileOf(m_file));
    m_columns.push_back({name, *type});
    m_places.push_back(place);
}

bool TableFileReader::next()
{
    while (m_rowsPassed < m_rowCount) {
        m_recordNumber = ++m_rowsPassed;
        m_table.read(m_record.data(), std::ssize(m_record));
        if (m_record.front() == layout::liveRecord) {
            spellRecord();
            return true;
        }
        if (m_record.front() != layout::deletedRecord)
            throw m_table.damage(QString("не читается запись № %1").arg(m_recordNumber));
    }
    return false;
}

void TableFileReader::rewind()
{
    m_rowsPassed = 0;
    m_table.seek(m_firstRecordAt);
}

bool TableFileReader::isNull(const Place& place) const
{
    return place.nullBit && *place.nullBit / 8 < m_nullFlags.length &&
           (m_record[m_nullFlags.offset + *place.nullBit / 8] >> *place.nullBit % 8 & 1);
}

void TableFileReader::spellRecord()
{
    m_spelt.clear();
    m_ends.clear();
    for (const Place& place : m_places) {
        if (!isNull(place))
            spell(place.type, {m_record.data() + place.offset, place.length});
        m_ends.push_back(m_spelt.size());
    }
    size_t start = 0;
    for (size_t column = 0; column < m_ends.size(); start = m_ends[column++])
        m_values[column] = {m_spelt.data() + start, m_ends[column] - start};
}

void TableFileReader::spell(char type, std::string_view bytes)
{
    // Only of use in a text: in a binary number, blanks and zeros are digits like any other.
    const std::string_view filled = withoutPadding(bytes);
    switch (type) {
    case 'C':
        return m_codePage->appendDecoded(filled, m_spelt);
    case 'N':
    case 'F':
        if (!filled.empty() && filled.find('*') == std::string_view::npos)
            m_codePage->appendDecoded(filled.substr(filled.find_first_not_of(' ')), m_spelt);
        return;
    case 'I':
        m_spelt += std::to_string(qFromLittleEndian<qint32>(bytes.data()));
        return;
    case 'B':
        m_spelt += spellDouble(qFromLittleEndian<double>(bytes.data()));
        return;
    case 'Y':
        m_spelt += spellScaled(qFromLittleEndian<qint64>(bytes.data()), 4);
        return;
    case 'D':
        m_spelt += spellDate(dateOfDigits(bytes));
        return;
    case 'T':
        m_spelt += spellMoment({QDate::fromJulianDay(qFromLittleEndian<quint32>(bytes.data())),
                                qFromLittleEndian<quint32>(bytes.data() + 4)});
        return;
    case 'L':
        m_spelt += std::string_view("TtYy").find(bytes.front()) == std::string_view::npos ? '0' : '1';
        return;
    case 'M':
        return m_codePage->appendDecoded(memoAt(bytes), m_spelt);
    default:
        m_spelt += memoAt(bytes);
    }
}

std::string TableFileReader::memoAt(std::string_view reference)
{
    const bool isBinary = reference.size() == sizeof(quint32);
    if (isBinary ? reference == "    " : withoutPadding(reference).empty())
        return {};
    bool isNumber = true;
    const quint32 block = isBinary ? qFromLittleEndian<quint32>(reference.data())
                                   : QByteArrayView(withoutPadding(reference)).trimmed().toUInt(&isNumber);
    if (!isNumber)
        throw m_table.damage(QString("не читается запись № %1").arg(m_recordNumber));
    return block == 0 || !m_memos ? std::string() : m_memos->read(block, largestRow - std::ssize(m_spelt));
}

} // namespace selvinor
