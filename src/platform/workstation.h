// Who works at this computer, and which files are in use.
#pragma once

#include <QString>

namespace selvinor {

// The name under which the user logged on, as the system gives it to every program.
QString logonName();

// Whether a program has the file open: one of this computer on Linux; on Windows one anywhere, if the file
// lies on a share.
bool isFileInUse(const QString& path);

} // namespace selvinor
