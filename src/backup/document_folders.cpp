/*
 * Holds the fixed table of document folders, with the extensions copied and cleared in each, and
 * the tests that pick files from them. documentsIn() lists through filesIn() and filters by
 * hasExtension(), so an unreadable folder stops the caller instead of yielding nothing.
 */
#include "backup/document_folders.h"

#include "core/failure.h"
#include "data/data_folder.h"

#include <QDir>

namespace selvinor {

QStringList DocumentFolder::documentsIn(const QString& path) const
{
    QStringList names = filesIn(path);
    names.removeIf([this](const QString& file) { return !copiedWhole && !hasExtension(file, listed); });
    return names;
}

const std::vector<DocumentFolder>& documentFolders()
{
    static const Extensions scans{"jpg", "jpeg", "bmp", "gif", "giff", "tif", "tiff", "pdf"};
    static const Extensions office{"doc", "xls", "docx", "xlsx"};
    static const Extensions both = scans + office;
    // After the name come listed, clearedFirst and copiedWhole. In the template folder dotx is
    // copied but not cleared.
    static const std::vector<DocumentFolder> folders{
        {"uchdok", both, both},   {attachmentFolder, both, both, true},
        {"photos", scans, scans}, {"akts", both, both},
        {"doks", office, office}, {templateFolder, {"dot", "dotx"}, {"dot"}},
    };
    return folders;
}

bool hasExtension(const QString& fileName, const Extensions& extensions)
{
    // suffix() takes what follows the last point: "act.2.PDF" gives pdf.
    return extensions.contains(QFileInfo(fileName).suffix().toLower());
}

QStringList filesIn(const QString& folder)
{
    // A folder that is closed, or lies on a disk that is not connected, would otherwise pass for an empty
    // one.
    if (const QFileInfo info(folder); info.isDir() ? !info.isReadable() : info.isSymLink())
        throw Failure(
            QString("Не удалось прочитать папку %1: нет доступа.").arg(QDir::toNativeSeparators(folder)));
    // Links to anything but a folder were refused above. A missing folder passes both tests and
    // gives an empty list.
    if (QFileInfo::exists(folder) && !QFileInfo(folder).isDir())
        throw Failure(QString("Не удалось прочитать папку %1: %2.")
                          .arg(QDir::toNativeSeparators(folder), fileInTheWay(folder)));
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace selvinor
