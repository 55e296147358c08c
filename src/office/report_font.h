// A typeface of the reports, and how text in it breaks into lines.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringList>

#include <vector>

namespace selvinor {

// Reports are measured in quarter points and scaled to the device, so that the preview and every printer
// break lines and pages alike.
inline constexpr int unitsPerPoint = 4;

class ReportFont
{
public:
    ReportFont(int points, QFont::Weight weight);

    const QFont& font() const { return m_font; }
    int lineHeight() const { return m_font.pixelSize() * 5 / 4; }
    qreal ascent() const { return m_metrics.ascent(); }
    qreal width(const QString& line) const { return m_metrics.horizontalAdvance(line); }

    // At least one line. A word that is wider than `width` is broken, never cut.
    QStringList wrap(const QString& text, int width) const;

private:
    bool plainlyFits(const QString& text, int width) const;
    QStringList shapedLines(const QString& text, int width) const;

    QFont m_font;
    QFontMetricsF m_metrics;
    mutable std::vector<qreal> m_advances; // by character code; 0 until it is first asked for
    // A column repeats its texts, and each is broken once to count the pages and again to be painted.
    mutable QHash<std::pair<QString, int>, QStringList> m_wrapped;
};

} // namespace selvinor
