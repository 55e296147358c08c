#include "office/text_extent.h"

namespace selvinor {
namespace {

double letterWidth(QChar letter)
{
    if (letter < u'0')
        return 0.6;
    if (letter <= u'9')
        return 1;
    return letter >= u'а' || (letter >= u'a' && letter <= u'z') ? 1.05 : 1.35;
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
