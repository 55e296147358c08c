// Sums of money, which are whole kopecks everywhere.
#pragma once

#include <QString>

#include <optional>

namespace selvinor {

using Kopecks = qint64;

// A total of any number of sums: those of a few dozen large contracts already pass what 64 bits hold.
__extension__ using KopeckTotal = __int128;

// "1 250,50": two decimals, the thousands set off by no-break blanks.
QString moneyText(KopeckTotal sum);

// Takes roubles with a comma or a point and up to two decimals; blanks are ignored and no text at all is 0.
std::optional<Kopecks> parseMoney(const QString& text);

} // namespace selvinor
