// Turning a source's value into what a column of another type, or of the same, stores.
#pragma once

#include "data/table_files/row_source.h"

#include <optional>
#include <string>
#include <variant>

namespace selvinor {

// NULL, an integer or bytes.
using StoredValue = std::variant<std::monostate, qint64, std::string_view>;

// Nothing if the value has no meaning in the other type, as words have none in a sum. The bytes of the result
// are the source's own where they can be, else they are kept in `spare`.
std::optional<StoredValue> convert(std::string_view value, ValueType from, ValueType to, std::string& spare);

} // namespace selvinor
