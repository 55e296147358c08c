// The fixed parts of a table file (.dbf) and of its memo file (.fpt), byte for byte.
#pragma once

#include <QtEndian>

#include <array>

namespace selvinor::layout {

struct Header {
    quint8 version;
    quint8 year, month, day;
    quint32_le recordCount;
    quint16_le firstRecordAt;
    quint16_le recordLength;
    std::array<char, 16> spare;
    quint8 flags;
    quint8 codePage;
    std::array<char, 2> padding;
};

// One follows the header for each field.
struct Field {
    std::array<char, 11> name;
    char type;
    quint32_le offset; // not to be relied on when reading
    quint8 length;
    quint8 decimals;
    quint8 flags;
    std::array<char, 13> spare;
};

struct MemoHeader {
    quint32_be nextFreeBlock;
    quint16_be spare;
    quint16_be blockSize;
    std::array<char, 504> padding;
};

// Opens each value in the memo file.
struct MemoBlock {
    quint32_be type;
    quint32_be length;
};

static_assert(sizeof(Header) == 32 && sizeof(Field) == 32 && sizeof(MemoHeader) == 512);

inline constexpr quint8 writtenVersion = 0x30;
inline constexpr quint8 readVersions[] = {0x30, 0x31, 0x32, 0x03, 0xF5};
inline constexpr quint8 visualFoxProVersions[] = {0x30, 0x31, 0x32}; // the only ones with Field::flags
inline constexpr quint8 hasMemoFile = 2;                             // in Header::flags
inline constexpr quint8 mayBeNull = 2;                               // in Field::flags
inline constexpr char nullFlagsType = '0';
inline constexpr quint32 objectBlock = 0, textBlock = 1; // MemoBlock::type
inline constexpr char endOfFields = 0x0D, endOfFile = 0x1A;
inline constexpr char liveRecord = ' ', deletedRecord = '*';
inline constexpr size_t containerPathLength = 263; // follows endOfFields
inline constexpr size_t widestText = 254, widestNumber = 20, mostFields = 255;

template <class Part>
std::string_view bytesOf(const Part& part)
{
    return {reinterpret_cast<const char*>(&part), sizeof(Part)};
}

} // namespace selvinor::layout
