#include "data/database.h"

#include "core/text.h"
#include "data/owner.h"

namespace selvinor {
namespace {

struct Columns {
    QStringList names;
    QVariantList values;
};

// What to store for the values: no trailing padding, and the sort key beside the field that it follows.
Columns storedForm(const Table& table, const FieldValues& values)
{
    Columns columns;
    for (const auto& [field, value] : values) {
        columns.names << quoted(field->name);
        columns.values << (field->type == FieldType::Text ? withoutTrailingBlanks(value.toString()) : value);
        if (field == table.keyField) {
            columns.names << "sortkey";
            columns.values << sortKey(value.toString());
        }
    }
    return columns;
}

QString oneRecord(const QString& selection, const Table& table)
{
    return "SELECT " + selection + Query(table).source() + " AND recno = ?";
}

} // namespace

RecordGone::RecordGone()
    : Failure("Этой записи больше нет: она удалена или заменена с другого рабочего места.")
{
}

Row Record::read(const Fields& fields) const
{
    std::vector<Row> rows;
    asItsOwners(Doing::Reading, [&] {
        const RecNo number = this->number();
        rows = m_database->read(*m_table, {&number, 1}, fields);
    });
    if (rows.empty())
        throw RecordGone();
    return std::move(rows.front());
}

QByteArray Record::object(const GeneralField& field) const
{
    QByteArray object;
    asItsOwners(Doing::Reading, [&] {
        const RecNo number = this->number();
        Statement select(m_database->connection(), oneRecord(quoted(field.name), *m_table), {number});
        if (!select.step()) {
            m_database->explainGone(*m_table, {&number, 1});
            throw RecordGone();
        }
        object = select.value(0, FieldType::General).toByteArray();
    });
    return object;
}

void Record::write(const FieldValues& values) const
{
    const Columns columns = storedForm(*m_table, values);
    update("UPDATE " + quoted(m_table->name) + " SET " + columns.names.join(" = ?, ") +
               " = ? WHERE recno = ? AND deleted = 0",
           columns.values);
}

void Record::remove() const
{
    // A record deleted already is there still; one that a pack or a restore took away is not.
    update("UPDATE " + quoted(m_table->name) + " SET deleted = 1 WHERE recno = ?", {});
}

void Record::asItsOwners(Doing doing, const std::function<void()>& step) const
{
    if (!m_owner) {
        step();
        return;
    }
    Transaction guard(m_database->connection(),
                      doing == Doing::Reading ? Transaction::Intent::Read : Transaction::Intent::Write);
    m_owner->confirm(doing);
    step();
    guard.commit();
}

void Record::update(const QString& sql, const QVariantList& arguments) const
{
    asItsOwners(Doing::Writing, [&] {
        // The number last: where it follows its owner, it is known only once the owner is confirmed.
        const RecNo number = this->number();
        if (m_database->connection().execute(sql, arguments + QVariantList{number}) == 0) {
            m_database->explainGone(*m_table, {&number, 1}, Doing::Writing);
            throw RecordGone();
        }
    });
}

Database::Database(const QString& path, Connection::Access access, LockWatch watch)
    : m_connection(path, access, std::move(watch))
{
}

Record Database::append(const Table& table, const FieldValues& values)
{
    Columns columns = storedForm(table, values);
    columns.names.prepend("deleted");
    m_connection.execute("INSERT INTO " + quoted(table.name) + " (" + columns.names.join(", ") +
                             ") VALUES (0" + QString(", ?").repeated(columns.values.size()) + ')',
                         columns.values);
    return record(table, m_connection.lastInsertedRow());
}

Record Database::first(const Table& table)
{
    const RecNo number = m_connection.number("SELECT min(recno)" + Query(table).source());
    if (number == 0)
        throw Failure(QString("Не удалось прочитать данные: в таблице %1 нет записи.").arg(table.name));
    return record(table, number);
}

std::vector<RecNo> Database::list(const Query& query)
{
    std::vector<RecNo> numbers;
    // The restores of the same moment, counted once.
    Statement select(m_connection,
                     "SELECT recno, (SELECT count(*) FROM " + quoted(restores.name) + ')' + query.source() +
                         query.order(),
                     query.arguments());
    while (select.step()) {
        numbers.push_back(select.number(0));
        m_restoresAtList = select.number(1);
    }
    return numbers;
}

qint64 Database::count(const Query& query)
{
    return m_connection.number("SELECT count(*)" + query.source(), query.arguments());
}

std::vector<Row> Database::read(const Table& table, std::span<const RecNo> numbers, const Fields& fields)
{
    const Fields& wanted = fields.empty() ? table.fields : fields;
    QStringList selection;
    for (const Field* field : wanted) {
        // length() is answered from the row's header, without reading the object.
        selection << (field->type == FieldType::General ? "length(" + quoted(field->name) + ')'
                                                        : quoted(field->name));
    }

    std::vector<Row> rows;
    std::vector<RecNo> missing;
    Transaction transaction(m_connection, Transaction::Intent::Read);
    Statement select(m_connection, oneRecord(selection.join(", "), table));
    for (const RecNo number : numbers) {
        select.rebind({number});
        if (!select.step()) {
            missing.push_back(number);
            continue;
        }
        Row& row = rows.emplace_back(number, table.fields.size());
        int column = 0;
        for (const Field* field : wanted)
            row.setValue(*field, select.value(column++, field->type == FieldType::General ? FieldType::Logical
                                                                                          : field->type));
    }
    if (!missing.empty())
        explainGone(table, missing);
    transaction.commit();
    return rows;
}

std::vector<Row> Database::read(const Query& query, const Fields& fields)
{
    return read(query.table(), list(query), fields);
}

void Database::forEach(const Table& table, std::span<const RecNo> numbers, const Fields& fields,
                       const std::function<void(const Row&)>& visit)
{
    constexpr size_t chunkSize = 256;
    for (size_t start = 0; start < numbers.size(); start += chunkSize) {
        const auto chunk = numbers.subspan(start, std::min(chunkSize, numbers.size() - start));
        const std::vector<Row> rows = read(table, chunk, fields);
        // A record deleted meanwhile is left out, but a list that a restore has replaced is not to be made
        // into what passes for all of it.
        if (rows.size() < chunk.size()) {
            // The rows come in the list's order.
            std::vector<RecNo> missing;
            auto found = rows.begin();
            for (const RecNo number : chunk) {
                if (found != rows.end() && found->number() == number)
                    ++found;
                else
                    missing.push_back(number);
            }
            if (explainGone(table, missing))
                throw Failure("Не удалось прочитать данные: пока список был открыт, данные заменены "
                              "восстановлением из копии. Откройте список заново и повторите команду.");
        }
        for (const Row& row : rows)
            visit(row);
    }
}

bool Database::explainGone(const Table& table, std::span<const RecNo> numbers, Doing doing)
{
    // A record deleted by a workstation is still there, marked, until a pack removes it; one that a restore
    // took away since the last list is not, and neither is one that damage took. Only the count of restores
    // tells a restore, and only a check of the table tells damage from a pack; that check keeps the others
    // from writing while it reads.
    Statement present(m_connection, "SELECT 1 FROM " + quoted(table.name) + " WHERE recno = ?");
    for (const RecNo number : numbers) {
        present.rebind({number});
        if (!present.step()) {
            if (count(restores) != m_restoresAtList)
                return true;
            m_connection.checkTable(table.name, doing);
            return false;
        }
    }
    return false;
}

qint64 Database::restoreCount()
{
    if (const qint64 version = m_connection.number("PRAGMA data_version"); version != m_restoreCountVersion) {
        m_restoreCount = count(restores);
        m_restoreCountVersion = version;
    }
    return m_restoreCount;
}

RecNo Database::findAgain(const Query& query, const Row& shown, const Fields& fields)
{
    Query same = query;
    for (const Field* field : fields) {
        if (field->type == FieldType::Text || field->type == FieldType::Number)
            same = same.whereSql(quoted(field->name) + " IS ?", {shown.value(*field)});
    }
    return m_connection.number("SELECT recno" + same.source() + same.order() + " LIMIT 1", same.arguments());
}

qint64 Database::drawNumber(const CounterTable& counter)
{
    Transaction drawing = transaction();
    const Record state = first(counter);
    const qint64 number = state[counter.pn] + 1;
    state.write({{counter.pn, number}, {counter.pn1, 1}});
    drawing.commit();
    return number;
}

void Database::pack(const Table& table)
{
    m_connection.execute("DELETE FROM " + quoted(table.name) + " WHERE deleted <> 0");
}

void Database::reindex(const Table& table)
{
    m_connection.execute("REINDEX " + quoted(table.name));
}

} // namespace selvinor
