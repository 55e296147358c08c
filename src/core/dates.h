// Dates as the user reads and types them.
#pragma once

#include <QDate>
#include <QLocale>

namespace selvinor {

// The locale's order of day, month and year and its separator, always with two, two and four digits.
// "dd.MM.yyyy" for a locale that has no format of its own.
QString dateFormatOf(const QLocale& locale);

// The format of this workstation.
const QString& dateFormat();

// Empty for an empty date.
QString dateText(QDate date);

// For documents and sheets: an empty date keeps its separators, with blanks in place of the digits.
QString printedDate(QDate date);

// Empty for a text that is not a whole, possible date.
QDate parseDate(const QString& text);

} // namespace selvinor
