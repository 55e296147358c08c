// The dialog that asks where to write a backup, or what to restore from.
#pragma once

#include "backup/errand.h"

namespace selvinor {

// The folder's full path, or nothing if the dialog was closed. What is typed is remembered either way.
std::optional<QString> askForFolder(Desk& desk, const Errand& errand);

} // namespace selvinor
