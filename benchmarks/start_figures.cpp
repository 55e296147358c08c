// The built program as a process of its own. The floor of both figures is empty_window.cpp, started and
// watched in the same way.
#include "figure.h"

namespace selvinor {
namespace {

struct Start {
    double time;
    double megabytes;
};

Start started(const QString& program, const QString& workingFolder)
{
    const Clock::time_point start = Clock::now();
    const QByteArrayList report =
        outputOf("env", {"LD_PRELOAD=" START_PROBE, program}, workingFolder).split(' ');
    expect(report.size() == 2, program + " to paint a window");
    const Clock::time_point painted{Clock::duration(report[0].toLongLong())};
    return {milliseconds(painted - start), report[1].toDouble() / 1024};
}

Figure compareStarts(Workstation& station, int rounds, double Start::*measure)
{
    return byTurns(
        rounds, [&] { return started(SELVINOR_PROGRAM, station.dataFolder()).*measure; },
        [&] { return started(EMPTY_WINDOW, station.dataFolder()).*measure; });
}

} // namespace

Figure startUp(Workstation& station)
{
    return compareStarts(station, 15, &Start::time);
}

Figure peakMemory(Workstation& station)
{
    return compareStarts(station, 3, &Start::megabytes);
}

} // namespace selvinor
