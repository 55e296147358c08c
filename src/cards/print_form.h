// How the card of one kind of counterparty is printed, as data.
#pragma once

#include "data/table.h"

namespace selvinor {

// Where an empty paragraph follows a line of the document.
enum class GapAfter { Nowhere, InWord, InBoth };

// Its caption is the document's own, and often not that of the card's box.
struct DocumentLine {
    const char* caption;
    const Field* field = nullptr; // none for the name of a section
    GapAfter gap = GapAfter::Nowhere;
};

using DocumentLines = QList<DocumentLine>;

struct PrintForm {
    QString command; // the button's caption
    QString reportName;
    QString heading;
    DocumentLines lines;
};

} // namespace selvinor
