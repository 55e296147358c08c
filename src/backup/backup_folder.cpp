#include "backup/backup_folder.h"

#include "backup/document_folders.h"
#include "core/files.h"
#include "data/transfer/listed_tables.h"

#include <QDir>
#include <QScopeGuard>
#include <QSet>

#include <filesystem>

namespace selvinor {
namespace {

// Not plain ".new" and ".old": a user may well keep a backup under such a name.
constexpr auto draftSuffix = ".selvinor-new", asideSuffix = ".selvinor-old", lockSuffix = ".selvinor-lock";

constexpr QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// A link has to stay a link, so it is the folder behind it that is renamed.
QString behindLink(const QString& path)
{
    const QFileInfo entry(path);
    if (!entry.isSymLink())
        return path;
    return entry.exists() ? entry.canonicalFilePath() : entry.symLinkTarget();
}

// Empties and removes one place of the previous backup: its own files are deleted, as are those that the new
// backup has a namesake for, and everything else moves over.
void dissolve(const QString& place, const Extensions& own, const QString& heir)
{
    if (!QFileInfo(place).isDir() || QFileInfo(place).isSymLink())
        return;
    QSet<QString> taken;
    for (const QString& name : QDir(heir).entryList(everything))
        taken << name.toLower();
    for (const QFileInfo& entry : QDir(place).entryInfoList(everything)) {
        const QString name = entry.fileName();
        if (taken.contains(name.toLower()) || (!entry.isDir() && hasExtension(name, own)))
            QFile::remove(entry.filePath());
        else
            moveEntry(entry.filePath(), QDir(heir).filePath(name));
    }
    // Only once it is empty: what could not be removed or moved out of it stays.
    std::error_code error;
    std::filesystem::remove(place.toStdU16String(), error);
    if (error)
        throw Failure(QString("Не удалось удалить прежнюю копию %1: %2.")
                          .arg(QDir::toNativeSeparators(place), causeOf(error, Doing::Writing)));
}

} // namespace

BackupFolder::BackupFolder(const QString& chosenFolder, const QString& dataFolder)
    : m_path(behindLink(pathIn(chosenFolder, "kbackup"))), m_lock(m_path + lockSuffix)
{
    const auto refusal = [&](const QString& reason) {
        return Failure(QString("Не удалось сохранить копию в папку %1: %2.")
                           .arg(QDir::toNativeSeparators(m_path), reason));
    };
    if (liesWithin(dataFolder, m_path))
        throw refusal("в ней находится рабочая база данных");
    if (QFileInfo(m_path).isFile())
        throw refusal("это имя занято файлом");
    makeFolder(chosenFolder);

    // Only the lock of a program that has died can be taken away, however old it is. Where none can be made
    // at all, the next write says why.
    using namespace std::chrono_literals;
    m_lock.setStaleLockTime(1s);
    if (!m_lock.tryLock(1s) && m_lock.error() == QLockFile::LockFailedError)
        throw refusal("туда уже пишет копию другое рабочее место");
    settle(noProgress);
    makeFolder(draft());
}

BackupFolder::~BackupFolder()
{
    QDir(draft()).removeRecursively();
}

QString BackupFolder::draft() const
{
    return m_path + draftSuffix;
}

void BackupFolder::commit(const Progress& progress)
{
    const auto putBackOnFailure = qScopeGuard([this] {
        if (!QFileInfo::exists(m_path))
            QDir().rename(m_path + asideSuffix, m_path);
    });
    if (QFileInfo::exists(m_path)) {
        QFile::setPermissions(draft(), QFile::permissions(m_path));
        moveEntry(m_path, m_path + asideSuffix);
    }
    progress(0, 0);
    moveEntry(draft(), m_path);
    settle(progress);
}

void BackupFolder::settle(const Progress& progress)
{
    const QString aside = m_path + asideSuffix;
    if (lastCompleteBackup(m_path) == aside)
        moveEntry(aside, m_path);
    if (const std::error_code error = removeEntry(draft()))
        throw Failure(QString("Не удалось удалить незаконченную копию %1: %2.")
                          .arg(QDir::toNativeSeparators(draft()), causeOf(error, Doing::Writing)));

    const Extensions tableFiles{"dbf", "cdx", "fpt"};
    for (const DocumentFolder& folder : documentFolders()) {
        progress(0, 0);
        dissolve(pathIn(aside, folder.name), folder.listed, pathIn(m_path, folder.name));
    }
    dissolve(pathIn(aside, registerFolder), tableFiles, pathIn(m_path, registerFolder));
    // A journal left by whoever opened the previous container would be played back into the new one.
    dissolve(aside, tableFiles + Extensions{"dbc", "dct", "dcx", "dbc-journal"}, m_path);
}

QString lastCompleteBackup(const QString& path)
{
    const QString aside = behindLink(path) + asideSuffix;
    return !QFileInfo::exists(path) && QFileInfo::exists(aside) ? aside : path;
}

} // namespace selvinor
