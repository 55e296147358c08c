// Which tables a backup writes as table files, and which a restore reloads.
#pragma once

#include "data/table.h"

#include <optional>

namespace selvinor {

inline constexpr auto registerFolder = "kbase";

const QStringList& backedUpTables();
const QStringList& restoredTables();

// Whether the table's file lies in the register folder rather than beside the container.
bool liesInRegisterFolder(const QString& table);

// A carried table is read by no screen of the menu. It has the fields that its last source gave it, besides
// those that the schema may declare for it, and may be missing from a container altogether.
bool isCarried(const QString& table);

// Where the rows of other tables name the counterparty that they belong to, by its number.
struct CounterpartyLink {
    const Table* table;
    const Field* field;
};
const std::vector<CounterpartyLink>& counterpartyLinks();

// A field without which a source's rows cannot be taken for the table's: every earlier version's table has
// it.
struct IdentifyingField {
    const Field* field;
    enum class Role { Names, TiesToCounterparty } role;
};

// None for a table whose rows have no such field.
std::optional<IdentifyingField> identifyingField(const Table& table);

// Null if the schema has no such table.
const Table* declaredTable(const QString& name);

} // namespace selvinor
