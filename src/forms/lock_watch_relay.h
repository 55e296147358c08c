// For a connection that works on another thread while this one keeps the windows painted: its waits for
// another workstation show in the window of the wait, as every command's do, and its "Отмена" ends them.
#pragma once

#include "data/sqlite.h"

#include <memory>

class QWidget;

namespace selvinor {

class LockWatchRelay
{
public:
    explicit LockWatchRelay(QWidget& over);

    // For the other thread's connection; it may outlive the relay.
    LockWatch watch() const;

    // On this thread, often, while the other works.
    void follow();

    // On this thread, once the other has ended; for a refusal, what its message is to add, if anything.
    QString end(bool refused);

private:
    struct Shared;

    std::shared_ptr<Shared> m_shared;
    LockWatch m_window;
    bool m_windowTold = false;
    QString m_remark; // of the last refused wait
};

} // namespace selvinor
