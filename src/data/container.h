// The file dorve.dbc: making one from the schema, and telling ours from anything else.
#pragma once

#include "data/database.h"

namespace selvinor {

enum class ContainerKind { Ours, Newer, EarlierVersion, Foreign };

// By the file's header alone, without opening it as a database.
ContainerKind containerKind(const QString& path);

// Makes the tables, indexes and views in an empty database and marks it as ours.
void createContainer(Database& database);

// Gives a container of an earlier schema what this one adds. Restores done before leave lastka 0, so no
// screen follows them to a counterparty that it cannot tell from a newcomer.
void upgradeContainer(Database& database);

// Throws unless every table and field of the schema is there.
void checkContainer(Database& database);

// A column's type and empty value, as they follow its name in SQL.
QString columnDefinition(FieldType type);

// The definitions of recno and deleted, with which every table begins.
QStringList recordColumns();

void createIndexes(Database& database, const Table& table);
void dropIndexes(Database& database, const Table& table);

// The first start on a database packs the counterparty table and rebuilds its indexes; later ones do nothing.
void rebuildOnFirstStart(Database& database);

} // namespace selvinor
