#include "core/money.h"

#include <QRegularExpression>

namespace selvinor {

QString moneyText(Kopecks sum)
{
    QString roubles = QString::number(qAbs(sum / 100));
    for (qsizetype at = roubles.size() - 3; at > 0; at -= 3)
        roubles.insert(at, QChar::Nbsp);
    return (sum < 0 ? "-" : "") + roubles + ',' + QString::number(qAbs(sum % 100)).rightJustified(2, '0');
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
