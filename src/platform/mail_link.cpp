/*
 * Builds a mailto link: "a?b@c" becomes "mailto:a%3Fb@c".
 */
#include "platform/mail_link.h"

#include <QUrl>

namespace selvinor {

QString mailLink(const QString& address)
{
    return "mailto:" + QString::fromLatin1(QUrl::toPercentEncoding(address.trimmed(), "@"));
}

} // namespace selvinor
