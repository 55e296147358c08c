// A field's value as the text of a box or cell, and back.
#pragma once

#include "data/table.h"

class QLineEdit;

namespace selvinor {

// For a general field, as a Row holds it: whether there is an object.
QString fieldText(FieldType type, const QVariant& value);

// Throws a Failure that says what is wrong with the text.
QVariant fieldValue(FieldType type, const QString& text);

// With a blank for each line break and tab.
QString onOneLine(QString text);

// Lets the box take only what can still become a value of the type. A date gets its separators by itself.
void restrictTyping(QLineEdit& box, FieldType type);

} // namespace selvinor
