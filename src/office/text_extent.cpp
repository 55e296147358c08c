#include "office/text_extent.h"

#include <array>

namespace selvinor {
namespace {

// In digits of the same face, each the widest of the faces that a sheet is shown in: those of the office
// suite and those that stand in for MS Office's, in the regular weight.
// clang-format off
constexpr std::array<double, 95> asciiWidths{
    0.50, 0.65, 0.80, 1.35, 1.00, 1.60, 1.35, 0.45, 0.65, 0.65, 1.00, 1.35, 0.50, 0.60, 0.50, 0.80, // space to /
    1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 1.00, 0.55, 0.55, 1.35, 1.35, 1.35, 1.00, // 0 to ?
    1.85, 1.20, 1.20, 1.30, 1.30, 1.20, 1.10, 1.40, 1.30, 0.50, 0.90, 1.20, 1.00, 1.70, 1.30, 1.40, // @ to O
    1.20, 1.40, 1.30, 1.20, 1.10, 1.30, 1.20, 1.80, 1.20, 1.20, 1.10, 0.65, 0.80, 0.65, 1.35, 1.00, // P to _
    0.80, 1.00, 1.05, 0.90, 1.05, 1.00, 0.60, 1.00, 1.05, 0.45, 0.50, 0.95, 0.45, 1.60, 1.05, 1.05, // ` to o
    1.05, 1.05, 0.70, 0.90, 0.70, 1.05, 0.95, 1.45, 0.95, 0.95, 0.90, 1.00, 0.95, 1.00, 1.35,       // p to ~
};
constexpr std::array<double, 64> cyrillicWidths{
    1.20, 1.20, 1.20, 1.00, 1.30, 1.20, 1.70, 1.10, 1.30, 1.30, 1.15, 1.25, 1.70, 1.30, 1.40, 1.30, // А to П
    1.20, 1.30, 1.10, 1.15, 1.40, 1.20, 1.35, 1.20, 1.75, 1.80, 1.45, 1.60, 1.20, 1.30, 1.85, 1.30, // Р to Я
    1.00, 1.05, 1.00, 0.85, 1.10, 1.00, 1.45, 0.85, 1.10, 1.10, 0.95, 1.05, 1.35, 1.05, 1.05, 1.05, // а to п
    1.05, 0.90, 0.95, 0.95, 1.50, 0.95, 1.10, 0.95, 1.45, 1.50, 1.15, 1.35, 0.95, 0.95, 1.45, 1.00, // р to я
};
// clang-format on

double letterWidth(QChar letter)
{
    const char16_t code = letter.unicode();
    if (code >= u' ' && code <= u'~')
        return asciiWidths[code - u' '];
    if (code >= u'А' && code <= u'я')
        return cyrillicWidths[code - u'А'];
    switch (code) {
    case u'Ё':
        return cyrillicWidths[u'Е' - u'А'];
    case u'ё':
        return cyrillicWidths[u'е' - u'А'];
    case u'№':
        return 2.05;
    case u'—':
        return 1.8;
    default:
        return 1.35;
    }
}

} // namespace

double textWidth(QStringView text)
{
    double width = 0;
    for (const QChar letter : text)
        width += letterWidth(letter);
    return width;
}

int wrappedLines(QStringView text, double lineWidth)
{
    int lines = 1;
    double line = 0, word = 0;
    for (const QChar letter : text) {
        const double width = letterWidth(letter);
        if (letter == u'\n') {
            ++lines;
            line = word = 0;
        } else if (letter == u' ') {
            line += width;
            word = 0;
        } else {
            if (line + width > lineWidth) {
                // The word moves down whole, unless it has the line to itself.
                ++lines;
                line = word = word < line ? word : 0;
            }
            line += width;
            word += width;
        }
    }
    return lines;
}

} // namespace selvinor
