/*
 * Times work either until it returns or until the screen has come to rest after it, and condenses
 * the times of several rounds into a pair of medians. Timings are in milliseconds as plain
 * doubles. A condition that does not hold, a missing repaint and a child program that fails all
 * end in a thrown Failure, so no figure comes out of a broken run.
 */
#include "figure.h"

#include <QProcess>

namespace selvinor {
namespace {

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    // The upper middle of an even count: of four values, the one at index 2. With no values at()
    // throws.
    return values.at(values.size() / 2);
}

} // namespace

Figure byTurns(int rounds, const std::function<double()>& ours, const std::function<double()>& floor)
{
    std::vector<double> oursValues, floorValues;
    for (int round = 0; round < rounds; ++round) {
        oursValues.push_back(ours());
        floorValues.push_back(floor());
    }
    return {median(oursValues), median(floorValues)};
}

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double timed(const std::function<void()>& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return milliseconds(Clock::now() - start);
}

double timedToRepaint(const std::function<void()>& action)
{
    using namespace std::chrono_literals;
    QTest::qWait(50); // what the preparations have left to paint is not the action's

    QEventLoop loop;
    Clock::time_point start, end;
    const Repaints repaints(50ms, [&](Clock::time_point finished) {
        end = finished;
        loop.quit();
    });
    // Started from within the loop, because a quit() before exec() would be lost.
    QTimer::singleShot(0, &loop, [&] {
        start = Clock::now();
        action();
    });
    // If the screen never comes to rest, end keeps its initial value and the check below throws.
    QTimer::singleShot(30s, &loop, &QEventLoop::quit);
    loop.exec();
    expect(end > start, "a repaint");
    // The 50 ms of calm are not counted, since end was noted before them.
    return milliseconds(end - start);
}

double timedClick(Workstation& station, const QString& button)
{
    QWidget& target = station.find(button);
    // A button acts when it is let go.
    QTest::mousePress(&target, Qt::LeftButton);
    return timedToRepaint([&] { QTest::mouseRelease(&target, Qt::LeftButton); });
}

void expect(bool holds, const QString& what)
{
    if (!holds)
        throw Failure("expected " + what);
}

QByteArray outputOf(const QString& program, const QStringList& arguments, const QString& workingFolder)
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // A program that cannot be started fails here too, as does one still running after 300
    // seconds.
    expect(process.waitForFinished(300'000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0,
           program + " to succeed");
    return process.readAllStandardOutput();
}

} // namespace selvinor
