// The word-processor output for MS Word.
#pragma once

#include "core/progress.h"
#include "office/text_document.h"

namespace selvinor {

// Opens a new, unsaved document, all of it in bold "Times New Roman Cyr" of 14 points; or a kept one where
// the system's program for the type can only open a file under its own name.
void openInWord(const TextDocument& document, const Progress& progress = noProgress);

} // namespace selvinor
