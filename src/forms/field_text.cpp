/*
 * Converts between stored values and the text in a box, and limits what can be typed. The check is
 * split in two: the validators set by restrictTyping() let unfinished input stand, while
 * fieldValue() reads the finished text and throws a Failure quoting a date or sum it cannot
 * accept. Date layout, tool tip and error message all follow dateFormat(), so they change
 * together.
 */
#include "forms/field_text.h"

#include "core/dates.h"
#include "core/failure.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace selvinor {
namespace {

QString dateFormatInRussian()
{
    // A format of dd.MM.yyyy is shown as дд.мм.гггг.
    return QString(dateFormat()).replace('d', u'д').replace('M', u'м').replace('y', u'г');
}

// A text copied from a spreadsheet or a letter brings its line breaks and tabs along.
class OneLineValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& text, int&) const override
    {
        // One character replaces one character, so the length stays the same and the cursor
        // position remains valid.
        text = onOneLine(text);
        return Acceptable;
    }
};

// Only digits and separators are taken. An unfinished or impossible date is kept as typed and refused, with a
// message that quotes it, when the box is left: a keystroke dropped here would change what the message
// quotes.
class DateValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& text, int& position) const override
    {
        static const QRegularExpression digitsAndSeparators(R"(^[0-9.,/\s-]*$)");
        if (!digitsAndSeparators.match(text).hasMatch())
            return Invalid;
        // Only typing at the end is laid out; a correction in the middle is left alone, as
        // rewriting the text would displace the cursor.
        if (position == text.size()) {
            text = laidOut(text);
            position = static_cast<int>(text.size());
        }
        return Acceptable;
    }

private:
    // "0503" becomes "05.03", and "5,3," becomes "05.03.".
    static QString laidOut(const QString& typed)
    {
        const QString& format = dateFormat();
        QString text;
        // Tells whether the format has a separator `ahead` places past the text built so far;
        // false beyond the format's end.
        const auto atSeparator = [&](int ahead) {
            return text.size() + ahead < format.size() && !format[text.size() + ahead].isLetter();
        };
        for (const QChar character : typed.trimmed()) {
            // A separator typed one place early means a one-digit part: with dd.MM.yyyy, "5,"
            // first becomes "05", then "05.".
            if (!character.isDigit() && atSeparator(1) && !text.isEmpty())
                text.insert(text.size() - 1, '0');
            // The separator waits for the next character, so Backspace can remove it: "05" stays
            // "05". A second separator, as in "5,,", adds nothing, while surplus digits are kept
            // for the message to quote.
            if (atSeparator(0))
                text += format[text.size()];
            if (character.isDigit())
                text += character;
        }
        return text;
    }
};

} // namespace

QString fieldText(FieldType type, const QVariant& value)
{
    switch (type) {
    case FieldType::Date:
        return dateText(value.toDate());
    case FieldType::Money:
        return moneyText(value.toLongLong());
    case FieldType::General:
        return value.toBool() ? "Gen: есть" : "Gen: пусто";
    default:
        return value.toString();
    }
}

QVariant fieldValue(FieldType type, const QString& text)
{
    switch (type) {
    case FieldType::Date:
        if (!text.trimmed().isEmpty() && !parseDate(text).isValid())
            throw Failure(
                QString("«%1» — это не дата. Введите дату в виде %2.").arg(text, dateFormatInRussian()));
        return parseDate(text);
    case FieldType::Money:
        if (const auto sum = parseMoney(text))
            return *sum;
        throw Failure(
            QString("«%1» — это не сумма. Введите рубли и копейки через запятую или точку.").arg(text));
    case FieldType::Number:
        // Empty text or a lone minus, which the validator lets through, reads as 0.
        return text.toLongLong();
    default:
        return text;
    }
}

QString onOneLine(QString text)
{
    // In a pattern \v covers all vertical white space, not just the vertical tab; "\r\n" becomes
    // two spaces.
    static const QRegularExpression breakOrTab(R"([\v\t])");
    return text.replace(breakOrTab, " ");
}

void restrictTyping(QLineEdit& box, FieldType type)
{
    const auto allow = [&box](const char* pattern) {
        box.setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), &box));
        box.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    if (type == FieldType::Date) {
        box.setValidator(new DateValidator(&box));
        box.setToolTip("Дата в виде " + dateFormatInRussian());
    } else if (type == FieldType::Money) {
        // Up to 15 digits, each with an optional ordinary or no-break space before it, then up to
        // two decimals: "1 234,50" passes, "12,345" does not. The optional \n admits a pasted text
        // that ends in a line break.
        allow(R"(-?(?:[ \x{A0}]?[0-9]){0,15}[ \x{A0}]?(?:[.,][0-9]{0,2})?\n?)");
    } else if (type == FieldType::Number) {
        allow("-?[0-9]{0,10}");
    } else {
        box.setValidator(new OneLineValidator(&box));
    }
}

} // namespace selvinor
