// The books of suppliers and of responsible persons. Each is modal and fills in the record that it is given.
#pragma once

#include "forms/desk.h"

namespace selvinor {

// For a record of dover.
void sppost(Desk& desk, const Record& target);

// For a record of prdls.
void predspol(Desk& desk, const Record& target);

} // namespace selvinor
