// uotkont11 and uotkont13: a look at the counterparties that an export would write.
#pragma once

#include "data/counterparties.h"
#include "forms/desk.h"

namespace selvinor {

void showSelectedRecords(Desk& desk, Kind kind, const Query& records);

} // namespace selvinor
