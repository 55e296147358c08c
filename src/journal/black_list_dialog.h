// Putting a counterparty on the black list, with a reason, and taking it off.
#pragma once

#include "forms/desk.h"

namespace selvinor {

void showBlackListDialog(Desk& desk, const Record& counterparty);

} // namespace selvinor
