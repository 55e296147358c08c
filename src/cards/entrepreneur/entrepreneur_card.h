// The card of an individual entrepreneur.
#pragma once

#include "cards/card_kind.h"

namespace selvinor {

const CardKind& entrepreneurCard();

} // namespace selvinor
