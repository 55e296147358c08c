// All that differs between the exports of the three kinds of counterparty.
#pragma once

#include "data/counterparties.h"

namespace selvinor {

struct ExportColumn {
    int number;      // of its tick in nastot12, which the kinds share
    QString caption; // of its check box
    Fields fields;   // their texts, joined by a blank, make the value
    QString calcHeader = caption;
    QString excelHeader = caption;

    QString text(const Row& row) const;
};

struct SearchItem {
    QString caption;
    Fields fields;
};

struct ExportKind {
    Kind kind;
    QString name;
    QString calcTitle;
    int calcBlockWidth;                // so many columns take the table's font and alignment in Calc
    std::vector<ExportColumn> columns; // in the order in which a sheet gets them
    std::vector<SearchItem> searchItems;
};

const std::vector<ExportKind>& exportKinds();
const ExportKind& exportKind(Kind kind);

} // namespace selvinor
