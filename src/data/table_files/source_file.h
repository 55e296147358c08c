// A file that is read piece by piece and may be damaged anywhere.
#pragma once

#include "core/failure.h"

#include <QFile>

namespace selvinor {

// Says that the file at `path` could not be read, and why.
Failure unreadable(const QString& path, const QString& cause);

// Says that a record of the file holds more than any row may take (the file is whole all the same). `table`
// is for a file that holds several.
Failure tooLarge(const QString& path, const QString& table, qint64 record, const QString& field,
                 qint64 bytes);

class SourceFile
{
public:
    explicit SourceFile(const QString& path);

    // Throws unless the file is at least so long.
    void expectSize(qint64 size) const;

    qint64 size() const { return m_size; }
    void seek(qint64 position);
    void read(char* bytes, qint64 size);

    template <class Part>
    Part read()
    {
        Part part;
        read(reinterpret_cast<char*>(&part), sizeof(Part));
        return part;
    }

    Failure damage(const QString& what) const;

private:
    QFile m_file;
    qint64 m_size = 0;
};

} // namespace selvinor
