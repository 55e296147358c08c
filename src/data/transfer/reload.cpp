#include "data/transfer/reload.h"

#include "core/text.h"
#include "data/container.h"
#include "data/table_files/code_page.h"
#include "data/table_files/layout.h"
#include "data/table_files/source_file.h"
#include "data/transfer/conversion.h"
#include "data/transfer/listed_tables.h"
#include "data/transfer/stored_columns.h"
#include "data/users.h"

#include <QDir>

#include <sqlite3.h>

namespace selvinor {
namespace {

// How one column of the table is filled from the source.
struct Feed {
    QString sqlName;
    size_t from;
    ValueType type;
    QString (*derive)(const QString&) = nullptr; // what is stored in place of the text itself
    std::string spare;
};

// An empty password is no secret, and stays as a fresh database has it.
QString protectedPassword(const QString& field)
{
    return field.isEmpty() || isStoredPasswordForm(field) ? field : storedPasswordForm(field);
}

// A carried field goes into every backup, whose table files name their fields in Windows-1251 capitals.
bool survivesBackup(const QString& name)
{
    const QString upper = name.toUpper();
    return fitsIn1251(upper.toStdString()) && upper.toLower() == name;
}

// Any other name is taken, and quoted wherever it goes.
TableColumns withCarriedFields(TableColumns columns, const RowSource& rows)
{
    for (const TableColumn& column : rows.columns()) {
        if (!survivesBackup(column.name))
            throw unreadable(rows.file(),
                             QString("имя поля «%1» нельзя сохранить в резервной копии: в нем есть "
                                     "знаки, которых нет в кодировке Windows-1251. Переименуйте "
                                     "поле в той программе, которой создан файл")
                                 .arg(column.name));
        if (!findColumn(columns, column.name))
            columns.push_back(column);
        if (columns.size() > layout::mostFields)
            throw unreadable(
                rows.file(),
                QString("в нем больше %1 полей, а столько таблица иметь не может").arg(layout::mostFields));
    }
    return columns;
}

// A source of another program may bear a table's name and yet hold none of what identifies its rows.
void checkIdentifiable(const QString& table, const RowSource& rows)
{
    const Table* declared = declaredTable(table);
    if (!declared || isCarried(table))
        return;
    const auto has = [&](const Field* field) { return findColumn(rows.columns(), field->name) != nullptr; };
    if (const auto identifying = identifyingField(*declared); identifying && !has(identifying->field))
        throw Failure(
            QString("Файл %1 не подходит для таблицы %2: в нем нет поля %3, %4. Похоже, это таблица "
                    "другой программы; проверьте выбранную папку.")
                .arg(QDir::toNativeSeparators(rows.file()), table, identifying->field->name,
                     identifying->role == IdentifyingField::Role::Names
                         ? "по которому узнаются ее записи"
                         : "которым ее записи связаны с контрагентом"));
    if (std::ranges::none_of(declared->fields, has))
        throw Failure(QString("Файл %1 не подходит для таблицы %2: в нем нет ни одного ее поля. Похоже, это "
                              "таблица другой программы; проверьте выбранную папку.")
                          .arg(QDir::toNativeSeparators(rows.file()), table));
}

void remake(Connection& connection, const QString& table, const TableColumns& columns)
{
    const qint64 lastNumber = lastRecordNumber(connection, table);
    connection.execute("DROP TABLE IF EXISTS " + quoted(table));
    provideColumns(connection, table, columns);
    connection.execute("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)", {table, lastNumber});
}

std::vector<Feed> feedsFor(const QString& table, const TableColumns& columns, const RowSource& rows)
{
    const Table* declared = declaredTable(table);
    std::vector<Feed> feeds;
    for (const TableColumn& column : columns) {
        const TableColumn* namesake = findColumn(rows.columns(), column.name);
        if (!namesake)
            continue;
        const auto from = static_cast<size_t>(namesake - rows.columns().data());
        const bool isPassword = declared == &login && column.name == login.password.name;
        feeds.push_back({sqlName(column), from, column.type, isPassword ? protectedPassword : nullptr});
        if (declared && declared->keyField && declared->keyField->name == column.name)
            feeds.push_back({"sortkey", from, column.type, sortKey});
    }
    return feeds;
}

// The value as it was found, after a colon, unless it is too long or not text.
QString shownIfShort(std::string_view found, ValueType type)
{
    constexpr size_t longestShown = 40;
    if (type == ValueType::Object || found.size() > longestShown)
        return {};
    return ": " + quotedAsFound(QByteArray(found.data(), std::ssize(found)));
}

bool isMoment(ValueType type)
{
    return type == ValueType::Date || type == ValueType::DateTime;
}

StoredValue valueFor(Feed& feed, const RowSource& rows, const QString& table, ReloadNotes& notes)
{
    const TableColumn& source = rows.columns()[feed.from];
    const std::string_view found = rows.value(feed.from);
    auto value = convert(found, source.type, feed.type, feed.spare);
    // An empty date is what such a date was read as before; a wrong number would pass for a true one.
    if (!value && isMoment(feed.type)) {
        notes.values.push_back({table, rows.file(), rows.recordNumber(), source.name,
                                QByteArray(found.data(), std::ssize(found))});
        value = std::monostate();
    }
    if (!value)
        throw unreadable(rows.file(), QString("в записи № %1 значение поля %2 не подходит к его типу%3")
                                          .arg(rows.recordNumber())
                                          .arg(source.name, shownIfShort(found, source.type)));
    if (!feed.derive)
        return *value;
    const QByteArrayView text = std::get<std::string_view>(*value);
    return feed.spare = feed.derive(QString::fromUtf8(text)).toStdString();
}

// An empty memo or object is as plain to see as an empty date, and is noted like one.
void noteMissingValues(const std::vector<Feed>& feeds, const RowSource& rows, const QString& table,
                       ReloadNotes& notes)
{
    for (const auto& [column, pointer] : rows.missingValues()) {
        if (std::ranges::count(feeds, column, &Feed::from) > 0)
            notes.values.push_back({table, rows.file(), rows.recordNumber(), rows.columns()[column].name,
                                    QByteArray::fromStdString(pointer),
                                    UncarriedValue::Reason::MissingBlock});
    }
}

// Nothing is copied: the feed and the source keep the bytes until the row is written.
int bindValue(sqlite3_stmt* insert, int position, const StoredValue& value, ValueType type)
{
    if (const auto* number = std::get_if<qint64>(&value))
        return sqlite3_bind_int64(insert, position, *number);
    const auto* bytes = std::get_if<std::string_view>(&value);
    if (!bytes)
        return sqlite3_bind_null(insert, position);
    if (type == ValueType::Object)
        return sqlite3_bind_blob64(insert, position, bytes->data(), bytes->size(), SQLITE_STATIC);
    return sqlite3_bind_text64(insert, position, bytes->empty() ? "" : bytes->data(), bytes->size(),
                               SQLITE_STATIC, SQLITE_UTF8);
}

void fill(Connection& connection, const QString& table, std::vector<Feed> feeds, RowSource& rows,
          ReloadNotes& notes, const Progress& progress)
{
    QStringList names{"deleted"};
    for (const Feed& feed : feeds)
        names << feed.sqlName;
    Statement insert(connection, "INSERT INTO " + quoted(table) + " (" + names.join(", ") + ") VALUES (0" +
                                     QString(", ?").repeated(std::ssize(feeds)) + ')');
    while (rows.next()) {
        int position = 0;
        for (Feed& feed : feeds) {
            const int code =
                bindValue(insert.handle(), ++position, valueFor(feed, rows, table, notes), feed.type);
            if (code != SQLITE_OK)
                throw DatabaseFailure(code, false, rows.file());
        }
        noteMissingValues(feeds, rows, table, notes);
        insert.step();
        insert.rebind({});
        progress(rows.rowsPassed(), rows.rowCount());
    }
}

} // namespace

void reloadTable(Database& database, const QString& table, RowSource& rows, ReloadNotes& notes,
                 const Progress& progress)
{
    checkIdentifiable(table, rows);
    Connection& connection = database.connection();
    const Table* declared = declaredTable(table);
    TableColumns columns = declaredColumns(table);
    if (declared)
        dropIndexes(database, *declared); // building them afterwards is quicker than keeping them up
    if (isCarried(table)) {
        columns = withCarriedFields(columns, rows);
        remake(connection, table, columns);
    } else {
        connection.execute("DELETE FROM " + quoted(table));
    }
    fill(connection, table, feedsFor(table, columns, rows), rows, notes, progress);
    notes.remarks += rows.remarks();
    if (declared)
        createIndexes(database, *declared);
}

} // namespace selvinor
