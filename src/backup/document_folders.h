// The folders of documents that go with the tables, and which of their files a backup and a restore take.
#pragma once

#include <QStringList>

#include <vector>

namespace selvinor {

// In lower case, without the point.
using Extensions = QStringList;

struct DocumentFolder {
    QString name;
    Extensions listed;        // such files are copied, and a new backup deletes those of the last one
    Extensions clearedFirst;  // such files a restore deletes
    bool copiedWhole = false; // files of any other extension are copied too

    // The names of the files to copy from the folder at `path`.
    QStringList documentsIn(const QString& path) const;
};

const std::vector<DocumentFolder>& documentFolders();

bool hasExtension(const QString& fileName, const Extensions& extensions);

// The names of the files that lie directly in the folder; none if it is not there.
QStringList filesIn(const QString& folder);

} // namespace selvinor
