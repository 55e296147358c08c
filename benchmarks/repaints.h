// When the screen has come to rest.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace selvinor {

using Clock = std::chrono::steady_clock;

// Watches every widget of the program. A repaint is finished when the X server has taken its pixels, and it
// was the last one when `calm` has passed without another.
class Repaints : public QObject
{
public:
    Repaints(std::chrono::milliseconds calm, std::function<void(Clock::time_point finished)> afterLast);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer m_finishing;
    QTimer m_calm;
    Clock::time_point m_finished;
};

} // namespace selvinor
