// What a fresh database holds.
#pragma once

#include "data/database.h"

namespace selvinor {

void fillFreshDatabase(Database& database);

// The values that the record of a one-record table starts with.
FieldValues firstValuesOf(const Table& table);

const std::vector<const Table*>& oneRecordTables();

} // namespace selvinor
