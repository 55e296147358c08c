// Tables and fields as data. A field is declared once, as a member of its table, and knows its type.
#pragma once

#include "core/money.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace selvinor {

class Table;

enum class FieldType { Text, Memo, Number, Money, Date, DateTime, Logical, General };

class Field
{
public:
    Field(Table* owner, const char* name, FieldType type, int width);
    Q_DISABLE_COPY_MOVE(Field)

    const QString name;
    const FieldType type;
    const int width;    // how many characters may be typed; a stored value may be longer
    const size_t index; // its place among the table's fields
};

template <FieldType Type, class T>
class TypedField : public Field
{
public:
    TypedField(Table* owner, const char* fieldName, int typingWidth = 254)
        : Field(owner, fieldName, Type, typingWidth)
    {
    }
};

using TextField = TypedField<FieldType::Text, QString>;
using MemoField = TypedField<FieldType::Memo, QString>;
using NumberField = TypedField<FieldType::Number, qint64>;
using MoneyField = TypedField<FieldType::Money, Kopecks>;
using DateField = TypedField<FieldType::Date, QDate>;
using DateTimeField = TypedField<FieldType::DateTime, QDateTime>;
using LogicalField = TypedField<FieldType::Logical, bool>;
using GeneralField = TypedField<FieldType::General, QByteArray>; // an embedded object of an earlier version

using Fields = std::vector<const Field*>;

// A value for a field. Given with a typed field, it has to be of that field's type.
struct FieldValue {
    template <FieldType Type, class T>
    FieldValue(const TypedField<Type, T>& typedField, const std::type_identity_t<T>& typedValue)
        : field(&typedField), value(typedValue)
    {
    }
    FieldValue(const Field* anyField, QVariant anyValue) : field(anyField), value(std::move(anyValue)) {}

    const Field* field;
    QVariant value;
};

using FieldValues = std::vector<FieldValue>;

// Besides its fields every table has the columns recno and deleted.
class Table
{
public:
    struct Index {
        QString name;
        QString definition; // what follows the table's name in CREATE INDEX
    };

    explicit Table(const char* tableName) : name(tableName) {}
    Q_DISABLE_COPY_MOVE(Table)

    const QString name;
    Fields fields;
    const TextField* keyField = nullptr; // if set, the column sortkey holds this field's sortKey()
    std::vector<Index> indexes;
};

} // namespace selvinor
