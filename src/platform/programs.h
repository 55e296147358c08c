// Starting the desktop's programs, which live on when this one ends.
#pragma once

#include <QStringList>

namespace selvinor {

// The office suite's executable, or nothing. Each system looks for it in its own office_programs.cpp.
QString findSuite();

void startProgram(const QString& executable, const QStringList& arguments);

// The file's absolute path, which no program can mistake for an option or a link. Fails if the file is not
// there, since a program that has been started cannot report it back.
QString fileArgument(const QString& path);

} // namespace selvinor
