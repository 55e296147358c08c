// Making a backup, which needs no window.
#pragma once

#include "core/progress.h"
#include "data/database.h"

namespace selvinor {

// Writes the container, the listed tables and the documents into kbackup in the chosen folder. The previous
// backup there is given up only when the new one is complete. The folder as the user typed it is remembered
// in arput once the copy has shown the container whole: until then nothing is written into the live file.
void backUp(Database& database, const QString& dataFolder, const QString& chosenFolder,
            const Progress& progress = noProgress, const std::optional<QString>& typed = std::nullopt);

} // namespace selvinor
