// What a card's print command puts out.
#pragma once

#include "cards/card_kind.h"
#include "core/progress.h"
#include "office/report.h"
#include "office/text_document.h"

namespace selvinor {

// The counterparty's live record and then each of its snapshots, in the captions of the card's boxes: of the
// counterparty of the record that the card shows, as long as that is there.
Report cardReport(const CardKind& kind, const Record& shown, const Progress& progress);

// The one record that the card shows.
TextDocument cardDocument(const PrintForm& form, const Row& record, Office office);

} // namespace selvinor
