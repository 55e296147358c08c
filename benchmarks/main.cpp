/*
 * Runs the benchmarks named on the command line, or the whole table when none is named, and prints
 * a line for each with both figures and their ratio. They share one workstation, whose register is
 * filled once before the first, so what one benchmark leaves behind is there for the next. The
 * exit status tells whether the targets were met, and is 2 when a Failure broke off the run.
 */
#include "figure.h"
#include "sample_register.h"

#include <QApplication>
#include <QScreen>

#include <cstdio>

namespace selvinor {
namespace {

struct Benchmark {
    const char* name;
    const char* work;
    Figure (*measure)(Workstation&);
    double target; // ours may be so many times the floor
    // For printing only, as a Figure does not carry its unit.
    const char* unit = "ms";
};

constexpr Benchmark benchmarks[] = {
    {"start", "start to the painted journal", startUp, 2},
    {"search", "a keystroke in the search box", searchKeystroke, 1.5},
    {"save", "saving a card, to the painted journal", saveToJournal, 2},
    {"card", "opening a card", openingCard, 1.3},
    {"history", "opening its history", openingHistory, 1.3},
    {"contracts", "opening its contracts", openingContracts, 1.3},
    {"export", "export of 50,000 x 29", journalExport, 1.3},
    {"backup", "backup", wholeBackup, 1.5},
    {"check", "checking the counterparty table for damage", tableCheck, 1.3},
    {"restore", "restore from table files", restoreFromTableFiles, 1.5},
    {"preview", "preview of 10,000 rows, every page", journalPreview, 2},
    {"memory", "peak memory with the journal open", peakMemory, 3, "MB"},
};

void printHead()
{
    // Stays 0 if the system gives no load.
    double load = 0;
    getloadavg(&load, 1);
    std::printf("100,000 counterparties, 300,000 snapshots; medians; load average %.1f\n", load);
    std::printf("%-10s %-38s %10s %10s %6s %6s\n", "row", "work", "ours", "floor", "ratio", "target");
}

bool meetsTarget(const Benchmark& benchmark, Workstation& station)
{
    const auto [ours, floor] = benchmark.measure(station);
    // With a target of 1.5, a floor of 10 ms allows ours up to 15 ms, that value included.
    const bool met = ours <= floor * benchmark.target;
    std::printf("%-10s %-38s %7.1f %s %7.1f %s %6.2f %6.1f%s\n", benchmark.name, benchmark.work, ours,
                benchmark.unit, floor, benchmark.unit, ours / floor, benchmark.target, met ? "" : "  MISSED");
    return met;
}

bool run(const QStringList& rows)
{
    QStringList known;
    for (const Benchmark& benchmark : benchmarks)
        known << benchmark.name;
    // Checked before the register is filled, so that a mistyped name fails at once.
    for (const QString& row : rows)
        expect(known.contains(row), "some of: " + known.join(' '));

    Workstation station(QApplication::primaryScreen()->size().height());
    fillSampleRegister(station.database(), 100'000);
    printHead();
    bool allMet = true;
    for (const Benchmark& benchmark : benchmarks) {
        // The call stands on the right of &=, which does not short-circuit, so the remaining
        // benchmarks still run after a miss.
        if (rows.isEmpty() || rows.contains(benchmark.name))
            allMet &= meetsTarget(benchmark, station);
    }
    return allMet;
}

} // namespace
} // namespace selvinor

int main(int argc, char** argv)
{
    const QApplication qt(argc, argv);
    QApplication::setCursorFlashTime(0); // a blink would count as the last repaint
    // Line by line even into a pipe, so that each row can be seen as soon as it is measured.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        return selvinor::run(QApplication::arguments().mid(1)) ? EXIT_SUCCESS : EXIT_FAILURE;
    } catch (const selvinor::Failure& failure) {
        std::fprintf(stderr, "bench: %s\n", qUtf8Printable(failure.message()));
        return 2;
    }
}
