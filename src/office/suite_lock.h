// The lock file that the office suite keeps beside a document while it has the document open.
#pragma once

#include <QString>

namespace selvinor {

// Whether the suite may be given the document under its own name: no suite has it open. A lock that a suite
// of this user on this computer left behind, having ended without closing the document, is removed on the
// way; the suite would otherwise ask the user about it.
bool isFreeForSuite(const QString& path);

} // namespace selvinor
