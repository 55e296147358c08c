// The card of a legal entity.
#pragma once

#include "cards/card_kind.h"

namespace selvinor {

const CardKind& legalCard();

} // namespace selvinor
