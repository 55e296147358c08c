/*
 * Translates between a table's columns as the program knows them and their definitions in SQLite.
 * provideColumns writes a type word into each definition, and storedColumns reads it back, so that
 * a carried table's types survive without a schema. Names that clash with the program's own
 * columns are marked with '#' on the way in and unmarked on the way out.
 */
#include "data/transfer/stored_columns.h"

#include "data/container.h"
#include "data/transfer/listed_tables.h"

namespace selvinor {
namespace {

// One row of the table below, which is searched by type, by field or by word. FieldType::Text
// stands in two rows, and a search by field takes the first, so PLAIN must stay ahead of DECIMAL
// or declared texts would turn into decimals. A new ValueType needs a row, as definitionOf relies
// on finding one.
struct StoredType {
    ValueType type;
    FieldType field;
    const char* word; // goes before the SQL type of a carried column, so that its own type is not forgotten
};

// A decimal is kept as text: no binary number would hold every one exactly.
constexpr StoredType storedTypes[] = {
    {ValueType::Text, FieldType::Text, "PLAIN"},        {ValueType::Memo, FieldType::Memo, "MEMO"},
    {ValueType::Integer, FieldType::Number, "WHOLE"},   {ValueType::Decimal, FieldType::Text, "DECIMAL"},
    {ValueType::Money, FieldType::Money, "MONEY"},      {ValueType::Date, FieldType::Date, "DATE"},
    {ValueType::DateTime, FieldType::DateTime, "TIME"}, {ValueType::Logical, FieldType::Logical, "LOGICAL"},
    {ValueType::Object, FieldType::General, "OBJECT"}};

bool isOurOwn(const QString& name)
{
    return name == "recno" || name == "deleted" || name == "sortkey";
}

// Only the first word counts. A definition that starts with none of the known words is read as
// text.
ValueType typeOfDefinition(const QString& definition)
{
    for (const StoredType& stored : storedTypes) {
        if (definition.section(' ', 0, 0) == stored.word)
            return stored.type;
    }
    return ValueType::Text;
}

QString definitionOf(const TableColumn& column)
{
    const StoredType& stored = *std::ranges::find(storedTypes, column.type, &StoredType::type);
    return sqlName(column) + ' ' + stored.word + ' ' + columnDefinition(stored.field);
}

// A view or a virtual table in a strange container would run that container's SQL.
bool isPlainTable(Connection& connection, const QString& table)
{
    Statement list(connection, "PRAGMA main.table_list(" + quoted(table) + ')');
    return list.step() && list.text(2) == "table";
}

} // namespace

TableColumns declaredColumns(const QString& table)
{
    TableColumns columns;
    if (const Table* declared = declaredTable(table)) {
        for (const Field* field : declared->fields)
            columns.push_back(
                {field->name, std::ranges::find(storedTypes, field->type, &StoredType::field)->type});
    }
    return columns;
}

// Gives an empty list for a table that is absent, not plain, or without recno and deleted. The
// program's own columns are left out, and a declared column takes its type from the schema,
// whatever its definition says.
TableColumns storedColumns(Connection& connection, const QString& table)
{
    if (!isPlainTable(connection, table))
        return {};
    const TableColumns declared = declaredColumns(table);
    TableColumns columns;
    QStringList own;
    // Computed columns are not in this list, and so are never read.
    for (Statement info(connection, "PRAGMA main.table_info(" + quoted(table) + ')'); info.step();) {
        QString name = info.text(1).toLower();
        if (isOurOwn(name))
            own << name;
        else if (const TableColumn* column = findColumn(declared, name))
            columns.push_back(*column);
        else
            columns.push_back({name.endsWith('#') ? name.chopped(1) : name, typeOfDefinition(info.text(2))});
    }
    return own.contains("recno") && own.contains("deleted") ? columns : TableColumns();
}

// Points into the given list, so it holds only while that list is unchanged; feedsFor works out
// the column's index from it.
const TableColumn* findColumn(const TableColumns& columns, const QString& name)
{
    const auto found = std::ranges::find(columns, name, &TableColumn::name);
    return found == columns.end() ? nullptr : &*found;
}

// Names that already end in '#' get one more, so that storedColumns can drop exactly one: "recno"
// is stored as "recno#", and "a#" as "a##".
QString sqlName(const TableColumn& column)
{
    return quoted(isOurOwn(column.name) || column.name.endsWith('#') ? column.name + '#' : column.name);
}

// Only adds: columns already present keep their definition, even if the wanted type differs.
void provideColumns(Connection& connection, const QString& table, const TableColumns& columns)
{
    const TableColumns present = storedColumns(connection, table);
    QStringList missing;
    for (const TableColumn& column : columns) {
        if (!findColumn(present, column.name))
            missing << definitionOf(column);
    }
    if (present.empty()) {
        connection.execute("CREATE TABLE " + quoted(table) + " (" + (recordColumns() + missing).join(", ") +
                           ')');
        return;
    }
    // SQLite adds one column per ALTER TABLE.
    for (const QString& definition : missing)
        connection.execute("ALTER TABLE " + quoted(table) + " ADD COLUMN " + definition);
}

// SQLite forgets this number when the table is dropped, so remake reads it first and puts it back,
// lest old record numbers be given out again.
qint64 lastRecordNumber(Connection& connection, const QString& table)
{
    return connection.number("SELECT seq FROM sqlite_sequence WHERE name = ?", {table});
}

} // namespace selvinor
