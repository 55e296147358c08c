/*
 * Spells out a sum by cutting its roubles into groups of three digits, from the highest down, and
 * giving each group its words and the right form of its noun. The kopecks stay in figures. Words
 * that are not spoken travel as empty strings, and one clean-up at the end removes the spaces they
 * leave.
 */
#include "contracts/amount_in_words.h"

#include <QStringList>

namespace selvinor {
namespace {

enum class Gender { Masculine, Feminine };

// Three digits of the amount, and the forms of their noun after one, after two to four, and otherwise.
struct DigitGroup {
    // Counted in whole roubles, despite the type: 1'000 is a thousand roubles.
    KopeckTotal unit;
    const char* one;
    const char* few;
    const char* many;
    Gender gender = Gender::Masculine;
};

// Builds the units that are too large for an integer literal.
constexpr KopeckTotal tenTo(int power)
{
    KopeckTotal unit = 1;
    while (power-- > 0)
        unit *= 10;
    return unit;
}

// Enough for every total.
constexpr DigitGroup groups[] = {
    {tenTo(36), "ундециллион", "ундециллиона", "ундециллионов"},
    {tenTo(33), "дециллион", "дециллиона", "дециллионов"},
    {tenTo(30), "нониллион", "нониллиона", "нониллионов"},
    {tenTo(27), "октиллион", "октиллиона", "октиллионов"},
    {tenTo(24), "септиллион", "септиллиона", "септиллионов"},
    {tenTo(21), "секстиллион", "секстиллиона", "секстиллионов"},
    {tenTo(18), "квинтиллион", "квинтиллиона", "квинтиллионов"},
    {tenTo(15), "квадриллион", "квадриллиона", "квадриллионов"},
    {1'000'000'000'000, "триллион", "триллиона", "триллионов"},
    {1'000'000'000, "миллиард", "миллиарда", "миллиардов"},
    {1'000'000, "миллион", "миллиона", "миллионов"},
    {1'000, "тысяча", "тысячи", "тысяч", Gender::Feminine},
    {1, "рубль", "рубля", "рублей"},
};

// clang-format off
constexpr const char* hundredsWords[] = {
    "", "сто", "двести", "триста", "четыреста", "пятьсот", "шестьсот", "семьсот", "восемьсот", "девятьсот"};
constexpr const char* tensWords[] = {
    "", "", "двадцать", "тридцать", "сорок", "пятьдесят", "шестьдесят", "семьдесят", "восемьдесят", "девяносто"};
constexpr const char* wordsUnderTwenty[] = {
    "", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять",
    "десять", "одиннадцать", "двенадцать", "тринадцать", "четырнадцать",
    "пятнадцать", "шестнадцать", "семнадцать", "восемнадцать", "девятнадцать"};
constexpr const char* feminineWords[] = {"", "одна", "две"};
// clang-format on

// A digit that is not spoken gives an empty word.
QStringList wordsOf(int value, const DigitGroup& group)
{
    const int tens = value / 10 % 10;
    // From 10 to 19 the last two digits make one word and take the `many` form: 112 gives 12, "сто
    // двенадцать рублей". For 21 this is 1, "двадцать один рубль".
    const int last = value % (tens == 1 ? 100 : 10);
    const bool feminine = group.gender == Gender::Feminine && last <= 2;
    const bool few = last >= 2 && last <= 4;
    return {hundredsWords[value / 100], tensWords[tens],
            feminine ? feminineWords[last] : wordsUnderTwenty[last],
            last == 1 ? group.one : (few ? group.few : group.many)};
}

} // namespace

QString retrans(KopeckTotal chislo)
{
    // Negative parts, as the most negative total has no positive twin.
    const KopeckTotal roubles = chislo < 0 ? chislo / 100 : -(chislo / 100);
    QStringList words{chislo < 0 ? "минус" : ""};
    for (const DigitGroup& group : groups) {
        // The remainder lies between -999 and 0, and the minus turns it into the 0 to 999 that
        // wordsOf can index with.
        const int value = -static_cast<int>(roubles / group.unit % 1000);
        // An empty group is dropped with its noun, except the last one: a million roubles must
        // still end in "рублей".
        if (value != 0 || group.unit == 1)
            words << wordsOf(value, group);
    }
    words << QString::number(qAbs(static_cast<int>(chislo % 100))).rightJustified(2, '0') << "копеек";

    QString itog1 = words.join(' ').simplified();
    // There is always a first letter, as "копеек" is always present. Five kopecks give "Рублей 05
    // копеек".
    itog1.front() = itog1.front().toUpper();
    return itog1;
}

} // namespace selvinor
