// Preloaded into a Qt program, so that the program itself needs no hook: once its window has come to rest,
// prints the steady clock's reading at the last repaint and the peak resident memory in KiB, and ends it.
#include "repaints.h"

#include <QCoreApplication>

#include <fstream>
#include <iostream>

namespace selvinor {
namespace {

// Not getrusage(): its peak includes that of the process from which this one was forked.
long peakMemory()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != "VmHWM:") {
    }
    long kibibytes = 0;
    status >> kibibytes;
    return kibibytes;
}

void watchStart()
{
    static const Repaints repaints(std::chrono::milliseconds(300), [](Clock::time_point finished) {
        std::cout << finished.time_since_epoch().count() << ' ' << peakMemory() << std::flush;
        std::_Exit(EXIT_SUCCESS);
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchStart)

} // namespace selvinor
