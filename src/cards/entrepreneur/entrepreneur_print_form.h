// The printed card of an individual entrepreneur.
#pragma once

#include "cards/print_form.h"

namespace selvinor {

PrintForm entrepreneurPrintForm();

} // namespace selvinor
