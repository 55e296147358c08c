/*
 * Turns export criteria into SQL conditions and gathers the numbers of the matching records in a
 * temporary table. Steps only ever add numbers until replace() or repeat() empties the table, so
 * several steps together form a union. Both count() and records() read live counterparties through
 * that table, so a chosen record that is deleted later drops out although its number stays.
 */
#include "data/export_selection.h"

#include <sqlite3.h>

namespace selvinor {
namespace {

// The plus makes SQLite walk the journal's narrow index instead of fetching each wide row by its number.
const char* const selected = "+recno IN vibex";

QStringView textOf(sqlite3_value* value)
{
    // Asking for the text first makes SQLite convert the value to UTF-16, so the byte count below
    // belongs to that form. NULL gives an empty view. The view borrows SQLite's memory and must
    // not outlive the call.
    const auto* letters = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return {letters, sqlite3_value_bytes16(value) / 2};
}

// holds(field, text): SQLite's own LIKE knows the case of Latin letters only.
void holds(sqlite3_context* context, int, sqlite3_value** arguments)
{
    const QStringView text = textOf(arguments[1]);
    // Every string contains the empty one, so without the first test a blank search would choose
    // everything.
    sqlite3_result_int(context, !text.isEmpty() && textOf(arguments[0]).contains(text, Qt::CaseInsensitive));
}

Query matching(Kind kind, const Criteria& criteria)
{
    Query query = liveCounterpartiesOfKind(codeOf(kind));
    // A missing date counts as '', which sorts before every day: a period from no date to
    // 2024-01-31 takes in the undated records too.
    if (const auto& period = criteria.entered)
        query = query.whereSql("ifnull(datt, '') BETWEEN ifnull(?, '') AND ifnull(?, '')",
                               {period->from, period->to});
    if (const auto& search = criteria.search) {
        QStringList tests;
        for (const Field* field : search->fields)
            tests << "holds(" + quoted(field->name) + ", ?)";
        // Each field has its own placeholder, so the text is bound once per field: two fields give
        // two tests and two equal arguments.
        query = query.whereSql(tests.join(" OR "), QVariantList(tests.size(), search->text.trimmed()));
    }
    return query;
}

} // namespace

ExportSelection::ExportSelection(Database& database, Kind kind)
    : m_connection(database.connection()), m_kind(kind)
{
    sqlite3_create_function(m_connection.handle(), "holds", 2, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                            holds, nullptr, nullptr);
    m_connection.execute("CREATE TEMP TABLE IF NOT EXISTS vibex (recno INTEGER PRIMARY KEY)");
    m_connection.execute("CREATE TEMP VIEW IF NOT EXISTS sotkold3 AS SELECT *" +
                         liveCounterparties().whereSql(selected).source());
    // Empty criteria add no condition beyond the kind, and the clearing also removes rows that an
    // existing table still held.
    replace({});
}

ExportSelection::~ExportSelection()
{
    err([this] {
        m_connection.execute("DROP VIEW sotkold3");
        m_connection.execute("DROP TABLE vibex");
    });
}

void ExportSelection::replace(const Criteria& criteria)
{
    selectAnew(std::span(&criteria, 1));
    // Stored only after the selection succeeded, so if that throws, repeat() still has the former
    // steps.
    m_steps = {criteria};
}

void ExportSelection::add(const Criteria& criteria)
{
    insert(criteria);
    m_steps.push_back(criteria);
}

void ExportSelection::repeat()
{
    selectAnew(m_steps);
}

void ExportSelection::selectAnew(std::span<const Criteria> steps)
{
    // Of the container this only reads.
    Transaction selecting(m_connection, Transaction::Intent::Read);
    m_connection.execute("DELETE FROM vibex");
    for (const Criteria& step : steps)
        insert(step);
    selecting.commit();
}

void ExportSelection::insert(const Criteria& criteria)
{
    const Query query = matching(m_kind, criteria);
    // A record that fits several steps is kept once: 3 and 5, then 5 and 8, leave 3, 5 and 8.
    m_connection.execute("INSERT OR IGNORE INTO vibex SELECT recno" + query.source(), query.arguments());
}

qint64 ExportSelection::count() const
{
    return m_connection.number("SELECT count(*) FROM sotkold3");
}

Query ExportSelection::records() const
{
    return liveCounterparties().whereSql(selected);
}

} // namespace selvinor
