// A register as years of work would leave it, the same in every run.
#pragma once

#include "data/database.h"

namespace selvinor {

// Half of the counterparties are legal entities and a tenth entrepreneurs. Each has three snapshots, and
// every tenth, a legal entity, has five contracts and two employees.
void fillSampleRegister(Database& database, int counterparties);

} // namespace selvinor
