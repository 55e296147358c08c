// Some C libraries tell of their failures only on the standard error, in English, where the program tells
// the user of them in its own words. This keeps such lines off the standard error.
#pragma once

#include <QByteArrayView>

#include <functional>

namespace selvinor {

// Runs `work` with the standard error held back. Afterwards whatever was written to it meanwhile, by any
// thread, is passed on, but for the lines that `dropped` picks.
void withLibraryLinesDropped(const std::function<void()>& work,
                             const std::function<bool(QByteArrayView line)>& dropped);

} // namespace selvinor
