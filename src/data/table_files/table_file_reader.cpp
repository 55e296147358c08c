/*
 * Opens a table file and gives its live records one by one as text, with memos in place of the
 * references to them. The constructor checks the kind, reads the fields, counts the records,
 * settles the code page and names the columns, in that order, as later steps use what earlier ones
 * leave in the members. next() then reads a record into m_record, spells its values end to end in
 * m_spelt and points m_values at the pieces. Records are read from where m_table stands, so
 * whatever seeks in it must return it to a record's start.
 */
#include "data/table_files/table_file_reader.h"

#include "data/table_files/spelling.h"

#include <QDir>

#include <cstring>

namespace selvinor {
namespace {

// Kinds of table files that are known but not read, by the version in their first byte.
struct UnreadKind {
    quint8 version;
    const char* name;
};
// The constructor looks here even for a version that it can read, so one listed here must not be
// in layout::readVersions as well, or its files would be refused.
constexpr UnreadKind unreadKinds[] = {
    {0x02, "таблица FoxBASE"},
    {0xFB, "таблица FoxBASE"},
    {0x04, "таблица dBase IV без файла примечаний"},
    {0x83, "таблица dBase III с файлом примечаний .dbt"},
    {0x8B, "таблица dBase IV с файлом примечаний"},
    {0xCB, "таблица dBase IV с файлом примечаний"},
    {0x43, "таблица dBase IV SQL"},
    {0x63, "таблица dBase IV SQL"},
    {0x8C, "таблица dBase 7"},
};

constexpr auto dBase7 = "таблица dBase 7";

constexpr std::string_view readTypes = "CNFIBYDTLMGWVQ";

Failure unreadKind(const QString& path, const char* kind)
{
    return unreadable(path, QString("это %1, а такие таблицы программа не читает; ее данные можно перенести, "
                                    "только сохранив ее в другом виде")
                                .arg(kind));
}

// dBase 7 keeps a language driver's name from byte 32 and its fields in entries of 48 bytes from byte 68,
// whatever its first byte says.
bool hasDBase7Layout(std::string_view head, size_t recordLength)
{
    constexpr size_t firstField = 68, entry = 48, lengthAt = 33;
    // Starts at 1 for the deletion mark. Two fields of 10 and 5 bytes put the end mark at 68 + 2 *
    // 48 = 164, and match a record length of 16.
    size_t length = 1;
    for (size_t at = firstField; at < head.size(); at += entry) {
        if (head[at] == layout::endOfFields)
            return at > firstField && length == recordLength;
        if (at + entry > head.size())
            return false;
        length += static_cast<quint8>(head[at + lengthAt]);
    }
    return false;
}

// A text field wider than 255 keeps the high byte of its width in its decimals.
size_t widthOf(const layout::Field& field, bool isWide)
{
    constexpr size_t byte = 256;
    // A length of 44 with 1 in the decimals is a width of 256 * 1 + 44 = 300.
    return field.length + (isWide && field.type == 'C' ? byte * field.decimals : 0);
}

// Nothing for a type that is not known, or a length that it cannot have.
std::optional<ValueType> valueTypeOf(const layout::Field& field)
{
    const auto provided = [](bool fits, ValueType type) { return fits ? std::optional(type) : std::nullopt; };
    // Eighteen digits fit in a signed 64-bit integer and nineteen may not, so a wider N column is
    // a Decimal even without decimals.
    constexpr int digitsOfAnInteger = 18;
    switch (field.type) {
    case 'C':
        return ValueType::Text;
    // valueIn() may look for the length in the last byte of a V or Q value, so there has to be
    // one.
    case 'V':
        return provided(field.length > 0, ValueType::Text);
    case 'Q':
        return provided(field.length > 0, ValueType::Object);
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
    case 'W':
        return provided(field.length == 4, ValueType::Object);
    default:
        return std::nullopt;
    }
}

bool isInMemoFile(char type)
{
    return type == 'M' || type == 'G' || type == 'W';
}

bool hasOnly(std::string_view bytes, char filler)
{
    return bytes.find_first_not_of(filler) == std::string_view::npos;
}

QString hexByte(quint8 byte)
{
    return "0x" + QString::number(byte, 16).rightJustified(2, '0').toUpper();
}

QString nameAsFound(const layout::Field& field)
{
    return QString::fromLatin1(field.name.data(), std::ranges::find(field.name, '\0') - field.name.begin());
}

} // namespace

TableFileReader::TableFileReader(const QString& path) : m_table(path)
{
    m_file = path;
    const auto header = m_table.read<layout::Header>();
    m_firstRecordAt = header.firstRecordAt;
    m_record.resize(header.recordLength);
    // Cut at the file's end if the header puts the first record beyond it, so that an unread kind
    // is still named before readFields() checks the size.
    std::string head(static_cast<size_t>(std::min(m_firstRecordAt, m_table.size())), '\0');
    m_table.seek(0);
    m_table.read(head.data(), std::ssize(head));

    const bool isRead = std::ranges::count(layout::readVersions, header.version) > 0;
    const bool isDBase7 = hasDBase7Layout(head, header.recordLength);
    // A version that can be read gets its chance first: its match with the dBase 7 layout counts
    // only if reading the fields fails.
    if (isDBase7 && !isRead)
        throw unreadKind(path, dBase7);
    if (const auto* kind = std::ranges::find(unreadKinds, header.version, &UnreadKind::version);
        kind != std::end(unreadKinds))
        throw unreadKind(path, kind->name);
    if (!isRead)
        throw unreadable(path, QString("это не файл таблицы: вид, обозначенный в его первом байте (%1), "
                                       "программе неизвестен")
                                   .arg(hexByte(header.version)));
    try {
        readFields(header.version, head);
    } catch (const Failure&) {
        if (isDBase7)
            throw unreadKind(path, dBase7);
        throw;
    }
    // Has to come before codePageOf(), which may go through as many records as m_rowCount says.
    countRecords(header);
    m_codePage = codePageOf(header.codePage);
    nameColumns();
    m_table.seek(m_firstRecordAt);
}

std::vector<layout::Field> TableFileReader::listedFields(std::string_view head) const
{
    std::vector<layout::Field> fields;
    for (size_t at = sizeof(layout::Header);; at += sizeof(layout::Field)) {
        if (at >= head.size())
            throw m_table.damage("список полей не закончен");
        if (head[at] == layout::endOfFields)
            return fields;
        // Some writers end the list with a zero: the offset of the first record tells whether it ends here.
        const size_t rest = head.size() - at;
        // A zero ends the list if no field with an end mark after it would still fit, or if just
        // the container path follows. Anywhere else it is a field without a name.
        if (head[at] == '\0' && (rest <= sizeof(layout::Field) ||
                                 rest == sizeof(layout::endOfFields) + layout::containerPathLength))
            return fields;
        if (head[at] == '\0')
            throw m_table.damage(
                QString("список полей не закончен: поле № %1 не имеет имени").arg(fields.size() + 1));
        if (rest < sizeof(layout::Field))
            throw m_table.damage("список полей не закончен");
        std::memcpy(&fields.emplace_back(), head.data() + at, sizeof(layout::Field));
    }
}

void TableFileReader::readFields(quint8 version, std::string_view head)
{
    m_table.expectSize(m_firstRecordAt);
    const bool isVisualFoxPro = std::ranges::count(layout::visualFoxProVersions, version) > 0;
    std::vector<layout::Field> listed = listedFields(head);
    // Only the record length tells a text field's width from a decimals byte that holds something else.
    const auto recordLengthOf = [&](bool isWide) {
        size_t length = 1;
        for (const layout::Field& field : listed)
            length += widthOf(field, isWide);
        return length;
    };
    // The wide reading is taken only if the plain one misses the record length and the wide one
    // meets it. A single text field with length 44 and decimals 1 gives 45 or 301, and only a
    // record length of 301 makes it wide.
    const bool isWide = recordLengthOf(false) != m_record.size() && recordLengthOf(true) == m_record.size();
    // Byte 0 of a record is its deletion mark. Offsets are summed from the widths, not taken from
    // the field entries.
    size_t offset = 1, bits = 0;
    for (layout::Field& field : listed) {
        if (!isVisualFoxPro)
            field.flags = 0; // reserved, and left to hold anything
        Place place{field.type, offset, widthOf(field, isWide)};
        offset += place.length;
        // The null flags take up room in the record, so the offset has moved past them, but they
        // are no column and stay out of m_places.
        if (isVisualFoxPro && field.type == layout::nullFlagsType) {
            m_nullFlags = place;
            continue;
        }
        // Bits are dealt out in field order, and a field that has both takes its length bit first.
        // A nullable C field and a nullable V field after it get bits 0, 1 and 2: null, length,
        // null.
        if (field.type == 'V' || field.type == 'Q')
            place.lengthBit = bits++;
        if (field.flags & layout::mayBeNull)
            place.nullBit = bits++;
        checkField(field, m_fields.size() + 1);
        if (isInMemoFile(field.type) && !m_memos)
            m_memos.emplace(memoFileOf(m_file));
        m_fields.push_back(field);
        m_places.push_back(place);
    }
    // From here on each place is known to lie inside m_record, which valueIn() relies on without a
    // check of its own.
    if (offset != m_record.size())
        throw m_table.damage("длина записи не отвечает списку полей");
    if (m_places.empty())
        throw unreadable(m_file, "в нем нет ни одного поля, и переносить из него нечего");
    m_values.resize(m_places.size());
}

void TableFileReader::checkField(const layout::Field& field, size_t number)
{
    // Asked first, so that what valueTypeOf() refuses below can only be a wrong length.
    if (readTypes.find(field.type) == std::string_view::npos)
        throw unreadable(m_file,
                         QString("поле № %1 (%2) имеет тип «%3», а поля такого типа программа не читает")
                             .arg(number)
                             .arg(nameAsFound(field), QString::fromLatin1(&field.type, 1)));
    if (!valueTypeOf(field))
        throw m_table.damage(QString("неверно описано поле № %1").arg(number));
}

void TableFileReader::countRecords(const layout::Header& header)
{
    const qint64 length = header.recordLength;
    const qint64 end = m_firstRecordAt + qint64{header.recordCount} * length;
    m_table.expectSize(end);
    m_rowCount = header.recordCount;
    qint64 rest = m_table.size() - end;
    // An end mark in the last byte belongs to no record. If 101 bytes follow the records that the
    // header counts, and a record has 50, the remaining 100 are 2 more records, provided that both
    // begin with a proper mark.
    if (rest > 0) {
        m_table.seek(m_table.size() - 1);
        if (m_table.read<char>() == layout::endOfFile)
            --rest;
    }
    if (rest == 0)
        return;
    const QString file = QDir::toNativeSeparators(m_file);
    if (const qint64 more = rest / length; rest % length == 0 && holdsWholeRecords(end, more)) {
        m_rowCount += more;
        m_remarks << QString("%1: в заголовке файла указано записей: %2, а в нем их %3; прочитаны все %3.")
                         .arg(file)
                         .arg(header.recordCount)
                         .arg(m_rowCount);
        return;
    }
    m_remarks << QString("%1: после %2 записей, указанных в заголовке файла, в нем еще %3 байт, которые "
                         "не читаются как целые записи; прочитаны %2 записей, остальное не перенесено.")
                     .arg(file)
                     .arg(header.recordCount)
                     .arg(rest);
}

bool TableFileReader::holdsWholeRecords(qint64 from, qint64 count)
{
    for (qint64 record = 0; record < count; ++record) {
        m_table.seek(from + record * std::ssize(m_record));
        if (const char mark = m_table.read<char>();
            mark != layout::liveRecord && mark != layout::deletedRecord)
            return false;
    }
    return true;
}

const CodePage* TableFileReader::codePageOf(quint8 mark)
{
    if (mark != unmarked) {
        if (const CodePage* page = CodePage::marked(mark))
            return page;
        throw unreadable(
            m_file,
            QString("его кодировка (отметка %1 в заголовке) программе неизвестна").arg(hexByte(mark)));
    }
    CodePageGuess guess;
    // Not next(), which would spell the values with a code page that is not known yet. This is a
    // full pass over an unmarked table, so a bad record mark in it makes the constructor fail.
    for (rewind(); nextRecord();) {
        for (const Place& place : m_places) {
            if (isSet(place.nullBit))
                continue;
            if (place.type == 'C' || place.type == 'V')
                guess.add(valueIn(place));
            else if (place.type == 'M') {
                // Told when the record is read.
                try {
                    guess.add(memoAt(place, valueIn(place)).value_or(""));
                } catch (const MemoTooLong&) {
                } catch (const MemoCutShort&) {
                }
            }
        }
    }
    rewind();
    if (const CodePage* page = guess.likelier())
        return page;
    throw unreadable(m_file, "в его заголовке не указана кодировка, а текст в нем не читается по-русски ни в "
                             "кодировке DOS (866), ни в Windows-1251. Сохраните таблицу с указанием "
                             "кодировки в той программе, которой она создана");
}

void TableFileReader::nameColumns()
{
    for (const layout::Field& field : m_fields) {
        std::string utf8;
        m_codePage->appendDecoded({field.name.begin(), std::ranges::find(field.name, '\0')}, utf8);
        // In lower case before the search for a namesake, so "Code" and "CODE" count as the same
        // name.
        const QString name = QString::fromStdString(utf8).trimmed().toLower();
        if (name.isEmpty())
            throw m_table.damage(QString("поле № %1 не имеет имени").arg(m_columns.size() + 1));
        if (const auto namesake = std::ranges::find(m_columns, name, &TableColumn::name);
            namesake != m_columns.end())
            throw unreadable(m_file, QString("в нем два поля с именем %1 (№ %2 и № %3), и какое из них "
                                             "переносить, неизвестно. Переименуйте одно из них в той "
                                             "программе, которой создан файл")
                                         .arg(name.toUpper())
                                         .arg(namesake - m_columns.begin() + 1)
                                         .arg(m_columns.size() + 1));
        m_columns.push_back({name, *valueTypeOf(field)});
    }
}

bool TableFileReader::next()
{
    m_missing.clear();
    if (!nextRecord())
        return false;
    spellRecord();
    return true;
}

bool TableFileReader::nextRecord()
{
    while (m_rowsPassed < m_rowCount) {
        // Deleted records count too, so the number is the record's place in the file, starting
        // from 1.
        m_recordNumber = ++m_rowsPassed;
        m_table.read(m_record.data(), std::ssize(m_record));
        if (m_record.front() == layout::liveRecord)
            return true;
        if (m_record.front() != layout::deletedRecord)
            throw badRecord(QString("она начинается байтом %1, а не пробелом или «*»")
                                .arg(hexByte(static_cast<quint8>(m_record.front()))));
    }
    return false;
}

void TableFileReader::rewind()
{
    // Both have to go back together: nextRecord() counts by the one and reads by the other.
    m_rowsPassed = 0;
    m_table.seek(m_firstRecordAt);
}

bool TableFileReader::isSet(std::optional<size_t> bit) const
{
    // Bits are counted from the lowest of the first byte: bit 10 is bit 2 of byte 1. Without a
    // field of null flags m_nullFlags.length is 0, and no bit counts as set.
    return bit && *bit / 8 < m_nullFlags.length && (m_record[m_nullFlags.offset + *bit / 8] >> *bit % 8 & 1);
}

std::string_view TableFileReader::valueIn(const Place& place)
{
    const std::string_view bytes(m_record.data() + place.offset, place.length);
    // With the bit clear the value fills the field. With it set the last byte is the length: in a
    // field of 10 bytes, a 3 there leaves the first 3, and 9 is the most there can be.
    if (!isSet(place.lengthBit))
        return bytes;
    const auto length = static_cast<quint8>(bytes.back());
    if (length >= bytes.size())
        throw badRecord(QString("в поле %1 указана длина значения %2, а в нем помещается не больше %3")
                            .arg(nameOf(place))
                            .arg(length)
                            .arg(bytes.size() - 1));
    return bytes.substr(0, length);
}

// Before the code page is known, the name is shown byte for byte.
QString TableFileReader::nameOf(const Place& place) const
{
    // Found by address, so `place` has to be an element of m_places itself and not a copy.
    const auto column = static_cast<size_t>(&place - m_places.data());
    return m_columns.empty() ? nameAsFound(m_fields[column]) : m_columns[column].name.toUpper();
}

void TableFileReader::spellRecord()
{
    m_spelt.clear();
    m_ends.clear();
    for (const Place& place : m_places) {
        try {
            if (!isSet(place.nullBit))
                spell(place, valueIn(place));
        } catch (const MemoTooLong& value) {
            throw tooLarge(m_file, {}, m_recordNumber, nameOf(place), value.length);
        } catch (const MemoCutShort& value) {
            throw m_memos->damage(QString("он обрезан: блок %1, на который ссылается поле %2 записи № %3, "
                                          "выходит за его конец")
                                      .arg(value.block)
                                      .arg(nameOf(place))
                                      .arg(m_recordNumber));
        }
        m_ends.push_back(m_spelt.size());
    }
    // The views are made only now, because m_spelt may move in memory as it grows. "AB", a null
    // and "7" give "AB7" with the ends 2, 2 and 3, and so the values "AB", "" and "7".
    size_t start = 0;
    for (size_t column = 0; column < m_ends.size(); start = m_ends[column++])
        m_values[column] = {m_spelt.data() + start, m_ends[column] - start};
}

void TableFileReader::spell(const Place& place, std::string_view bytes)
{
    // Only of use in a text: in a binary number, blanks and zeros are digits like any other.
    const std::string_view filled = withoutPadding(bytes);
    switch (place.type) {
    case 'C':
        return m_codePage->appendDecoded(filled, m_spelt);
    // Blanks at the end are part of a value of varying length, so they stay.
    case 'V':
        return m_codePage->appendDecoded(bytes, m_spelt);
    case 'N':
    case 'F':
        // Asterisks stand in a number that did not fit its field, and it comes out empty. `filled`
        // does not end in a blank, so the search for its first other character finds one.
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
        // Eight digits that are no date, such as "20090230", are passed on as they stand; a blank
        // field gives an empty value.
        if (const QDate date = dateOfDigits(bytes); date.isValid())
            m_spelt += spellDate(date);
        else
            m_codePage->appendDecoded(filled, m_spelt);
        return;
    case 'T': {
        // The first four bytes are the Julian day, the last four the milliseconds. Bytes that give
        // no date come out as hexadecimal digits, unless they are all zeros or all blanks, which
        // is an empty field.
        const std::string spelt = spellMoment({QDate::fromJulianDay(qFromLittleEndian<quint32>(bytes.data())),
                                               qFromLittleEndian<quint32>(bytes.data() + 4)});
        const bool isNone = hasOnly(bytes, '\0') || hasOnly(bytes, ' ');
        m_spelt +=
            spelt.empty() && !isNone ? "0x" + QByteArray(bytes.data(), 8).toHex().toStdString() : spelt;
        return;
    }
    case 'L':
        m_spelt += std::string_view("TtYy").find(bytes.front()) == std::string_view::npos ? '0' : '1';
        return;
    case 'M':
    case 'G':
    case 'W': {
        const std::optional<std::string> memo = memoAt(place, bytes);
        // spellRecord() notes the end of a value only after this call, so m_ends.size() is the
        // index of the current column. The value itself stays empty.
        if (!memo)
            m_missing.push_back({m_ends.size(), std::to_string(blockIn(place, bytes))});
        else if (place.type == 'M')
            m_codePage->appendDecoded(*memo, m_spelt);
        else
            m_spelt += *memo;
        return;
    }
    default:
        m_spelt += bytes;
    }
}

// 0 for none.
quint32 TableFileReader::blockIn(const Place& place, std::string_view reference) const
{
    // Four bytes are a binary number, but four blanks are an empty reference and not the number
    // that they would make.
    if (reference.size() == sizeof(quint32))
        return reference == "    " ? 0 : qFromLittleEndian<quint32>(reference.data());
    const QByteArrayView digits = QByteArrayView(withoutPadding(reference)).trimmed();
    bool isNumber = true;
    // Ten digits can be more than 32 bits hold; toUInt() then fails, as it does for text that is
    // no number.
    const quint32 block = digits.isEmpty() ? 0 : digits.toUInt(&isNumber);
    if (!isNumber)
        throw badRecord(QString("в поле %1 вместо номера блока в файле примечаний стоит «%2»")
                            .arg(nameOf(place), QString::fromLatin1(digits)));
    return block;
}

// None if the block that the reference names lies where no value can be.
std::optional<std::string> TableFileReader::memoAt(const Place& place, std::string_view reference)
{
    const quint32 block = blockIn(place, reference);
    // An empty string and not nullopt, so that spell() does not list an empty reference as a
    // missing memo.
    if (block == 0 || !m_memos)
        return std::string();
    // The memo may take only what the record's earlier values have left of largestRow. While the
    // code page is being guessed m_spelt is empty, so nothing is taken off.
    return m_memos->read(block, largestRow - std::ssize(m_spelt));
}

Failure TableFileReader::badRecord(const QString& why) const
{
    return m_table.damage(QString("не читается запись № %1").arg(m_recordNumber) +
                          (why.isEmpty() ? QString() : ": " + why));
}

} // namespace selvinor
