// What the operating system said of a failed operation, in words for the user.
#pragma once

#include <QString>

#include <system_error>

namespace selvinor {

// The error that the system gave to this thread's last failed call: errno, or Windows' last error.
std::error_code lastSystemError();

// Forgets it, so that a failure that follows without a word of the system's is not blamed on an older one.
void clearSystemError();

// The same for a number that such a call gave.
std::error_code systemError(int value);

// Whether another program holds the file for a moment, as a virus scanner does, or on Windows a process that
// is removing another name of the same file.
bool isInUse(std::error_code error);

enum class Doing { Reading, Writing };

// "нет права записи", "на диске нет свободного места" and the like, for a file that was being read or
// written.
QString causeOf(std::error_code error, Doing doing);

// Whether the error may have been given because a file stands where a folder should be. The system says so
// outright by "not a directory" (on Windows "the directory name is invalid"); a folder that cannot be made
// because "it exists", and on Windows one whose path "is not found", may have the same cause.
bool mayBeFileInTheWay(std::error_code error);

// The cause when `file` stands where a folder should be, with what to do about it.
QString fileInTheWay(const QString& file);

} // namespace selvinor
