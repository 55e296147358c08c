// The word-processor output for Writer.
#pragma once

#include "core/progress.h"
#include "office/text_document.h"

namespace selvinor {

// Builds the document on the template in the data folder `pth`, stores it beside the template as a Word 97
// file and opens it. While the earlier file of that name is still open, it is left alone and the document
// opens as a new, unsaved one; a lock that a suite of this user left behind here does not count. After a
// failure nothing opens.
void openInWriter(const TextDocument& document, const QString& pth, const Progress& progress = noProgress);

} // namespace selvinor
