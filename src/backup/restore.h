// Restoring from a backup or from another data folder, which needs no window.
#pragma once

#include "backup/restore_notes.h"
#include "core/progress.h"
#include "data/database.h"

namespace selvinor {

// Replaces the listed tables and the documents by those that the source has, all or nothing. Other
// workstations are kept out of the database meanwhile.
RestoreNotes restore(Database& database, const QString& dataFolder, const QString& sourceFolder,
                     const Progress& progress = noProgress);

} // namespace selvinor
