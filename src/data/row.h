// The values that a record held when it was read.
#pragma once

#include "core/global_state.h"
#include "data/table.h"

namespace selvinor {

class Row
{
public:
    Row(RecNo number, size_t fieldCount) : m_number(number), m_values(fieldCount) {}

    RecNo number() const { return m_number; }

    template <FieldType Type, class T>
    T operator[](const TypedField<Type, T>& field) const
    {
        static_assert(Type != FieldType::General, "a row does not carry objects: use Record::object()");
        return value(field).template value<T>();
    }

    // For a general field: whether it holds an object.
    const QVariant& value(const Field& field) const { return m_values[field.index]; }
    void setValue(const Field& field, QVariant value) { m_values[field.index] = std::move(value); }

private:
    RecNo m_number;
    std::vector<QVariant> m_values;
};

} // namespace selvinor
