// Putting a report's pages on paper, or into the file that the print dialog has chosen.
#pragma once

#include "office/report_pages.h"

class QPrinter;

namespace selvinor {

// Proposes the paper that the report was laid out for.
void prepareFor(const ReportPages& pages, QPrinter& printer);

// Follows the printer's page range, page order and number of copies.
void printPages(const ReportPages& pages, QPrinter& printer, const Progress& progress = noProgress);

} // namespace selvinor
