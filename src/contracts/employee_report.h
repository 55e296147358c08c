// What the employee list's "Печать" puts out.
#pragma once

#include "data/owner.h"
#include "office/report.h"

namespace selvinor {

// The employees of the counterparty, with the name `nk`.
Report sotr(const Owner& owner, const QString& nk);

} // namespace selvinor
