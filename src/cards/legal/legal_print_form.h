// The printed card of a legal entity.
#pragma once

#include "cards/print_form.h"

namespace selvinor {

PrintForm legalPrintForm();

} // namespace selvinor
