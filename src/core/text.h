// Comparing and padding text the way the tables need it.
#pragma once

#include <QString>

namespace selvinor {

// The text trimmed and in upper case, recoded letter for letter so that plain binary order is the order of
// the Russian alphabet, with Ё after Е. One key is part of another exactly when its text is.
QString sortKey(const QString& text);

bool equalIgnoringCase(const QString& first, const QString& second);

QString withoutTrailingBlanks(QString text);

// UTF-8 text in «», with whatever would break a line shown by its code, as a value found in a file is shown.
QString quotedAsFound(const QByteArray& utf8);

// A number right-aligned in ten characters, as bank codes and the running numbers of documents are written.
QString tenWide(qint64 number);

} // namespace selvinor
