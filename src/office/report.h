// What a report says, as a plain value that needs the database no more.
#pragma once

#include <QDate>
#include <QPageLayout>
#include <QStringList>

#include <vector>

namespace selvinor {

struct ReportColumn {
    QString title;
    int share; // its part of the page's width, against the shares of the other columns
    Qt::AlignmentFlag alignment = Qt::AlignLeft;
};

struct ReportRow {
    enum class Style { Plain, Emphasised };

    // In a row with fewer cells than the table has columns, the first cell takes up the spare ones: so a
    // section's name runs across the table, and "Итого" up to its sum.
    QStringList cells;
    Style style = Style::Plain;
};

// Its heading and its column titles are repeated on every page that it reaches.
struct ReportTable {
    QString heading;
    std::vector<ReportColumn> columns;
    std::vector<ReportRow> rows;
};

struct Report {
    QString name; // the report form's short name
    QString title;
    QString subject; // whom or what it is about; stands under the title
    std::vector<ReportTable> tables;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QDate date = QDate::currentDate();
};

} // namespace selvinor
