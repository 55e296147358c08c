#include "office/printable_text.h"

namespace selvinor {

QString printable(QString text)
{
    // By way of UTF-8, which has no form for half a surrogate pair.
    if (!text.isValidUtf16())
        text = QString::fromUtf8(text.toUtf8());
    text.replace("\r\n", "\n");
    for (QChar& letter : text) {
        if (QStringView(u"\r\n\u2028\u2029").contains(letter))
            letter = '\n';
        else if (letter.category() == QChar::Other_Control || letter.isNonCharacter())
            letter = ' ';
    }
    return text;
}

} // namespace selvinor
