// The link that starts a new e-mail message.
#pragma once

#include <QString>

namespace selvinor {

// "mailto:" and the trimmed address, percent-encoded so that all of it stays one recipient.
QString mailLink(const QString& address);

} // namespace selvinor
