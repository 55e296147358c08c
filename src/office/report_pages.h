// A report broken into A4 pages. It keeps only where each page begins and ends, and paints a page on demand.
#pragma once

#include "core/progress.h"
#include "office/report.h"
#include "office/report_font.h"

class QPainter;

namespace selvinor {

class ReportPages
{
public:
    explicit ReportPages(Report report, const Progress& progress = noProgress);

    const Report& report() const { return m_report; }
    int count() const { return static_cast<int>(m_pages.size()); }
    QSize sizeInPoints() const;

    // Paints the page, counted from 0, as large as `paper` allows.
    void paint(QPainter& painter, int page, const QRectF& paper) const;

private:
    // Some lines of a row: all of them, unless the row is too high for one page.
    struct RowPiece {
        size_t row;
        int firstLine;
        int lineCount;
    };
    // What one page shows of one table.
    struct TablePiece {
        size_t table;
        int top;
        std::vector<RowPiece> rows;
    };
    using Page = std::vector<TablePiece>;

    struct Cell {
        int left;
        int width;
        Qt::AlignmentFlag alignment;
        QStringList lines;
    };
    using Cells = std::vector<Cell>;

    void breakIntoPages(const Progress& progress);

    const ReportFont& fontOf(const ReportRow& row) const;
    Cells cellsOf(const ReportTable& table, const ReportRow& row) const;
    int lineCountOf(const ReportTable& table, const ReportRow& row) const;
    int rowHeight(int lineCount) const;

    // Each of these returns where it ends. Without a painter it only measures.
    int placeText(QPainter* painter, const QString& text, const ReportFont& font, int top) const;
    int placeTitle(QPainter* painter) const;
    int placeTableHead(QPainter* painter, const ReportTable& table, int top) const;

    int paintRow(QPainter& painter, const ReportTable& table, const ReportRow& row, const RowPiece& piece,
                 int top) const;
    void paintFooter(QPainter& painter, int page) const;

    Report m_report;
    QRect m_body; // the page within its margins, above the footer
    ReportFont m_titleFont{14, QFont::Bold};
    ReportFont m_headingFont{11, QFont::Bold};
    ReportFont m_boldFont{9, QFont::Bold};
    ReportFont m_plainFont{9, QFont::Normal};
    std::vector<Page> m_pages;
};

} // namespace selvinor
