// The dialog that names a counterparty just added, with the book of kinds and the duplicate warning.
#pragma once

#include "forms/desk.h"

namespace selvinor {

// Writes the name and the kind straight into the record, and at the user's "Ввод" marks it as confirmed and
// opened in an edit card, in one write. The record as confirmed; none if the user did not accept, and
// whatever goes wrong counts as that, so that the caller always gets to remove the record.
std::optional<Row> askNameAndKind(Desk& desk, const Record& added);

} // namespace selvinor
