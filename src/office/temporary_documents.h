// Where documents lie, out of other users' sight, on their way to an office program.
#pragma once

#include <QString>

namespace selvinor {

// A folder of this user that nobody else can read. It is made if it is not there.
QString privateFolder();

// A path in the private folder that no file has yet. The extension comes without its dot.
QString newTemporaryDocument(const QString& extension);

// Removes the documents that are some minutes old. A younger one may still be on its way into an office
// program, from this instance or from another. Runs with every new document; meant for start and exit too.
void clearTemporaryDocuments();

} // namespace selvinor
