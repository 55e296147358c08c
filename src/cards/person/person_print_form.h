// The printed card of an individual.
#pragma once

#include "cards/print_form.h"

namespace selvinor {

PrintForm personPrintForm();

// An entrepreneur's document has these lines too. `gap` follows the passport and the contacts.
DocumentLines personalLines(GapAfter gap);
DocumentLines bankLines();

} // namespace selvinor
