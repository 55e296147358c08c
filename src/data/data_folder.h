// Finding the data folder at start, or making it on the very first one.
#pragma once

#include "data/database.h"

namespace selvinor {

inline constexpr auto containerFile = "dorve.dbc";
inline constexpr const char* companionFiles[] = {"dorve.dct", "dorve.dcx"};
inline constexpr auto companionContent = "Selvinor: the data are in dorve.dbc\n";
inline constexpr auto attachmentFolder = "kdoks";
inline constexpr auto templateFolder = "shabl";
inline constexpr auto writerTemplate = "shvx0.dot";

// The folder that holds dorve.dbc, with a trailing separator: the working folder, else its DATABASE. With
// neither, DATABASE is made, unless one of the two plainly held a database before.
QString findDataFolder(const QString& workingFolder);

// The data folder's own Writer template, or the program's if it has none.
QString ownWriterTemplate(const QString& dataFolder);

// Refuses, touching nothing, a container that is not ours, is damaged or is of a newer schema. The watch is
// told of the waits for other workstations from the first look into the container on.
std::unique_ptr<Database> openDatabase(const QString& dataFolder, LockWatch watch = {});

} // namespace selvinor
