// Finding and starting the office programs. Each function throws a Failure if the program is not there.
#pragma once

#include <QString>

namespace selvinor {

// The executable of the installed office suite (LibreOffice or OpenOffice.org), for its command line.
QString suiteProgram();

// Opens the file in the suite under its own name.
void openInSuite(const QString& path);

// Opens the file's content in the suite as a new, untitled document.
void openNewInSuite(const QString& path);

// Opens the file's content as a new document in MS Office or, where there is none, in the program that the
// system has for the type.
void openNewInMsOffice(const QString& path);

} // namespace selvinor
