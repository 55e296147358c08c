// The card of an individual, and the groups that an entrepreneur's card shares with it.
#pragma once

#include "cards/card_kind.h"

namespace selvinor {

const CardKind& personCard();

Group passportGroup();
Group addressGroup();
Group contactsGroup();
Group bankGroup();

// What the snapshots of both kinds copy, followed by `more`.
Fields personSnapshotFields(Fields more);

} // namespace selvinor
