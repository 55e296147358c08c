#include "platform/kept_documents.h"

#include "core/files.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUuid>

namespace selvinor {
namespace {

constexpr qsizetype longestTitle = 100;

// What neither system allows in a file name becomes a blank; a name may not end in a dot on Windows.
QString fileTitle(const QString& title)
{
    static const QRegularExpression forbidden(R"([\\/:*?"<>|\x00-\x1F]+)");
    static const QRegularExpression blanks(R"(\s+)");
    QString name = QString(title).replace(forbidden, " ").replace(blanks, " ").left(longestTitle);
    while (name.endsWith(' ') || name.endsWith('.'))
        name.chop(1);
    return name.trimmed();
}

} // namespace

QString keptDocument(const QString& path, const QString& title)
{
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Selvinor");
    makeFolder(folder.path());
    const QString extension = QFileInfo(path).suffix();
    // Copied rather than moved, since the documents may lie on another disk; the name is taken last, in one
    // step.
    const QString draft =
        folder.filePath(QString(".%1.%2").arg(QUuid::createUuid().toString(QUuid::Id128), extension));
    copyFile(path, draft);
    const QString name =
        (fileTitle(title) + ' ' + QDateTime::currentDateTime().toString("yyyy-MM-dd HH-mm")).trimmed();
    for (int number = 1;; ++number) {
        const QString kept = folder.filePath((number == 1 ? name : QString("%1 (%2)").arg(name).arg(number)) +
                                             '.' + extension);
        if (moveFileIfAbsent(draft, kept))
            return kept;
    }
}

} // namespace selvinor
