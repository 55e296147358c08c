// How a table looks in Calc and in Excel. Rows and columns count from 0, widths are in digits.
#pragma once

#include <QtGlobal>

namespace selvinor {

struct SheetLayout {
    enum class Line { Hair, Thin };
    enum class Alignment { Middle, Top };

    const char* font = nullptr; // the workbook's own if there is none
    double plainSize = 11;
    quint32 titleRow = 0;
    quint16 titleColumn = 0;
    quint16 titleSpan = 1; // a title over several columns is centred in them
    double titleSize = 0;
    quint32 headerRow = 0;
    double headerSize = 0;
    double cellSize = 0;
    Alignment alignment = Alignment::Middle;
    Line line = Line::Thin;
    bool textNumberFormat = false;
    quint16 fixedColumns = 0; // with none, each column is as wide as its texts, up to columnWidth
    double columnWidth = 0;
    bool landscape = false;
    bool selectsLastCell = false;
};

inline constexpr SheetLayout calcLayout{
    .font = "Liberation Sans", // the suite's default, which a file has to name
    .plainSize = 10,
    .titleSpan = 6,
    .titleSize = 11,
    .headerRow = 2,
    .headerSize = 9,
    .cellSize = 9,
    .line = SheetLayout::Line::Hair,
    .columnWidth = 100,
};

inline constexpr SheetLayout excelLayout{
    .titleRow = 1,
    .titleColumn = 1,
    .titleSize = 14,
    .headerRow = 4,
    .headerSize = 9,
    .cellSize = 8,
    .alignment = SheetLayout::Alignment::Top,
    .textNumberFormat = true,
    .fixedColumns = 55,
    .columnWidth = 15,
    .landscape = true,
    .selectsLastCell = true,
};

} // namespace selvinor
