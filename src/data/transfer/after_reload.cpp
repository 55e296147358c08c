#include "data/transfer/after_reload.h"

#include "data/first_content.h"
#include "data/transfer/listed_tables.h"
#include "data/transfer/stored_columns.h"

namespace selvinor {
namespace {

// Each row of preddog beside the number under which prdofis holds it, if it does. Rows are known by their
// content, and equal rows by their turn among their like: the second of two is held only if two are.
constexpr auto pairsWithCarriedRows = R"(
    WITH offered AS (SELECT recno, ifnull(%1, '') AS number, ifnull(%2, '') AS picture FROM preddog),
    here AS (SELECT *, number || ' ' || hex(picture) AS likeness,
                    row_number() OVER (PARTITION BY number, picture ORDER BY recno) AS turn FROM offered),
    there AS MATERIALIZED (SELECT dopn, nnreg || ' ' || hex(foto1) AS likeness,
                    row_number() OVER (PARTITION BY nnreg, foto1 ORDER BY recno) AS turn FROM prdofis),
    pairs AS (SELECT recno, number, picture, CAST(dopn AS INTEGER) AS carriedAs
              FROM here LEFT JOIN there USING (likeness, turn))
)";

qint64 highest(Database& database, const Table& table, const Field& field)
{
    // A code too long to be a number was never drawn from a counter.
    return database.connection().number(
        QString("SELECT max(CAST(%1 AS INTEGER)) FROM %2 WHERE length(%1) <= 18")
            .arg(quoted(field.name), quoted(table.name)));
}

void raise(Database& database, const CounterTable& counter, qint64 inUse)
{
    const Record state = database.first(counter);
    if (state[counter.pn] < inUse)
        state.write({{counter.pn, inUse}, {counter.pn1, 1}});
}

// The documents and employees of a deleted counterparty stay, and must not pass to a new one.
qint64 highestCounterpartyNumber(Database& database)
{
    qint64 number = highest(database, prdspka, prdspka.npor);
    for (const CounterpartyLink& link : counterpartyLinks())
        number = std::max(number, highest(database, *link.table, *link.field));
    return number;
}

// Each item that repeats the number of an earlier item of its owner, in record order, takes the next number
// after the owner's largest. %1 is the table, %2 the owner's number, %3 the item's.
constexpr auto renumberingRepeated = R"(
    WITH ranked AS (SELECT recno, %2 AS owner, row_number() OVER (PARTITION BY %2, %3 ORDER BY recno) AS turn
                    FROM %1 WHERE deleted = 0),
    repeated AS (SELECT recno, owner, row_number() OVER (PARTITION BY owner ORDER BY recno) AS nth
                 FROM ranked WHERE turn > 1),
    highest AS (SELECT %2 AS owner, ifnull(max(%3), 0) AS top FROM %1 WHERE deleted = 0 GROUP BY %2)
    UPDATE %1 SET %3 = (SELECT top + nth FROM repeated JOIN highest USING (owner) WHERE repeated.recno = %1.recno)
    WHERE recno IN (SELECT recno FROM repeated)
)";

// Of the tables of counterparties' items, those whose items may have a file; null for the employees.
const DocumentTable* withFiles(const Table& table)
{
    const DocumentTable* const tables[] = {&dogo, &ustav, &uchdog, &licens, &balans, &for2, &proch};
    const auto found = std::ranges::find(tables, &table);
    return found == std::end(tables) ? nullptr : *found;
}

// The number of a table's items within their owner.
const NumberField& itemNumberField(const Table& table)
{
    const DocumentTable* documents = withFiles(table);
    return documents ? documents->dopn : sot.nnn;
}

} // namespace

std::vector<EmptiedTable> emptyItemsOfReplacedCounterparties(Database& database, const QStringList& reloaded)
{
    std::vector<EmptiedTable> emptied;
    if (!reloaded.contains(prdspka.name))
        return emptied;
    Connection& connection = database.connection();
    for (const CounterpartyLink& link : counterpartyLinks()) {
        const QString table = link.table->name;
        if (reloaded.contains(table) || connection.number("SELECT count(*) FROM " + quoted(table)) == 0)
            continue;
        EmptiedTable gone{table, database.count(*link.table), {}};
        if (const DocumentTable* documents = withFiles(*link.table)) {
            Statement names(connection, QString("SELECT DISTINCT %1 FROM %2 WHERE ifnull(%1, '') <> ''")
                                            .arg(quoted(documents->pdf.name), quoted(table)));
            while (names.step())
                gone.files << names.text(0);
        }
        emptied.push_back(std::move(gone));
        connection.execute("DELETE FROM " + quoted(table));
    }
    return emptied;
}

std::vector<RenumberedItems> renumberRepeatedItems(Database& database, const QStringList& reloaded)
{
    std::vector<RenumberedItems> renumbered;
    for (const CounterpartyLink& link : counterpartyLinks()) {
        if (!reloaded.contains(link.table->name))
            continue;
        const qint64 items =
            database.connection().execute(QString(renumberingRepeated)
                                              .arg(quoted(link.table->name), quoted(link.field->name),
                                                   quoted(itemNumberField(*link.table).name)));
        if (items > 0)
            renumbered.push_back({link.table->name, items});
    }
    return renumbered;
}

void completeReloadedTables(Database& database)
{
    for (const Table* table : oneRecordTables()) {
        if (database.count(*table) == 0)
            database.append(*table, firstValuesOf(*table));
    }
    raise(database, lastn11, highestCounterpartyNumber(database));
    // A card keeps the code of its bank after the bank has left the book.
    raise(database, lastn13,
          std::max(highest(database, spbank, spbank.nn), highest(database, prdspka, prdspka.nbank)));
}

void migratePreddog(Database& database)
{
    Connection& connection = database.connection();
    const TableColumns source = storedColumns(connection, "preddog");
    if (source.empty() || connection.number("SELECT count(*) FROM preddog") == 0)
        return;
    const TableColumn* nreg = findColumn(source, "nreg");
    const TableColumn* foto1 = findColumn(source, "foto1");
    provideColumns(connection, "prdofis",
                   {{"nnreg", nreg ? nreg->type : ValueType::Integer},
                    {"dopn", ValueType::Integer},
                    {"foto1", foto1 ? foto1->type : ValueType::Text}});
    provideColumns(connection, "lnn27", {{"pn", ValueType::Integer}});
    connection.execute("INSERT INTO lnn27 (pn) SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM lnn27)");

    const QString pairs = QString(pairsWithCarriedRows).arg(nreg ? "nreg" : "0", foto1 ? "foto1" : "''");

    // A reloaded counter knows nothing of the numbers that an earlier migration gave.
    const qint64 last = std::max(connection.number("SELECT pn FROM lnn27 ORDER BY recno"),
                                 connection.number(pairs + "SELECT max(carriedAs) FROM pairs"));
    const qint64 carried =
        connection.execute(pairs + "INSERT INTO prdofis (nnreg, dopn, foto1)"
                                   " SELECT number, ? + row_number() OVER (ORDER BY recno), picture"
                                   " FROM pairs WHERE carriedAs IS NULL ORDER BY recno",
                           {last});
    connection.execute("UPDATE lnn27 SET pn = ? + ? WHERE recno = (SELECT min(recno) FROM lnn27)",
                       {last, carried});
}

} // namespace selvinor
