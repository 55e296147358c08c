/*
 * Hands out fresh file names in a cache folder of this user and sweeps out what earlier calls left
 * there. A request for a name closes the private folder to others before it makes the subfolder
 * and sweeps it.
 */
#include "office/temporary_documents.h"

#include "core/files.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QUuid>

namespace selvinor {
namespace {

constexpr qint64 secondsToLoad = 600;

QString privatePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + "/selvinor";
}

QString documentsPath()
{
    return privatePath() + "/documents";
}

} // namespace

QString privateFolder()
{
    QString path = privatePath();
    makeFolder(path);
    // Set on every call, so a folder that was already there with wider rights is narrowed too; a
    // failure throws before any path is handed out.
    if (!QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw Failure(QString("Не удалось закрыть папку %1 от других пользователей: %2.")
                          .arg(QDir::toNativeSeparators(path), causeOf(lastSystemError(), Doing::Writing)));
    return path;
}

QString newTemporaryDocument(const QString& extension)
{
    privateFolder();
    makeFolder(documentsPath());
    clearTemporaryDocuments();
    return QString("%1/%2.%3").arg(documentsPath(), QUuid::createUuid().toString(QUuid::Id128), extension);
}

void clearTemporaryDocuments()
{
    // With 600 seconds, a file last written at 12:00 goes in the first sweep after 12:10.
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-secondsToLoad);
    for (const QFileInfo& file : QDir(documentsPath()).entryInfoList(QDir::Files | QDir::Hidden)) {
        // One that cannot be removed now is tried again the next time.
        if (file.lastModified() < limit)
            QFile::remove(file.filePath());
    }
}

} // namespace selvinor
