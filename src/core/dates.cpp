#include "core/dates.h"

#include <QRegularExpression>

namespace selvinor {

QString dateFormatOf(const QLocale& locale)
{
    static const QRegularExpression numeric("^(d{1,2}|M{1,2}|y+)([./-]) ?(d{1,2}|M{1,2})[./-] ?(d{1,2}|y+)");
    const auto match = numeric.match(locale.dateFormat(QLocale::ShortFormat));
    if (locale.language() == QLocale::C || !match.hasMatch())
        return "dd.MM.yyyy";

    QStringList sections;
    for (const int group : {1, 3, 4}) {
        const QChar letter = match.captured(group).front();
        sections << QString(letter == 'y' ? 4 : 2, letter);
    }
    return sections.join(match.captured(2));
}

const QString& dateFormat()
{
    static const QString format = dateFormatOf(QLocale::system());
    return format;
}

QString dateText(QDate date)
{
    return date.toString(dateFormat());
}

QString printedDate(QDate date)
{
    static const QString empty = QString(dateFormat()).replace(QRegularExpression("[dMy]"), " ");
    return date.isValid() ? dateText(date) : empty;
}

QDate parseDate(const QString& text)
{
    return QDate::fromString(text.trimmed(), dateFormat());
}

} // namespace selvinor
