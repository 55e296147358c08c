// Handing files, folders and mail addresses to the desktop. Each function throws a Failure if the system
// has nothing that could take them.
#pragma once

#include <QString>

namespace selvinor {

// Opens the file in the system's program for its type.
void openFile(const QString& path);

// Opens a plain file-manager window.
void openFileManager();

// Starts a new message in the system's mail program. Nothing in the address can add recipients, attachments
// or arguments.
void openMailTo(const QString& address);

} // namespace selvinor
