// The single-byte code pages of table files, to and from UTF-8.
#pragma once

#include <QString>

#include <array>
#include <string>

namespace selvinor {

inline constexpr quint8 windows1251Mark = 0xC9, unmarked = 0;

class CodePage
{
public:
    static const CodePage& windows1251();
    static const CodePage& dos866();

    // The code page that a table file's header names; null for one that is not known and for none.
    static const CodePage* marked(quint8 mark);

    void appendDecoded(std::string_view bytes, std::string& utf8) const;

    // What a byte stands for, as far as telling Russian text from garbled text goes.
    enum class Sort : quint8 { Other, RussianLetter, Mark };
    Sort sortOf(char byte) const { return m_letters[static_cast<quint8>(byte)].sort; }

private:
    explicit CodePage(std::u16string_view upperHalf);

    struct Letter {
        std::array<char, 3> utf8;
        quint8 size;
        Sort sort;
    };
    std::array<Letter, 256> m_letters{};
};

// Tells from the text itself whether a file that names no code page was written in DOS 866 or in
// Windows-1251. Plain Latin letters and digits read alike in both, and prove nothing.
class CodePageGuess
{
public:
    void add(std::string_view bytes);

    // Null if the text reads as Russian in neither; Windows-1251 where it reads alike in both.
    const CodePage* likelier() const;

private:
    void addWord(std::string_view word);

    struct Reading {
        const CodePage* page;
        qint64 words = 0;   // that read as Russian
        qint64 garbled = 0; // that hold anything else than Russian letters, between marks such as « and »
    };
    std::array<Reading, 2> m_readings{{{&CodePage::windows1251()}, {&CodePage::dos866()}}};
};

// The code page of the workstation's programs for text that names none: 1251 on a Russian system.
const CodePage* ansiCodePage();

size_t lengthIn1251(std::string_view utf8);

// Whether every character has its own byte in Windows-1251.
bool fitsIn1251(std::string_view utf8);

// Writes lengthIn1251() bytes. A character outside the code page becomes "?".
void encodeIn1251(std::string_view utf8, char* out);

} // namespace selvinor
