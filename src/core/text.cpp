#include "core/text.h"

namespace selvinor {

QString sortKey(const QString& text)
{
    QString key = text.trimmed().toUpper();
    // Ж to Я move up one place to make room for Ё. Я lands on the small «а», which upper case never holds.
    for (QChar& letter : key) {
        const char16_t code = letter.unicode();
        if (code == u'Ё')
            letter = u'Ж';
        else if (code >= u'Ж' && code <= u'Я')
            letter = QChar(code + 1);
    }
    return key;
}

bool equalIgnoringCase(const QString& first, const QString& second)
{
    return sortKey(first) == sortKey(second);
}

QString withoutTrailingBlanks(QString text)
{
    while (text.endsWith(' '))
        text.chop(1);
    return text;
}

QString quotedAsFound(const QByteArray& utf8)
{
    QString shown;
    for (const QChar character : QString::fromUtf8(utf8)) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7F)
            shown += QString("\\x%1").arg(character.unicode(), 2, 16, QChar('0'));
        else
            shown += character;
    }
    return "«" + shown + "»";
}

QString tenWide(qint64 number)
{
    return QString::number(number).rightJustified(10);
}

} // namespace selvinor
