// Making a backup, which needs no window.
#pragma once

#include "core/progress.h"
#include "data/database.h"

namespace selvinor {

// Writes the container, the listed tables and the documents into kbackup in the chosen folder. The previous
// backup there is given up only when the new one is complete.
void backUp(Database& database, const QString& dataFolder, const QString& chosenFolder,
            const Progress& progress = noProgress);

} // namespace selvinor
