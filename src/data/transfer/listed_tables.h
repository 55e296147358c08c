// Which tables a backup writes as table files, and which a restore reloads.
#pragma once

#include "data/table.h"

namespace selvinor {

inline constexpr auto registerFolder = "kbase";

const QStringList& backedUpTables();
const QStringList& restoredTables();

// Whether the table's file lies in the register folder rather than beside the container.
bool liesInRegisterFolder(const QString& table);

// A carried table is read by no screen of the menu. It has the fields that its last source gave it, besides
// those that the schema may declare for it, and may be missing from a container altogether.
bool isCarried(const QString& table);

// The field by which the table's rows are known, for a table that has one.
const Field* identifyingField(const Table& table);

// Null if the schema has no such table.
const Table* declaredTable(const QString& name);

} // namespace selvinor
