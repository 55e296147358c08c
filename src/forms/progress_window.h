// Long work with the window kept painted.
#pragma once

#include "core/progress.h"

class QString;
class QWidget;

namespace selvinor {

enum class Cancellable { No, Yes };

// Runs `work` on this thread. Nothing else can be operated meanwhile, and work that takes a noticeable time
// gets a progress bar; its "Отмена" makes the next call of the Progress throw Cancelled.
void withProgress(QWidget& over, const QString& text, Cancellable cancellable,
                  const std::function<void(const Progress&)>& work);

} // namespace selvinor
