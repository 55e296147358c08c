// Finding and starting the office programs. Each function throws a Failure if the program is not there.
#pragma once

#include <QString>

class QProcess;

namespace selvinor {

// The executable of the installed office suite (LibreOffice or OpenOffice.org), for its command line.
QString suiteProgram();

// Starts the suite unseen for one piece of work, as a group of processes that endSuiteGroup() ends together.
void startSuiteGroup(QProcess& suite, const QStringList& arguments);

// Ends whatever of that group still runs, and returns only once none of it does: a process of the suite that
// lived on would take the next piece of work on the same profile and drop it.
void endSuiteGroup(QProcess& suite);

// Opens the file in the suite under its own name.
void openInSuite(const QString& path);

// Opens the file's content in the suite as a new, untitled document.
void openNewInSuite(const QString& path);

// Opens the file's content as a new document in MS Office or, where there is none, in the program that the
// system has for the type. A program that can only take the file under its own name gets a kept document
// instead, named by the title, which says what the document is and whose.
void openNewInMsOffice(const QString& path, const QString& title);

// Whether Word or Excel is installed for the user.
bool msOfficeIsInstalled();

} // namespace selvinor
