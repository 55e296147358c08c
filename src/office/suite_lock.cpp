#include "office/suite_lock.h"

#include "platform/workstation.h"

#include <QDir>
#include <QSysInfo>

namespace selvinor {
namespace {

constexpr qint64 longestLock = 4096;

// The lock holds one entry, ended by a semicolon: the name in the suite's user data, the logon name, the
// computer, the time and the suite's profile, parted by commas. A backslash takes the next character as it
// is.
QStringList lockFields(const QString& lock)
{
    QStringList fields{QString()};
    for (qsizetype at = 0; at < lock.size() && lock[at] != ';'; ++at) {
        if (lock[at] == '\\' && at + 1 < lock.size())
            fields.last() += lock[++at];
        else if (lock[at] == ',')
            fields.append(QString());
        else
            fields.last() += lock[at];
    }
    return fields;
}

// The suite may write the computer's name with its domain.
QString computerName(const QString& name)
{
    return name.section('.', 0, 0).toLower();
}

bool isLeftHere(const QString& lock)
{
    QFile file(lock);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QStringList fields = lockFields(QString::fromUtf8(file.read(longestLock)));
    return fields.size() > 2 && fields[1] == logonName() &&
           computerName(fields[2]) == computerName(QSysInfo::machineHostName());
}

} // namespace

bool isFreeForSuite(const QString& path)
{
    const QFileInfo document(path);
    const QString lock = document.dir().filePath(".~lock." + document.fileName() + '#');
    if (!QFileInfo::exists(lock))
        return true;
    // Another computer's suite, or another user's, may still have it open, and this one cannot see theirs.
    return isLeftHere(lock) && !isFileInUse(path) && QFile::remove(lock);
}

} // namespace selvinor
