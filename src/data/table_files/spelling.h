// Numbers and dates to and from the text in which a RowSource gives them.
#pragma once

#include <QDate>

#include <optional>
#include <string>

namespace selvinor {

// Without the blanks and zero bytes at its end.
std::string_view withoutPadding(std::string_view text);

// Without an exponent, and with as many digits as it takes to lose nothing. Empty unless it is finite.
std::string spellDouble(double number);

// `number` counts units of the last of `decimals` places: 1250 with 2 is "12.50".
std::string spellScaled(qint64 number, int decimals);

// The plain spelling of a number that may have a comma, blanks or an exponent in it.
std::optional<std::string> parseDecimal(std::string_view text);

// The reverse of spellScaled(), rounding what has more places. Nothing for a number that is too large.
std::optional<qint64> parseScaled(std::string_view text, int decimals);

struct Moment {
    QDate date;
    qint64 milliseconds = 0; // since midnight
};

// Empty for a date that is not valid or whose year does not fit in four digits.
std::string spellDate(QDate date);
std::string spellMoment(Moment moment);

// "20090301". Not valid for anything else.
QDate dateOfDigits(std::string_view digits);

// Takes a date with the year or the day first, and perhaps a time after it. Nothing for any other text.
std::optional<Moment> parseMoment(std::string_view text);

} // namespace selvinor
