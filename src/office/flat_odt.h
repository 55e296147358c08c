// Writing a document's text into a template that is in flat ODT, the suite's one-file XML format.
#pragma once

#include "core/progress.h"
#include "office/text_document.h"

namespace selvinor {

// The text goes in at the very start of the template's own, in the typeface that it finds there: the heading
// and the empty paragraph under it in 16 points, the lines in 12, all of normal weight.
QByteArray filledFlatOdt(const QByteArray& blank, const TextDocument& document, const Progress& progress);

} // namespace selvinor
