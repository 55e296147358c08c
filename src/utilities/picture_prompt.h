// Asks for the name of a picture.
#pragma once

#include "forms/desk.h"

namespace selvinor {

// The text as it was typed. "Далее" is the only way out of the window.
QString prddfvv(Desk& desk);

} // namespace selvinor
