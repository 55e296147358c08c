#include "office/report_pages.h"

#include "core/dates.h"

#include <QPainter>

#include <numeric>

namespace selvinor {
namespace {

constexpr int millimetres(int count)
{
    return count * 720 * unitsPerPoint / 254;
}

// The wide margin is for the binder: on the left of an upright sheet, on top of one that lies.
constexpr QMargins portraitMargins(millimetres(22), millimetres(15), millimetres(12), millimetres(20));
constexpr QMargins landscapeMargins(millimetres(15), millimetres(22), millimetres(15), millimetres(20));
constexpr int gap = millimetres(4);
constexpr int sidePadding = 3 * unitsPerPoint;
constexpr int topPadding = 2 * unitsPerPoint;

ReportRow titleRowOf(const ReportTable& table)
{
    ReportRow titles{.style = ReportRow::Style::Emphasised};
    for (const ReportColumn& column : table.columns)
        titles.cells << column.title;
    return titles;
}

void drawRules(QPainter& painter, const QList<QLine>& rules)
{
    painter.setPen(QPen(Qt::darkGray, unitsPerPoint / 2.0));
    painter.drawLines(rules);
    painter.setPen(Qt::black);
}

void drawLine(QPainter& painter, const QString& text, const ReportFont& font, const QRect& place,
              Qt::AlignmentFlag alignment)
{
    painter.setFont(font.font());
    // At a point: given a rectangle, Qt would lay the line out all over again.
    const qreal slack = alignment == Qt::AlignLeft ? 0 : place.width() - font.width(text);
    painter.drawText(QPointF(place.left() + (alignment == Qt::AlignRight ? slack : slack / 2),
                             place.top() + font.ascent()),
                     text);
}

} // namespace

ReportPages::ReportPages(Report report, const Progress& progress)
    : m_report(std::move(report)),
      m_body(QRect(QPoint(), sizeInPoints() * unitsPerPoint) -
             (m_report.orientation == QPageLayout::Portrait ? portraitMargins : landscapeMargins))
{
    breakIntoPages(progress);
}

QSize ReportPages::sizeInPoints() const
{
    const QSize upright = QPageSize::sizePoints(QPageSize::A4);
    return m_report.orientation == QPageLayout::Portrait ? upright : upright.transposed();
}

void ReportPages::breakIntoPages(const Progress& progress)
{
    qint64 done = 0;
    qint64 total = 0;
    for (const ReportTable& table : m_report.tables)
        total += std::ssize(table.rows);

    m_pages.emplace_back();
    int y = placeTitle(nullptr);
    const auto linesThatFit = [&](int top) {
        return (m_body.bottom() - top - rowHeight(0)) / m_plainFont.lineHeight();
    };

    for (size_t index = 0; index < m_report.tables.size(); ++index) {
        const ReportTable& table = m_report.tables[index];
        const int headHeight = placeTableHead(nullptr, table, 0);
        const auto beginPiece = [&](bool onNewPage) {
            if (onNewPage) {
                m_pages.emplace_back();
                y = m_body.top();
            }
            m_pages.back().push_back({index, y});
            y += headHeight;
        };

        // A head, or the name of a section, is not left alone at the foot of a page.
        constexpr int companyLines = 3;
        beginPiece(linesThatFit(y + headHeight) < 3 * companyLines);
        const int pageLines = linesThatFit(m_body.top() + headHeight);

        for (size_t row = 0; row < table.rows.size(); ++row) {
            progress(done++, total);
            const int lines = lineCountOf(table, table.rows[row]);
            const bool opensSection = table.rows[row].cells.size() == 1 && row + 1 < table.rows.size();
            const int wanted = lines + (opensSection ? companyLines : 0);
            const bool staysWhole = wanted <= pageLines && row > 0;
            if (linesThatFit(y) < (staysWhole ? wanted : 1))
                beginPiece(true);
            for (int first = 0; first < lines;) {
                if (first > 0)
                    beginPiece(true);
                const int count = std::clamp(linesThatFit(y), 1, lines - first);
                m_pages.back().back().rows.push_back({row, first, count});
                y += rowHeight(count);
                first += count;
            }
        }
        y += gap;
    }
}

const ReportFont& ReportPages::fontOf(const ReportRow& row) const
{
    return row.style == ReportRow::Style::Plain ? m_plainFont : m_boldFont;
}

ReportPages::Cells ReportPages::cellsOf(const ReportTable& table, const ReportRow& row) const
{
    const auto edge = [&](qsizetype column) {
        const auto add = [](int sum, const ReportColumn& each) { return sum + each.share; };
        const auto first = table.columns.begin();
        return m_body.left() + m_body.width() * std::accumulate(first, first + column, 0, add) /
                                   std::accumulate(first, table.columns.end(), 0, add);
    };

    Cells cells;
    cells.reserve(table.columns.size());
    qsizetype column = std::ssize(table.columns) - row.cells.size();
    int left = m_body.left();
    for (const QString& text : row.cells) {
        const bool spans = cells.empty() && column > 0;
        const auto alignment =
            spans ? Qt::AlignLeft : table.columns.at(static_cast<size_t>(column)).alignment;
        const int width = edge(++column) - left;
        cells.push_back({left, width, alignment, fontOf(row).wrap(text, width - 2 * sidePadding)});
        left += width;
    }
    return cells;
}

int ReportPages::lineCountOf(const ReportTable& table, const ReportRow& row) const
{
    qsizetype count = 1;
    for (const Cell& cell : cellsOf(table, row))
        count = std::max(count, cell.lines.size());
    return static_cast<int>(count);
}

int ReportPages::rowHeight(int lineCount) const
{
    return lineCount * m_plainFont.lineHeight() + 2 * topPadding;
}

int ReportPages::placeText(QPainter* painter, const QString& text, const ReportFont& font, int top) const
{
    if (text.isEmpty())
        return top;
    for (const QString& line : font.wrap(text, m_body.width())) {
        if (painter)
            drawLine(*painter, line, font, m_body.translated(0, top - m_body.top()), Qt::AlignLeft);
        top += font.lineHeight();
    }
    return top + topPadding;
}

int ReportPages::placeTitle(QPainter* painter) const
{
    int y = placeText(painter, m_report.title, m_titleFont, m_body.top());
    y = placeText(painter, m_report.subject, m_headingFont, y);
    return placeText(painter, "Дата печати: " + dateText(m_report.date), m_plainFont, y) + gap;
}

int ReportPages::placeTableHead(QPainter* painter, const ReportTable& table, int top) const
{
    const int y = placeText(painter, table.heading, m_headingFont, top);
    const ReportRow titles = titleRowOf(table);
    const int lines = lineCountOf(table, titles);
    if (painter) {
        painter->fillRect(m_body.left(), y, m_body.width(), rowHeight(lines), QColor(228, 228, 228));
        drawRules(*painter, {QLine(m_body.left(), y, m_body.left() + m_body.width(), y)});
        paintRow(*painter, table, titles, {0, 0, lines}, y);
    }
    return y + rowHeight(lines);
}

int ReportPages::paintRow(QPainter& painter, const ReportTable& table, const ReportRow& row,
                          const RowPiece& piece, int top) const
{
    const ReportFont& font = fontOf(row);
    const int bottom = top + rowHeight(piece.lineCount);
    QList<QLine> rules;
    int right = m_body.left();
    for (const Cell& cell : cellsOf(table, row)) {
        right = cell.left + cell.width;
        rules << QLine(right, top, right, bottom);
        QRect place(cell.left + sidePadding, top + topPadding, cell.width - 2 * sidePadding,
                    font.lineHeight());
        for (const QString& line : cell.lines.mid(piece.firstLine, piece.lineCount)) {
            drawLine(painter, line, font, place, cell.alignment);
            place.translate(0, font.lineHeight());
        }
    }
    // The upper rule is the lower one of the row above.
    rules << QLine(m_body.left(), top, m_body.left(), bottom) << QLine(m_body.left(), bottom, right, bottom);
    drawRules(painter, rules);
    return bottom;
}

void ReportPages::paintFooter(QPainter& painter, int page) const
{
    const QRect place = m_body.translated(0, m_body.height() + gap);
    drawLine(painter, m_report.title + ", " + dateText(m_report.date), m_plainFont, place, Qt::AlignLeft);
    drawLine(painter, QString("стр. %1 из %2").arg(page + 1).arg(count()), m_plainFont, place,
             Qt::AlignRight);
}

void ReportPages::paint(QPainter& painter, int page, const QRectF& paper) const
{
    const QSizeF size = sizeInPoints() * unitsPerPoint;
    const qreal scale = std::min(paper.width() / size.width(), paper.height() / size.height());
    painter.save();
    painter.translate(paper.topLeft());
    painter.scale(scale, scale);
    painter.setPen(Qt::black);

    if (page == 0)
        placeTitle(&painter);
    for (const TablePiece& piece : m_pages.at(static_cast<size_t>(page))) {
        const ReportTable& table = m_report.tables[piece.table];
        int y = placeTableHead(&painter, table, piece.top);
        for (const RowPiece& row : piece.rows)
            y = paintRow(painter, table, table.rows[row.row], row, y);
    }
    paintFooter(painter, page);
    painter.restore();
}

} // namespace selvinor
