// The file beside a table file that holds its long texts and embedded objects.
#pragma once

#include "core/files.h"
#include "data/table_files/source_file.h"

#include <optional>

namespace selvinor {

// Where the memo file of a table file is, or would be.
QString memoFileOf(const QString& tableFile);

// A value in the memo file that is longer than the reader may take.
struct MemoTooLong {
    qint64 length;
};

// A value that starts in the memo file but runs past its end.
struct MemoCutShort {
    quint32 block;
};

class MemoReader
{
public:
    explicit MemoReader(const QString& path);

    // The value that starts in that block; none if the block lies in the header or past the end.
    std::optional<std::string> read(quint32 block, qint64 limit);

    Failure damage(const QString& what) const { return m_file.damage(what); }

private:
    SourceFile m_file;
    qint64 m_blockSize;
};

class MemoWriter
{
public:
    explicit MemoWriter(const QString& path);

    // Returns the block in which the value starts.
    quint32 append(quint32 blockType, std::string_view value);
    void commit();

private:
    NewFile m_file;
    quint32 m_nextFreeBlock;
};

} // namespace selvinor
