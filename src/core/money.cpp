#include "core/money.h"

#include <QRegularExpression>

namespace selvinor {

namespace {

// The digits of a whole number, without its sign.
QString digitsOf(KopeckTotal number)
{
    QString digits;
    // Digit by digit from the last, which works for the most negative number too.
    do {
        const auto digit = static_cast<int>(number % 10);
        digits.prepend(QChar('0' + (digit < 0 ? -digit : digit)));
        number /= 10;
    } while (number != 0);
    return digits;
}

} // namespace

QString moneyText(KopeckTotal sum)
{
    QString roubles = digitsOf(sum / 100);
    for (qsizetype at = roubles.size() - 3; at > 0; at -= 3)
        roubles.insert(at, QChar::Nbsp);
    const auto kopecks = static_cast<int>(sum % 100);
    return (sum < 0 ? "-" : "") + roubles + ',' + QString::number(qAbs(kopecks)).rightJustified(2, '0');
}

std::optional<Kopecks> parseMoney(const QString& text)
{
    static const QRegularExpression form(R"(^(-?)([0-9]{0,15})(?:[.,]([0-9]{0,2}))?$)");
    const auto match = form.match(text.simplified().remove(' '));
    if (!match.hasMatch())
        return std::nullopt;
    const Kopecks sum = (match.captured(2) + match.captured(3).leftJustified(2, '0')).toLongLong();
    return match.captured(1).isEmpty() ? sum : -sum;
}

} // namespace selvinor
