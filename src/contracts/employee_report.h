// What the employee list's "Печать" puts out.
#pragma once

#include "data/database.h"
#include "office/report.h"

namespace selvinor {

// The employees of the counterparty with the number `kid` and the name `nk`.
Report sotr(Database& database, qint64 kid, const QString& nk);

} // namespace selvinor
