// The rules of the counterparty table: its lists, new live records, duplicates and history snapshots.
#pragma once

#include "data/database.h"

namespace selvinor {

enum class Kind { Legal = 1, Person = 2, Entrepreneur = 3 };

// Nothing for a code that names no kind.
std::optional<Kind> kindOf(const QString& nsdel);
QString codeOf(Kind kind);

enum class CounterpartyOrder { ByName = 1, ByNumberAndDate = 2 };

Query inOrder(const Query& counterparties, CounterpartyOrder order);

// These lists are in order 1.
Query liveCounterparties();
Query liveCounterpartiesOfKind(const QString& code);
// An empty text occurs in no name.
Query liveCounterpartiesContaining(const QString& text);

// In order 2.
Query snapshotsOf(qint64 npor);
Query allSnapshots();

// The live record, then the snapshots from the oldest.
Query allRecordsOf(qint64 npor);

// Draws the next number and appends a nameless legal entity with it.
Record appendCounterparty(Database& database, const GlobalState& state);

// Whether a live record without the mark kl has this name and this kind name, case and outer blanks aside.
bool hasDuplicate(Database& database, const QString& namek, const QString& sdel);

// The fields that every kind's snapshot copies, followed by `more`.
Fields snapshotFields(const Fields& more);

Record appendSnapshot(const Record& live, const Fields& copiedFields, const GlobalState& state);

} // namespace selvinor
