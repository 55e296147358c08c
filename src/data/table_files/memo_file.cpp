/*
 * Reads and writes a file of equal blocks, in which each value starts on a block boundary behind a
 * head with its type and length. The writer puts down a blank header first and fills it in on
 * commit(), which therefore has to come after the last append().
 */
#include "data/table_files/memo_file.h"

#include "data/table_files/layout.h"

#include <QFileInfo>

namespace selvinor {
namespace {

constexpr quint16 writtenBlockSize = 64;

} // namespace

QString memoFileOf(const QString& tableFile)
{
    const QFileInfo table(tableFile);
    return pathIn(table.path(), table.completeBaseName() + ".fpt");
}

MemoReader::MemoReader(const QString& path)
    : m_file(path), m_blockSize(m_file.read<layout::MemoHeader>().blockSize)
{
}

std::optional<std::string> MemoReader::read(quint32 block, qint64 limit)
{
    // A table whose memos are all empty is read without it.
    if (m_blockSize == 0)
        throw m_file.damage("в его заголовке размер блока равен 0");
    const qint64 start = block * m_blockSize;
    // A pointer into the header or past the end counts as no value rather than as damage.
    if (std::cmp_less(start, sizeof(layout::MemoHeader)) || start >= m_file.size())
        return std::nullopt;
    const qint64 dataStart = start + qint64{sizeof(layout::MemoBlock)};
    if (dataStart > m_file.size())
        throw MemoCutShort{block};
    m_file.seek(start);
    const qint64 length = m_file.read<layout::MemoBlock>().length;
    // Checked before any memory is taken, so a damaged length cannot ask for more than the file
    // holds.
    if (dataStart + length > m_file.size())
        throw MemoCutShort{block};
    if (length > limit)
        throw MemoTooLong{length};
    std::string value(static_cast<size_t>(length), '\0');
    m_file.read(value.data(), length);
    return value;
}

// Values start right after the header: 512 / 64 makes block 8 the first.
MemoWriter::MemoWriter(const QString& path)
    : m_file(path), m_nextFreeBlock(sizeof(layout::MemoHeader) / writtenBlockSize)
{
    m_file.write(layout::bytesOf(layout::MemoHeader{}));
}

quint32 MemoWriter::append(quint32 blockType, std::string_view value)
{
    const layout::MemoBlock head{quint32_be(blockType), quint32_be(static_cast<quint32>(value.size()))};
    std::string blocks(layout::bytesOf(head));
    blocks += value;
    // Rounds up to whole blocks, the rest being zeros. A value of 100 bytes with its 8-byte head
    // takes two blocks; an empty one still takes one.
    const size_t count = (blocks.size() + writtenBlockSize - 1) / writtenBlockSize;
    blocks.resize(count * writtenBlockSize);
    m_file.write(blocks);
    return std::exchange(m_nextFreeBlock, m_nextFreeBlock + count);
}

void MemoWriter::commit()
{
    layout::MemoHeader header{};
    header.nextFreeBlock = m_nextFreeBlock;
    header.blockSize = writtenBlockSize;
    m_file.rewind();
    m_file.write(layout::bytesOf(header));
    m_file.commit();
}

} // namespace selvinor
