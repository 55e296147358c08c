// The catalogue of screens: which class serves a request, and under which short name.
#pragma once

#include "forms/desk.h"

namespace selvinor {

Desk::CatalogueEntry catalogueEntry(Desk& desk, const ScreenRequest& request);

} // namespace selvinor
