/*
 * Builds queries by copying: each step returns a changed copy and leaves the original as it was.
 */
#include "data/query.h"

#include "data/sqlite.h"

namespace selvinor {

Query Query::where(const FieldValue& equalTo) const
{
    return whereSql(quoted(equalTo.field->name) + " = ?", {equalTo.value});
}

Query Query::whereSql(const QString& condition, const QVariantList& arguments) const
{
    Query narrowed = *this;
    // The brackets keep an OR inside its own condition. Arguments are appended in the same order
    // as their placeholders.
    narrowed.m_condition += " AND (" + condition + ')';
    narrowed.m_arguments += arguments;
    return narrowed;
}

Query Query::orderedBy(const QString& columns) const
{
    Query ordered = *this;
    // Rows with equal columns fall back to record order.
    ordered.m_order = columns + ", recno";
    return ordered;
}

QString Query::source() const
{
    return " FROM " + quoted(m_table->name) + " WHERE " + m_condition;
}

QString Query::order() const
{
    return " ORDER BY " + m_order;
}

} // namespace selvinor
