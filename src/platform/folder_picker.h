// The folder picker: asks the user for a folder in the system's own dialog.
#pragma once

#include <QFileDialog>
#include <QStandardPaths>

#include <optional>

namespace selvinor {

class SH_GetFolder
{
public:
    // The full path with the system's separators, or an empty text after a cancel. What is left out is taken
    // from the members below; the owner is then the active window.
    QString BrowseFolders(QWidget* hwndowner = nullptr, const std::optional<QString>& smessage = {},
                          std::optional<QFileDialog::Options> browset = {},
                          std::optional<QStandardPaths::StandardLocation> rootfolder = {});

    QFileDialog::Options browsetype = QFileDialog::ShowDirsOnly;                   // how the dialog behaves
    QStandardPaths::StandardLocation foldertype = QStandardPaths::DesktopLocation; // where it opens
    QString caption = "Укажите папку";                                             // what it asks
    QString selectedfolder;                                                        // the last call's result
};

} // namespace selvinor
