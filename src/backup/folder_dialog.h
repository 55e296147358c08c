// The dialog that asks where to write a backup, or what to restore from.
#pragma once

#include "backup/errand.h"

namespace selvinor {

// Nothing if the dialog was closed; what was typed is remembered then. Otherwise the errand remembers it,
// once it may write.
std::optional<FolderChoice> askForFolder(Desk& desk, const Errand& errand);

} // namespace selvinor
