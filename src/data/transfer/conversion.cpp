/*
 * Turns one field's bytes, as a source gives them, into what a column of the wanted type stores.
 * convert picks a helper by the target type. An empty optional from a helper means that the value
 * cannot be read as that type, while a monostate inside it means NULL. Byte results are views of
 * either the value or spare, so both must outlive the result.
 */
#include "data/transfer/conversion.h"

#include "core/dates.h"
#include "data/table_files/spelling.h"

namespace selvinor {
namespace {

bool hasOnly(std::string_view value, std::string_view characters)
{
    return value.find_first_not_of(characters) == std::string_view::npos;
}

// Only dates are respelled; one that does not parse goes over as it was found. The time is added
// only when it is past midnight, so a bare date stays bare.
StoredValue asText(std::string_view value, ValueType from, std::string& spare)
{
    const bool isDate = from == ValueType::Date || from == ValueType::DateTime;
    const auto moment = isDate && !value.empty() ? parseMoment(value) : std::nullopt;
    if (!moment)
        return value;
    QString text = dateText(moment->date);
    if (moment->milliseconds > 0)
        text += ' ' + QTime(0, 0).addMSecs(static_cast<int>(moment->milliseconds)).toString(Qt::ISODate);
    return spare = text.toStdString();
}

std::optional<StoredValue> asNumber(std::string_view value, int decimals)
{
    // An empty value passes this test as well, so it becomes 0 just as blanks do.
    if (hasOnly(value, " "))
        return qint64{0};
    return parseScaled(value, decimals);
}

std::optional<StoredValue> asDecimal(std::string_view value, std::string& spare)
{
    // Blanks become empty text here, not the 0 that asNumber gives.
    const auto plain = hasOnly(value, " ") ? std::string() : parseDecimal(value);
    if (!plain)
        return std::nullopt;
    return spare = *plain;
}

std::optional<StoredValue> asMoment(std::string_view value, ValueType to, std::string& spare)
{
    // An empty date that was kept as text still has its separators.
    if (hasOnly(value, " .-/:0"))
        return std::monostate();
    const auto moment = parseMoment(value);
    if (!moment)
        return std::nullopt;
    return spare = to == ValueType::Date ? spellDate(moment->date) : spellMoment(*moment);
}

// Never fails: what is neither a number nor a word for yes is 0. So "2" gives 1, ".T." loses its
// dots and gives 1, and ".F." or an empty value gives 0.
qint64 asLogical(std::string_view value)
{
    if (value.size() == 1 && (value[0] == '0' || value[0] == '1'))
        return value[0] - '0';
    if (const auto number = value.empty() ? std::nullopt : parseDecimal(value))
        return hasOnly(*number, "-0.") ? 0 : 1;
    const QString word = QString::fromUtf8(value.data(), std::ssize(value)).remove('.').trimmed().toUpper();
    return word.startsWith('T') || word.startsWith('Y') || word.startsWith(u'Д') ? 1 : 0;
}

} // namespace

std::optional<StoredValue> convert(std::string_view value, ValueType from, ValueType to, std::string& spare)
{
    if (from == ValueType::Object && to != ValueType::Object && !value.empty())
        return std::nullopt;
    switch (to) {
    case ValueType::Text:
        return asText(withoutPadding(value), from, spare);
    case ValueType::Memo:
        return asText(value, from, spare);
    case ValueType::Integer:
        return asNumber(value, 0);
    case ValueType::Money:
        return asNumber(value, 2);
    case ValueType::Decimal:
        return asDecimal(value, spare);
    case ValueType::Date:
    case ValueType::DateTime:
        return asMoment(value, to, spare);
    case ValueType::Logical:
        return asLogical(value);
    case ValueType::Object:
        break;
    }
    return value.empty() ? StoredValue() : value;
}

} // namespace selvinor
