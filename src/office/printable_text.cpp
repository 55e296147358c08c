#include "office/printable_text.h"

#include <algorithm>

namespace selvinor {
namespace {

// Nearly every text is, and a sheet passes a million of them through here.
bool printableAlready(QStringView text)
{
    return std::ranges::all_of(text, [](QChar letter) {
        const char16_t code = letter.unicode();
        return (code >= u' ' && code < 0x7F) || (code >= 0xA0 && code < 0x2028) ||
               (code > 0x2029 && code < 0xD800);
    });
}

} // namespace

QString printable(QString text)
{
    if (printableAlready(text))
        return text;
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
