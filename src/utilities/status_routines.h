// The utilities that have no window of their own and speak through the status window.
#pragma once

#include "data/odbc_source.h"
#include "forms/desk.h"

namespace selvinor {

// Rebuilds the indexes of poruch.
void reind(Desk& desk);

// The rows of the ODBC source; after a failure, a message and nothing.
std::optional<Results> sqlprog(Desk& desk);

// "No records in the period" and "no scanner".
void err1(Desk& desk);
void err18(Desk& desk);

} // namespace selvinor
