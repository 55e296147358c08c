// The end of the user's session.
#pragma once

#include <QObject>

#include <functional>

namespace selvinor {

// While `context` lives, calls `handler` from the event loop when the user logs off or the system shuts down.
void onSessionEnd(QObject* context, const std::function<void()>& handler);

} // namespace selvinor
