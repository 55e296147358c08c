// The lists of the bank book, by name, and its new rows.
#pragma once

#include "data/database.h"

namespace selvinor {

Query allBanks();

// The banks whose name begins with the text, or is itself the text's beginning; never a nameless one.
Query banksBeginningWith(const QString& text);

// A blank row with the next bank code.
Record appendBank(Database& database);

} // namespace selvinor
