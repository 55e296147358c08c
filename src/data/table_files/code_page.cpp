#include "data/table_files/code_page.h"

#include <algorithm>

namespace selvinor {
namespace {

// The characters of the bytes from 0x80 up. A byte that has none stands for the control code of its number.
constexpr std::u16string_view windows1251 = u"ЂЃ‚ѓ„…†‡€‰Љ‹ЊЌЋЏђ‘’“”•–—\u0098™љ›њќћџ"
                                            u"\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
                                            u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                            u"абвгдежзийклмнопрстуфхцчшщъыьэюя";
constexpr std::u16string_view dos866 = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
                                       u"абвгдежзийклмноп░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
                                       u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
                                       u"рстуфхцчшщъыьэюяЁёЄєЇїЎў°∙·√№¤■\u00A0";
constexpr std::u16string_view windows1252 = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ"
                                            u"\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿"
                                            u"ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"
                                            u"àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ";

constexpr char16_t highestIn1251 = u'™';

constexpr auto bytesOf1251 = [] {
    std::array<char, highestIn1251 + 1> bytes{};
    bytes.fill('?');
    for (size_t at = 0; at < windows1251.size(); ++at) {
        if (windows1251[at] >= 0xA0)
            bytes[windows1251[at]] = static_cast<char>(0x80 + at);
    }
    return bytes;
}();

bool continuesCharacter(char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

const CodePage* CodePage::marked(quint8 mark)
{
    static const CodePage cyrillic(windows1251), dos(dos866), western(windows1252);
    switch (mark) {
    case 0:
    case windows1251Mark:
        return &cyrillic;
    case 0x26:
    case 0x65:
        return &dos;
    case 0x03:
        return &western;
    default:
        return nullptr;
    }
}

CodePage::CodePage(std::u16string_view upperHalf)
{
    for (size_t byte = 0; byte < m_letters.size(); ++byte) {
        const QChar letter(byte < 0x80 ? static_cast<char16_t>(byte) : upperHalf[byte - 0x80]);
        const QByteArray utf8 = QString(letter).toUtf8();
        std::ranges::copy(utf8, m_letters[byte].utf8.begin());
        m_letters[byte].size = static_cast<quint8>(utf8.size());
    }
}

void CodePage::appendDecoded(std::string_view bytes, std::string& utf8) const
{
    const size_t start = utf8.size();
    utf8.resize(start + bytes.size() * sizeof(Letter::utf8));
    char* out = utf8.data() + start;
    for (const char byte : bytes) {
        const Letter letter = m_letters[static_cast<quint8>(byte)];
        memcpy(out, letter.utf8.data(), sizeof(letter.utf8));
        out += letter.size;
    }
    utf8.resize(static_cast<size_t>(out - utf8.data()));
}

size_t lengthIn1251(std::string_view utf8)
{
    return utf8.size() - static_cast<size_t>(std::ranges::count_if(utf8, continuesCharacter));
}

void encodeIn1251(std::string_view utf8, char* out)
{
    for (size_t at = 0; at < utf8.size();) {
        const char first = utf8[at++];
        if (static_cast<quint8>(first) < 0x80) {
            *out++ = first;
        } else if (!continuesCharacter(first)) {
            char32_t code = first & 0x1F;
            for (; at < utf8.size() && continuesCharacter(utf8[at]); ++at)
                code = code << 6 | (utf8[at] & 0x3F);
            *out++ = code <= highestIn1251 ? bytesOf1251[code] : '?';
        }
    }
}

} // namespace selvinor
