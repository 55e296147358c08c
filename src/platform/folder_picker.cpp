/*
 * Shows the system's folder dialog, with the members standing in for arguments left out, and keeps
 * the answer for later reading.
 */
#include "platform/folder_picker.h"

#include <QApplication>

namespace selvinor {

QString SH_GetFolder::BrowseFolders(QWidget* hwndowner, const std::optional<QString>& smessage,
                                    std::optional<QFileDialog::Options> browset,
                                    std::optional<QStandardPaths::StandardLocation> rootfolder)
{
    const QString root = QStandardPaths::writableLocation(rootfolder.value_or(foldertype));
    const QString folder = QFileDialog::getExistingDirectory(
        hwndowner ? hwndowner : QApplication::activeWindow(), smessage.value_or(caption).trimmed(),
        QFileInfo(root).isDir() ? root : QDir::homePath(), browset.value_or(browsetype));
    // After a cancel the folder is empty and stays so through both calls, which replaces an
    // earlier choice.
    selectedfolder = QDir::toNativeSeparators(QDir::cleanPath(folder));
    return selectedfolder;
}

} // namespace selvinor
