/*
 * Decodes single-byte text through tables that hold the UTF-8 form and the sort of each of the 256
 * bytes, and encodes UTF-8 into Windows-1251 through an inverse table built at compile time. The
 * guess cuts text into words, judges each under both code pages by those sorts, and compares the
 * counts at the end. Encoding needs two steps in order: the caller makes room for lengthIn1251()
 * bytes, then encodeIn1251() fills them without any check of its own.
 */
#include "data/table_files/code_page.h"

#include "platform/ansi_code_page.h"

#include <algorithm>

namespace selvinor {
namespace {

// The characters of the bytes from 0x80 up. A byte that has none stands for the control code of its number.
constexpr std::u16string_view windows1251Letters = u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\u0098™љ›њќћџ"
                                                   u"\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
                                                   u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                                   u"абвгдежзийклмнопрстуфхцчшщъыьэюя";
constexpr std::u16string_view dos866Letters = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                              u"абвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                              u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                              u"рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0";
constexpr std::u16string_view windows1252Letters =
    u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"
    u"\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿"
    u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
    u"àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ";

// The largest code point in windows1251Letters. It bounds the inverse table, so any larger code
// has to be turned away before the lookup.
constexpr char16_t highestIn1251 = u'™';

// Indexed by code point. For example, А (U+0410) is character 64 of the upper half and so gets
// byte 0xC0. What the page lacks stays "?".
constexpr auto bytesOf1251 = [] {
    std::array<char, highestIn1251 + 1> bytes{};
    bytes.fill('?');
    for (size_t at = 0; at < windows1251Letters.size(); ++at) {
        // Leaves out the control code that stands for byte 0x98, so that it encodes as "?".
        if (windows1251Letters[at] >= 0xA0)
            bytes[windows1251Letters[at]] = static_cast<char>(0x80 + at);
    }
    return bytes;
}();

// Stand before or after a Russian word without making it less of one.
constexpr std::u16string_view marks = u"«»№–—…‘’‚“”„°§·\u00A0";

constexpr quint8 ansiMark = 0x57;

bool continuesCharacter(char byte)
{
    return (byte & 0xC0) == 0x80;
}

// А to я lie in one run of code points; Ё and ё stand outside it and need their own tests.
bool isRussianLetter(char16_t letter)
{
    return (letter >= u'А' && letter <= u'я') || letter == u'Ё' || letter == u'ё';
}

} // namespace

const CodePage& CodePage::windows1251()
{
    static const CodePage page(windows1251Letters);
    return page;
}

const CodePage& CodePage::dos866()
{
    static const CodePage page(dos866Letters);
    return page;
}

const CodePage* CodePage::marked(quint8 mark)
{
    static const CodePage western(windows1252Letters);
    switch (mark) {
    case windows1251Mark:
        return &windows1251();
    case 0x26:
    case 0x65:
        return &dos866();
    case 0x03:
        return &western;
    // ansiCodePage() may call back with 0x03, which is answered above, so the two do not go round
    // in a circle.
    case ansiMark:
        return ansiCodePage();
    default:
        return nullptr;
    }
}

// Needs 128 characters, one for each byte from 0x80 up. One UTF-16 unit takes at most three bytes
// in UTF-8, which is what Letter::utf8 holds.
CodePage::CodePage(std::u16string_view upperHalf)
{
    for (size_t byte = 0; byte < m_letters.size(); ++byte) {
        const char16_t character = byte < 0x80 ? static_cast<char16_t>(byte) : upperHalf[byte - 0x80];
        const QByteArray utf8 = QString(QChar(character)).toUtf8();
        std::ranges::copy(utf8, m_letters[byte].utf8.begin());
        m_letters[byte].size = static_cast<quint8>(utf8.size());
        m_letters[byte].sort = isRussianLetter(character)                           ? Sort::RussianLetter
                               : marks.find(character) != std::u16string_view::npos ? Sort::Mark
                                                                                    : Sort::Other;
    }
}

void CodePage::appendDecoded(std::string_view bytes, std::string& utf8) const
{
    const size_t start = utf8.size();
    // Makes room for the worst case of three bytes a letter, after whatever the string already
    // holds. Each step copies all three but moves on only by the letter's size, so the next letter
    // overwrites the surplus. "А1" reserves six bytes and keeps three.
    utf8.resize(start + bytes.size() * sizeof(Letter::utf8));
    char* out = utf8.data() + start;
    for (const char byte : bytes) {
        const Letter letter = m_letters[static_cast<quint8>(byte)];
        memcpy(out, letter.utf8.data(), sizeof(letter.utf8));
        out += letter.size;
    }
    utf8.resize(static_cast<size_t>(out - utf8.data()));
}

// Words do not carry over between calls: one split across two calls counts as two.
void CodePageGuess::add(std::string_view bytes)
{
    // A word is taken as a run of letters; the bytes from 0x80 up are letters in both code pages.
    const auto isWordByte = [](char byte) {
        return static_cast<quint8>(byte) >= 0x80 || (byte >= 'A' && byte <= 'Z') ||
               (byte >= 'a' && byte <= 'z');
    };
    for (size_t at = 0; at < bytes.size();) {
        const size_t start = at;
        while (at < bytes.size() && isWordByte(bytes[at]))
            ++at;
        if (at > start)
            addWord(bytes.substr(start, at - start));
        else
            ++at;
    }
}

void CodePageGuess::addWord(std::string_view word)
{
    // Reads the same in both code pages, so it would only add equal counts to both.
    if (std::ranges::all_of(word, [](char byte) { return static_cast<quint8>(byte) < 0x80; }))
        return;
    for (Reading& reading : m_readings) {
        const auto isMark = [&](char byte) { return reading.page->sortOf(byte) == CodePage::Sort::Mark; };
        // Marks are stripped anew for each reading, since one byte may be a mark in one page and a
        // letter in the other: 0xAB is « in Windows-1251 but л in DOS 866.
        std::string_view inner = word;
        while (!inner.empty() && isMark(inner.front()))
            inner.remove_prefix(1);
        while (!inner.empty() && isMark(inner.back()))
            inner.remove_suffix(1);
        if (inner.empty())
            continue;
        // One Latin letter among the Russian ones is enough to make the word garbled. "Привет"
        // written in Windows-1251 counts as a word there, but as garbled in DOS 866, where its
        // first byte, 0xCF, is a box-drawing sign.
        const bool isRussian = std::ranges::all_of(
            inner, [&](char byte) { return reading.page->sortOf(byte) == CodePage::Sort::RussianLetter; });
        ++(isRussian ? reading.words : reading.garbled);
    }
}

const CodePage* CodePageGuess::likelier() const
{
    const auto score = [](const Reading& reading) { return reading.words - reading.garbled; };
    // The strict comparison gives a tie to the first reading, Windows-1251.
    const Reading& best = score(m_readings[1]) > score(m_readings[0]) ? m_readings[1] : m_readings[0];
    if (best.words == 0 && best.garbled == 0)
        return &CodePage::windows1251(); // nothing but Latin letters and digits
    // A stray sign here and there does not make a text unreadable.
    constexpr qint64 wordsToAGarbledOne = 5;
    // With 100 words, 20 garbled ones still pass and 21 do not; with 4 words a single garbled one
    // is too many.
    return best.garbled * wordsToAGarbledOne <= best.words ? best.page : nullptr;
}

const CodePage* ansiCodePage()
{
    constexpr unsigned cyrillic = 1251, western = 1252;
    switch (workstationAnsiCodePage()) {
    case cyrillic:
        return &CodePage::windows1251();
    case western:
        return CodePage::marked(0x03);
    default:
        return nullptr;
    }
}

size_t lengthIn1251(std::string_view utf8)
{
    // Each character has one byte that is not a continuation, so "Ё1" with its three bytes gives
    // 2. encodeIn1251() skips the same bytes, which keeps the two in step.
    return utf8.size() - static_cast<size_t>(std::ranges::count_if(utf8, continuesCharacter));
}

bool fitsIn1251(std::string_view utf8)
{
    std::string bytes(lengthIn1251(utf8), '\0');
    encodeIn1251(utf8, bytes.data());
    // Question marks of the text itself survive encoding, so only a replaced character can make
    // the counts differ: "?→" has one before and two after.
    return std::ranges::count(bytes, '?') == std::ranges::count(utf8, '?');
}

void encodeIn1251(std::string_view utf8, char* out)
{
    for (size_t at = 0; at < utf8.size();) {
        const char first = utf8[at++];
        if (static_cast<quint8>(first) < 0x80) {
            *out++ = first;
        } else if (!continuesCharacter(first)) {
            // The mask suits leads of two and three bytes. A four-byte lead keeps a high bit that
            // puts the code far beyond the table, hence "?". For № (E2 84 96) the code grows from
            // 2 to 132 to 0x2116.
            char32_t code = first & 0x1F;
            for (; at < utf8.size() && continuesCharacter(utf8[at]); ++at)
                code = code << 6 | (utf8[at] & 0x3F);
            *out++ = code <= highestIn1251 ? bytesOf1251[code] : '?';
        }
    }
}

} // namespace selvinor
