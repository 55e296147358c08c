// Taking a figure: the program's own work and its floor, measured by turns.
#pragma once

#include "harness/workstation.h"
#include "repaints.h"

namespace selvinor {

// In milliseconds, or in megabytes.
struct Figure {
    double ours;
    double floor;
};

// The medians of so many rounds. Whatever else the machine is doing falls on both sides alike.
Figure byTurns(int rounds, const std::function<double()>& ours, const std::function<double()>& floor);

double milliseconds(Clock::duration duration);
double timed(const std::function<void()>& work);

// From the user's action to the end of the last repaint that it causes.
double timedToRepaint(const std::function<void()>& action);
double timedClick(Workstation& station, const QString& button);

// Throws unless the work that was timed has had its result.
void expect(bool holds, const QString& what);

// Runs a program to its end and returns what it printed.
QByteArray outputOf(const QString& program, const QStringList& arguments, const QString& workingFolder);

// Each of these is given the workstation with the large register, and says what its floor is.
Figure startUp(Workstation& station);
Figure peakMemory(Workstation& station);
Figure searchKeystroke(Workstation& station);
Figure saveToJournal(Workstation& station);
Figure openingCard(Workstation& station);
Figure openingHistory(Workstation& station);
Figure openingContracts(Workstation& station);
Figure journalExport(Workstation& station);
Figure wholeBackup(Workstation& station);
Figure tableCheck(Workstation& station);
Figure restoreFromTableFiles(Workstation& station);
Figure journalPreview(Workstation& station);

} // namespace selvinor
