/*
 * Each field adds itself to its table when constructed, so declaration order sets index.
 */
#include "data/table.h"

namespace selvinor {

Field::Field(Table* owner, const char* name, FieldType type, int width)
    : name(name), type(type), width(width), index(owner->fields.size())
{
    owner->fields.push_back(this);
}

} // namespace selvinor
