#include "office/report_font.h"

#include "office/printable_text.h"

#include <QTextLayout>

namespace selvinor {
namespace {

constexpr char16_t endOfCyrillic = 0x500;

QFont scalableFont(int points, QFont::Weight weight)
{
    QFont font(QStringList{"Liberation Sans", "Arial"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(points * unitsPerPoint);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
}

} // namespace

ReportFont::ReportFont(int points, QFont::Weight weight)
    : m_font(scalableFont(points, weight)), m_metrics(m_font), m_advances(endOfCyrillic)
{
}

QStringList ReportFont::wrap(const QString& text, int width) const
{
    if (plainlyFits(text, width))
        return {text};
    QStringList& lines = m_wrapped[{text, width}];
    if (lines.isEmpty())
        lines = shapedLines(text, width);
    return lines;
}

QStringList ReportFont::shapedLines(const QString& text, int width) const
{
    const QString whole = printable(text).trimmed().replace('\n', QChar::LineSeparator);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QTextLayout layout(whole, m_font);
    layout.setTextOption(option);

    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines << whole.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Most cells are one short line of Latin or Cyrillic letters. Adding up their widths is many times faster
// than shaping them, and it is what a long journal spends its time on.
bool ReportFont::plainlyFits(const QString& text, int width) const
{
    qreal sum = 0;
    for (const QChar letter : text) {
        if (letter.unicode() >= endOfCyrillic || !letter.isPrint())
            return false;
        qreal& advance = m_advances[letter.unicode()];
        if (advance == 0)
            advance = m_metrics.horizontalAdvance(letter);
        sum += advance;
    }
    return sum <= width;
}

} // namespace selvinor
