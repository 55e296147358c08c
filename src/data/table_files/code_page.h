// The single-byte code pages of table files, to and from UTF-8.
#pragma once

#include <QString>

#include <array>
#include <string>

namespace selvinor {

inline constexpr quint8 windows1251Mark = 0xC9;

class CodePage
{
public:
    // The code page that a table file's header names; null for one that is not known.
    static const CodePage* marked(quint8 mark);

    void appendDecoded(std::string_view bytes, std::string& utf8) const;

private:
    explicit CodePage(std::u16string_view upperHalf);

    struct Letter {
        std::array<char, 3> utf8;
        quint8 size;
    };
    std::array<Letter, 256> m_letters{};
};

size_t lengthIn1251(std::string_view utf8);

// Writes lengthIn1251() bytes. A character outside the code page becomes "?".
void encodeIn1251(std::string_view utf8, char* out);

} // namespace selvinor
