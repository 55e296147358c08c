/*
 * Spells dates in Russian for powers of attorney. dateInWords() takes the day in the neuter
 * nominative, and the month and year in the genitive; mes() and mes1() apply it to two different
 * date fields of a record.
 */
#include "utilities/date_words.h"

namespace selvinor {
namespace {

constexpr const char* months[] = {"января", "февраля", "марта",    "апреля",  "мая",    "июня",
                                  "июля",   "августа", "сентября", "октября", "ноября", "декабря"};

// The ordinals of one grammatical form.
struct Ordinals {
    // Starts with "first" at index 0, hence the number - 1 on reading.
    const char* belowTwenty[19];
    const char* tens[8]; // from twenty on
};

// Only two tens are given and the other six pointers are null. Days end at 31, so they are not
// reached.
constexpr Ordinals days{{"первое", "второе", "третье", "четвертое", "пятое", "шестое", "седьмое", "восьмое",
                         "девятое", "десятое", "одинадцатое", "двенадцатое", "тринадцатое", "четырнадцатое",
                         "пятнадцатое", "шестнадцатое", "семнадцатое", "восемнадцатое", "девятнадцатое"},
                        {"двадцатое", "тридцатое"}};

constexpr Ordinals years{{"первого", "второго", "третьего", "четвертого", "пятого", "шестого", "седьмого",
                          "восьмого", "девятого", "десятого", "одинадцатого", "двенадцатого", "тринадцатого",
                          "четырнадцатого", "пятнадцатого", "шестнадцатого", "семнадцатого", "восемнадцатого",
                          "девятнадцатого"},
                         {"двадцатого", "тридцатого", "сорокового", "пятидесятого", "шестидесятого",
                          "семидесятого", "восьмидесятого", "девяностого"}};

constexpr const char* cardinalTens[] = {"двадцать",   "тридцать",  "сорок",       "пятьдесят",
                                        "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};

// Takes numbers up to 99. For 87 the ten is 87 / 10 - 2 = 6 and the unit 7: only the last word is
// an ordinal, "восемьдесят седьмого". For 20 both are 0, and the ordinal ten stands alone.
QString ordinal(int number, const Ordinals& words)
{
    if (number <= 0)
        return {};
    if (number < 20)
        return words.belowTwenty[number - 1];
    const int ten = number / 10 - 2, unit = number % 10;
    return unit == 0 ? words.tens[ten] : QString(cardinalTens[ten]) + ' ' + words.belowTwenty[unit - 1];
}

} // namespace

// The year loses its century: 2007 % 100 = 7 gives "седьмого", and 2000 gives 0 and thus an empty
// text.
DateWords dateInWords(QDate date)
{
    if (!date.isValid())
        return {};
    return {date, ordinal(date.day(), days), months[date.month() - 1], ordinal(date.year() % 100, years),
            date.day()};
}

DateWords mes(const Record& powerOfAttorney)
{
    return dateInWords(powerOfAttorney[dover.datdov]);
}

DateWords mes1(const Record& powerOfAttorney)
{
    return dateInWords(powerOfAttorney[dover.podat]);
}

} // namespace selvinor
