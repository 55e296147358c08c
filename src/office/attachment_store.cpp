#include "office/attachment_store.h"

#include "core/files.h"
#include "data/data_folder.h"

#include <QDir>
#include <QRegularExpression>
#include <QUuid>

namespace selvinor {
namespace {

const QRegularExpression& separator()
{
    static const QRegularExpression anySystems(R"([\\/:])");
    return anySystems;
}

// Where a file is written before it takes its place. It is a folder because backups take every file that lies
// directly in kdoks, and would keep whatever a killed program had half written there.
class DraftFolder : public QDir
{
public:
    explicit DraftFolder(const QDir& kdoks)
        : QDir(kdoks.filePath(prefix + QUuid::createUuid().toString(QUuid::Id128).left(8)))
    {
        // A younger one may be another workstation's, and still in use.
        const QDateTime abandoned = QDateTime::currentDateTime().addDays(-1);
        for (const QFileInfo& other : kdoks.entryInfoList({prefix + '*'}, Dirs | Hidden | NoSymLinks)) {
            if (other.lastModified() < abandoned)
                QDir(other.filePath()).removeRecursively();
        }
        makeFolder(path());
    }

    ~DraftFolder() { removeRecursively(); }
    Q_DISABLE_COPY_MOVE(DraftFolder)

private:
    static inline const QString prefix = ".attach-";
};

} // namespace

QString slotStem(qint64 owner, int slot)
{
    return registerStem(owner, 'a', slot);
}

QString registerStem(qint64 owner, QChar letter, qint64 item)
{
    return QString("file%1%2%3").arg(owner).arg(letter).arg(item);
}

QString contractStem(qint64 owner, qint64 item)
{
    return QString("dog%1s%2").arg(owner).arg(item);
}

QString attachmentExtension(const QString& path)
{
    // What is a plain character in a name on one system is a separator on the other.
    const QString name = QFileInfo(path).fileName().trimmed().replace(separator(), "_");
    const auto pointAt = [&](int fromEnd) {
        return name.size() >= fromEnd && name[name.size() - fromEnd] == '.';
    };
    return name.right(!pointAt(4) && pointAt(5) ? 4 : 3);
}

AttachmentStore::AttachmentStore(const QString& dataFolder) : m_folder(pathIn(dataFolder, attachmentFolder))
{
}

std::optional<QString> AttachmentStore::pathOf(const QString& name) const
{
    const QString bare = name.trimmed();
    if (bare.isEmpty() || bare == "." || bare == ".." || bare.contains(separator()))
        return std::nullopt;
    return pathIn(m_folder, bare);
}

void AttachmentStore::attach(const Attachment& attachment, const QString& source,
                             const Progress& progress) const
{
    const QString name = attachment.stem + '.' + attachmentExtension(source);
    const QString path = QDir(m_folder).filePath(name);
    const QString namesake = pathIn(m_folder, name);
    makeFolder(m_folder);
    const DraftFolder draft(m_folder);
    copyFile(source, draft.filePath(name), progress);

    // Every wait for another workstation, for one that only reads too, comes before anything moves: nothing
    // may end it with the new file in place and the record as it was. The record's change counts only when
    // the file is in place.
    Transaction naming(attachment.record.database().connection(), Transaction::Intent::WriteAlone);
    const QString named = attachment.record[attachment.nameField];
    if (named != name)
        attachment.record.write({{attachment.nameField, name}});
    // The file that the record names is replaced in one step, and kept aside until the commit has gone
    // through. Whatever else stands in the way is named by nothing.
    const std::optional<QString> old = pathOf(named);
    const bool replacesNamed = old && QFileInfo::exists(path) && isSameEntry(*old, path);
    const QString previous = draft.filePath("previous");
    if (replacesNamed)
        keepAside(path, previous);
    moveEntry(draft.filePath(name), path);
    try {
        naming.commit();
    } catch (const Failure&) {
        if (replacesNamed)
            moveEntry(previous, path);
        else
            QFile::remove(path);
        throw;
    }

    // A name in another letter case is the same attachment, also where the file system thinks otherwise.
    if (namesake != path)
        QFile::remove(namesake);
}

void AttachmentStore::clear(const Attachment& attachment) const
{
    const std::optional<QString> path = pathOf(attachment.record[attachment.nameField]);
    attachment.record.write({{attachment.nameField, {}}});
    // A file that stays behind is named by nothing and does no harm.
    if (path)
        QFile::remove(*path);
}

} // namespace selvinor
