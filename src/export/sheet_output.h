// Brings a journal sheet before the user as a new, unsaved document in Calc or Excel, or as a kept one where
// the system's program for the type can only open a file under its own name.
#pragma once

#include "export/journal_sheet.h"
#include "forms/desk.h"

namespace selvinor {

void openJournalSheet(Desk& desk, const JournalSheet& sheet);

} // namespace selvinor
