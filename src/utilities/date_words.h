// A date in Russian words, as a power of attorney spells it. The caller puts the words together.
#pragma once

#include "data/database.h"

namespace selvinor {

struct DateWords {
    QDate dddd;    // the date itself
    QString nday;  // «пятое»
    QString nmes;  // «марта»
    QString nyear; // «седьмого», by the last two digits; empty for 00
    int ppp = 0;   // the day as a number
};

// All empty for an empty date.
DateWords dateInWords(QDate date);

// For a record of dover: the day it was issued, and the day until which it is valid.
DateWords mes(const Record& powerOfAttorney);
DateWords mes1(const Record& powerOfAttorney);

} // namespace selvinor
