// Containers other than the live one: the copy that a backup makes, and the source that a restore reads.
#pragma once

#include "core/progress.h"
#include "data/sqlite.h"

namespace selvinor {

// Writes the container as it is at one moment into a new file. Other workstations can read meanwhile; one
// that writes waits until the pages are copied.
void copyContainer(Connection& live, const QString& path, const Progress& progress);

// Opens a container for reading only, at one moment, and with no trust in what it holds.
std::unique_ptr<Connection> openStrangeContainer(const QString& path);

} // namespace selvinor
