// How much room a text takes in a cell, in digits of its own font. The estimates are on the generous side:
// measuring a million texts with the font would take longer than writing them.
#pragma once

#include <QStringView>

namespace selvinor {

double textWidth(QStringView text);

// How many lines the text takes when it wraps at that width.
int wrappedLines(QStringView text, double lineWidth);

} // namespace selvinor
