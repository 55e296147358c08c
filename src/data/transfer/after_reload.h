// What a restore does to the tables once they are reloaded. Both belong inside its transaction.
#pragma once

#include "data/database.h"

namespace selvinor {

// Gives each one-record table its record, and raises the counters to the highest numbers in use.
void completeReloadedTables(Database& database);

// Appends to prdofis the rows of preddog that it does not hold yet, numbering them on from lnn27.
void migratePreddog(Database& database);

} // namespace selvinor
