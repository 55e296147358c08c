#include "forms/lock_watch_relay.h"

#include "forms/lock_wait_window.h"

#include <mutex>

namespace selvinor {

struct LockWatchRelay::Shared {
    std::mutex guard;
    std::optional<std::chrono::milliseconds> waited; // while the other thread waits
    bool refused = false;                            // how the last wait ended
    bool cancelled = false;                          // for the rest of its work
};

LockWatchRelay::LockWatchRelay(QWidget& over)
    : m_shared(std::make_shared<Shared>()), m_window(lockWatchOver(over))
{
}

LockWatch LockWatchRelay::watch() const
{
    return {
        .waiting =
            [shared = m_shared](std::chrono::milliseconds waited) {
                const std::scoped_lock locked(shared->guard);
                shared->waited = waited;
                return !shared->cancelled;
            },
        // What the user did meanwhile is told by end(), on the thread of the windows.
        .ended =
            [shared = m_shared](bool refused, bool) {
                const std::scoped_lock locked(shared->guard);
                shared->waited.reset();
                shared->refused = refused;
                return QString();
            },
    };
}

void LockWatchRelay::follow()
{
    std::optional<std::chrono::milliseconds> waited;
    bool refused = false;
    {
        const std::scoped_lock locked(m_shared->guard);
        waited = m_shared->waited;
        refused = m_shared->refused;
    }
    if (!waited) {
        // The other thread has had the lock and goes on, perhaps to wait again at once in the same window;
        // or it has been refused it and is ending its work.
        if (std::exchange(m_windowTold, false))
            m_remark = m_window.ended(refused, !refused);
        return;
    }
    m_windowTold = true;
    if (!m_window.waiting(*waited)) {
        const std::scoped_lock locked(m_shared->guard);
        m_shared->cancelled = true;
    }
}

QString LockWatchRelay::end(bool refused)
{
    if (std::exchange(m_windowTold, false))
        m_remark = m_window.ended(refused, false);
    if (m_window.commandEnded)
        m_window.commandEnded();
    return refused ? m_remark : QString();
}

} // namespace selvinor
