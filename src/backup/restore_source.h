// The folder that a restore reads: a backup, or the data folder of this or an earlier version.
#pragma once

#include "backup/document_swap.h"
#include "data/table_files/row_source.h"

namespace selvinor {

// Whether the folder holds the three files of a container.
bool holdsData(const QString& folder);

// Nothing is read through a link that leads out of the folder.
class RestoreSource
{
public:
    // Throws if the folder is the data folder itself, or its container cannot be used.
    RestoreSource(const QString& folder, const QString& dataFolder);

    // Null if the source lacks the table.
    std::unique_ptr<RowSource> rowsOf(const QString& table) const;

    // A folder that the source lacks gets a change that changes nothing.
    DocumentChange documentsOf(const DocumentFolder& folder) const;

private:
    enum class Entry { File, Folder };

    // False if nothing is at the path. Throws if what is there is of the other kind or lies elsewhere.
    bool has(Entry kind, const QString& path) const;
    void openContainer(const QString& path);

    QString m_folder;
    std::unique_ptr<Connection> m_container; // only if it is one of ours
};

} // namespace selvinor
