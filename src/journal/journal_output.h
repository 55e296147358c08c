// What "Печать Журнала" puts out.
#pragma once

#include "core/progress.h"
#include "data/database.h"
#include "office/report.h"
#include "office/text_document.h"

namespace selvinor {

// The report of the records that the journal shows, in their order.
Report jourka(Database& database, std::span<const RecNo> shown, JournalMode mode, const Progress& progress);

// Every live counterparty, whatever the journal shows.
TextDocument journalDocument(Database& database, Office office, const Progress& progress);

} // namespace selvinor
