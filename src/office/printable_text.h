// Stored text made fit for paper.
#pragma once

#include <QString>

namespace selvinor {

// Every kind of line end becomes '\n', and every other control character a blank: a word processor would
// take some of them for page breaks and field codes, and XML cannot hold them at all.
QString printable(QString text);

} // namespace selvinor
