// What a restore does to the tables once they are reloaded. All belong inside its transaction.
#pragma once

#include "data/transfer/reload.h"

namespace selvinor {

// Once the counterparties are reloaded, empties each table of their items that was not: its rows belonged to
// the replaced counterparties, and would pass to whoever holds their numbers now. Before the counters are
// raised, which these rows would otherwise keep in use. Tells each table that held rows, even deleted ones.
std::vector<EmptiedTable> emptyItemsOfReplacedCounterparties(Database& database, const QStringList& reloaded);

// Gives new numbers to the items of the reloaded tables that repeat an earlier item's number within its
// owner.
std::vector<RenumberedItems> renumberRepeatedItems(Database& database, const QStringList& reloaded);

// Gives each one-record table its record, and raises the counters to the highest numbers in use.
void completeReloadedTables(Database& database);

// Appends to prdofis the rows of preddog that it does not hold yet, numbering them on from lnn27.
void migratePreddog(Database& database);

} // namespace selvinor
