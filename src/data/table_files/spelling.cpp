/*
 * Spells numbers, dates and times in one plain form and parses looser spellings of them. What
 * cannot be spelt becomes an empty string, and what cannot be parsed gives no value or an invalid
 * date. Amounts travel as whole numbers scaled by their decimals, so that 12.30 with two decimals
 * is 1230.
 */
#include "data/table_files/spelling.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>

namespace selvinor {
namespace {

// The whole text has to be the number: a blank, a leading plus, trailing characters or an overflow
// give none.
std::optional<qint64> wholeNumber(std::string_view text)
{
    qint64 number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(number) : std::nullopt;
}

QDate dateOfParts(std::string_view year, std::string_view month, std::string_view day)
{
    const auto part = [](std::string_view digits) {
        // An unreadable part becomes 0, which makes the QDate invalid.
        return static_cast<int>(wholeNumber(digits).value_or(0));
    };
    return {part(year), part(month), part(day)};
}

QString asText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), std::ssize(utf8));
}

} // namespace

std::string_view withoutPadding(std::string_view text)
{
    // Most of a table file is padding, so it is passed over in strides.
    for (constexpr std::string_view stride = "        "; text.ends_with(stride);)
        text.remove_suffix(stride.size());
    // Takes the blanks that the strides left, and zero bytes, at which the strides stop.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.remove_suffix(1);
    return text;
}

std::string spellDouble(double number)
{
    // Format 'f' keeps exponents out, and the shortest precision gives just the digits needed to
    // read the same double back.
    return qIsFinite(number) ? QString::number(number, 'f', QLocale::FloatingPointShortest).toStdString()
                             : "";
}

std::string spellScaled(qint64 number, int decimals)
{
    // Padding leaves a digit before the point: 5 with two decimals becomes "005", then "0.05". The
    // sign is cut from the text, not negated away, so the lowest qint64 works too.
    QByteArray digits = QByteArray::number(number).mid(number < 0 ? 1 : 0).rightJustified(decimals + 1, '0');
    return digits.insert(digits.size() - decimals, '.').prepend(number < 0 ? "-" : "").toStdString();
}

std::optional<std::string> parseDecimal(std::string_view text)
{
    // The lookahead demands a digit at the start or right after the point, so a lone sign or point
    // fails. Blanks between digits are dropped beforehand: "1 234,5" gives "1234.5", and ".5"
    // gives "0.5".
    static const QRegularExpression form(R"(^\+?(-?)(?=[.,]?\d)(\d*)(?:[.,](\d*))?([eE][-+]?\d+)?$)");
    const auto match = form.match(asText(text).simplified().remove(' '));
    if (!match.hasMatch())
        return std::nullopt;
    const QString fraction = match.captured(3).isEmpty() ? QString() : '.' + match.captured(3);
    const QString plain = match.captured(1) + match.captured(2).rightJustified(1, '0') + fraction;
    if (match.captured(4).isEmpty())
        return plain.toStdString();
    // Only a number with an exponent goes through a double; the others keep every digit as typed.
    bool fits = false;
    const double number = (plain + match.captured(4)).toDouble(&fits);
    return fits ? std::optional(spellDouble(number)) : std::nullopt;
}

std::optional<qint64> parseScaled(std::string_view text, int decimals)
{
    // Leaves room for rounding up and for a counter to go on.
    constexpr qint64 largest = 999'999'999'999'999'999;
    std::optional<qint64> number = decimals == 0 ? wholeNumber(text) : std::nullopt;
    int rounding = 0;
    if (const auto plain = number ? std::nullopt : parseDecimal(text)) {
        const size_t point = std::min(plain->find('.'), plain->size());
        std::string fraction = plain->substr(std::min(point + 1, plain->size()));
        // Keeps one digit more than needed, to round by. "12.345" with two decimals leaves "345":
        // the 5 sets the rounding, "34" stays, and 1234 becomes 1235. "12.3" is filled up to "300"
        // and gives 1230.
        fraction.resize(static_cast<size_t>(decimals) + 1, '0');
        // Rounds away from zero. The sign comes from the text because the number may have lost it:
        // "-0.005" is cut to 0 and still has to become -1.
        if (fraction.back() >= '5')
            rounding = plain->starts_with('-') ? -1 : 1;
        fraction.pop_back();
        number = wholeNumber(plain->substr(0, point) + fraction);
    }
    return number && *number >= -largest && *number <= largest ? std::optional(*number + rounding)
                                                               : std::nullopt;
}

std::string spellDate(QDate date)
{
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // An invalid date comes back as year 0 and ends here too. Beyond 9999 the four digits below
    // would not do.
    if (year < 1 || year > 9999)
        return {};
    const auto digit = [](int number) { return static_cast<char>('0' + number % 10); };
    return {digit(year / 1000),
            digit(year / 100),
            digit(year / 10),
            digit(year),
            '-',
            digit(month / 10),
            digit(month),
            '-',
            digit(day / 10),
            digit(day)};
}

std::string spellMoment(Moment moment)
{
    // Earlier versions often kept a time a millisecond short of its second.
    constexpr qint64 secondsInADay = 86'400;
    // Rounds to the nearest second. 86,399,999 ms become 86,400 s, which the next lines turn into
    // midnight of the following day.
    const qint64 seconds = (moment.milliseconds + 500) / 1000;
    const std::string date = spellDate(moment.date.addDays(seconds / secondsInADay));
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds % secondsInADay));
    return date.empty() ? date : date + ' ' + time.toString(Qt::ISODate).toStdString();
}

QDate dateOfDigits(std::string_view digits)
{
    return digits.size() == 8 ? dateOfParts(digits.substr(0, 4), digits.substr(4, 2), digits.substr(6))
                              : QDate();
}

std::optional<Moment> parseMoment(std::string_view text)
{
    // Nearly every date comes in our own spelling, which needs no pattern.
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const QDate date = dateOfParts(text.substr(0, 4), text.substr(5, 2), text.substr(8));
        // An impossible date such as 2009-02-30 is refused here without trying the pattern.
        return date.year() > 0 ? std::optional(Moment{date}) : std::nullopt;
    }
    static const QRegularExpression form(
        R"(^(?:(?<y>\d{4})[-./]?(?<m>\d\d)[-./]?(?<d>\d\d)|(?<D>\d\d?)[-./](?<M>\d\d?)[-./](?<Y>\d{4}|\d\d)))"
        R"((?:[ T](?<hour>\d\d?):(?<minute>\d\d)(?::(?<second>\d\d))?)?$)");
    const auto match = form.match(asText(text).trimmed());
    const auto part = [&](const char* name) { return match.captured(name).toInt(); };
    // Groups that took no part in the match read as 0, so each sum picks the form that did match.
    // Without a match all parts are 0 and the date is invalid.
    int year = part("y") + part("Y");
    // Two-digit years up to 49 fall in the 2000s, and 50 to 99 in the 1900s.
    if (match.captured("Y").size() == 2)
        year += year < 50 ? 2000 : 1900;
    const QDate date(year, part("m") + part("M"), part("d") + part("D"));
    const QTime time(part("hour"), part("minute"), part("second"));
    return date.isValid() && time.isValid() ? std::optional(Moment{date, time.msecsSinceStartOfDay()})
                                            : std::nullopt;
}

} // namespace selvinor
