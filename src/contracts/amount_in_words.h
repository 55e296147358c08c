// Sums of money written out in Russian.
#pragma once

#include "core/money.h"

namespace selvinor {

// "Двадцать один рубль 50 копеек". Zero roubles have no numeral, and the last word is always "копеек".
QString retrans(KopeckTotal chislo);

} // namespace selvinor
