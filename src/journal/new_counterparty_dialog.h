// The dialog that names a counterparty just added, with the book of kinds and the duplicate warning.
#pragma once

#include "forms/desk.h"

namespace selvinor {

// Writes the name and the kind straight into the record. False if the user did not accept; whatever goes
// wrong counts as that, so that the caller always gets to remove the record.
bool askNameAndKind(Desk& desk, const Record& added);

} // namespace selvinor
