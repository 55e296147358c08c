#include "data/odbc_source.h"

#include "core/failure.h"

#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace selvinor {

Results readOdbcSource()
{
    const QString name = "Morvex1";
    // Declared first, because Qt lets a connection go only after its last user.
    const auto disconnection = qScopeGuard([&] { QSqlDatabase::removeDatabase(name); });
    QSqlDatabase source = QSqlDatabase::addDatabase("QODBC", name);
    source.setDatabaseName(name);
    if (!source.open())
        throw Failure(QString("Не удалось подключиться к источнику данных %1.").arg(name));

    QSqlQuery query(source);
    query.setForwardOnly(true);
    query.exec("SELECT * FROM Sc97");
    Results results;
    const QSqlRecord layout = query.record();
    for (int column = 0; column < layout.count(); ++column)
        results.columns << layout.fieldName(column);
    while (query.next()) {
        QVariantList& row = results.rows.emplace_back();
        for (int column = 0; column < layout.count(); ++column)
            row << query.value(column);
    }
    // A failure may come at any row, not only at the start.
    if (query.lastError().isValid())
        throw Failure(QString("Не удалось прочитать таблицу из источника данных %1.").arg(name));
    return results;
}

} // namespace selvinor
