/*
 * Each paint event restarts a zero timer, which notes the time of finishing and then starts the
 * wait for calm.
 */
#include "repaints.h"

#include <QGuiApplication>

namespace selvinor {

Repaints::Repaints(std::chrono::milliseconds calm, std::function<void(Clock::time_point)> afterLast)
{
    // Its interval stays zero, so paints that arrive together are finished by one sync().
    m_finishing.setSingleShot(true);
    m_finishing.callOnTimeout([this] {
        QGuiApplication::sync();
        m_finished = Clock::now();
        m_calm.start();
    });
    m_calm.setSingleShot(true);
    m_calm.setInterval(calm);
    m_calm.callOnTimeout([this, afterLast = std::move(afterLast)] {
        if (!m_finishing.isActive())
            afterLast(m_finished);
    });
    QCoreApplication::instance()->installEventFilter(this);
}

bool Repaints::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        m_calm.stop();
        m_finishing.start();
    }
    return false;
}

} // namespace selvinor
