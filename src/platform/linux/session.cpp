#include "platform/session.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace selvinor {
namespace {

constexpr std::array endingSignals{SIGTERM, SIGHUP, SIGINT};

// Writing to a pipe is one of the few things that a signal handler may do. The pipe is never closed, as a
// handler may be running on any thread.
int wakeUpPipe[2] = {-1, -1};

void wakeEventLoop(int)
{
    const int interruptedErrno = errno;
    [[maybe_unused]] const auto written = write(wakeUpPipe[1], "!", 1);
    errno = interruptedErrno;
}

// While it lives, the signals that would kill the program activate it instead.
class SignalWatch : public QSocketNotifier
{
public:
    SignalWatch() : QSocketNotifier(Read)
    {
        // Without a pipe the signals had better keep their usual effect.
        if (wakeUpPipe[0] < 0 && pipe2(wakeUpPipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        drain();
        setSocket(wakeUpPipe[0]);
        setEnabled(true);
        connect(this, &QSocketNotifier::activated, this, &SignalWatch::drain);
        for (const int number : endingSignals)
            m_formerHandlers.emplace_back(number, std::signal(number, wakeEventLoop));
    }

    ~SignalWatch() override
    {
        for (const auto& [number, handler] : m_formerHandlers)
            std::signal(number, handler);
    }

    static std::shared_ptr<SignalWatch> shared()
    {
        static std::weak_ptr<SignalWatch> current;
        auto watch = current.lock();
        if (!watch)
            current = watch = std::make_shared<SignalWatch>();
        return watch;
    }

private:
    static void drain()
    {
        for (char byte = 0; read(wakeUpPipe[0], &byte, 1) > 0;) {
        }
    }

    std::vector<std::pair<int, void (*)(int)>> m_formerHandlers;
};

} // namespace

void onSessionEnd(QObject* context, const std::function<void()>& handler)
{
    QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, context, handler);

    // Queued, so that the handler may destroy the last context, and with it the watch.
    const auto watch = SignalWatch::shared();
    QObject::connect(watch.get(), &QSocketNotifier::activated, context, handler, Qt::QueuedConnection);
    QObject::connect(context, &QObject::destroyed, [keptUntilThen = watch] {});
}

} // namespace selvinor
