// Which records of a table make a list, and in which order.
#pragma once

#include "data/table.h"

namespace selvinor {

class Query
{
public:
    // Every record that is not deleted, in record order.
    Query(const Table& table) : m_table(&table) {}

    Query where(const FieldValue& equalTo) const;

    // These two take SQL, and so serve only the named queries of this folder.
    Query whereSql(const QString& condition, const QVariantList& arguments = {}) const;
    Query orderedBy(const QString& columns) const;

    const Table& table() const { return *m_table; }

    // "FROM … WHERE …", and "ORDER BY …".
    QString source() const;
    QString order() const;
    const QVariantList& arguments() const { return m_arguments; }

private:
    const Table* m_table;
    QString m_condition = "deleted = 0";
    QVariantList m_arguments;
    QString m_order = "recno";
};

} // namespace selvinor
