// How long work lets the window live without knowing about windows.
#pragma once

#include <QtGlobal>

#include <functional>

namespace selvinor {

// Called often, and cheap to call. A total of 0 means that it is not known. May throw Cancelled.
using Progress = std::function<void(qint64 done, qint64 total)>;

inline void noProgress(qint64, qint64) {}

// For a step that cannot report by itself: runs it on another thread and keeps calling `progress` on this
// one. Returns, or throws, only when the step has ended.
void awaitInBackground(const std::function<void()>& step, const Progress& progress);

} // namespace selvinor
