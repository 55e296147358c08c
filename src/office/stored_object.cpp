/*
 * Finds a known picture or document inside a longer run of bytes and copies it out. contentOf
 * passes each entry of the format table to find, which looks for the signature, checks what has to
 * follow it and works out where the content stops. The match that starts earliest wins, and of
 * equal starts the one listed first.
 */
#include "office/stored_object.h"

#include <QtEndian>

#include <string_view>

namespace selvinor {
namespace {

using namespace std::string_view_literals;

struct Format {
    const char* description;
    const char* extension;
    std::string_view signature;
    std::string_view mark = {};   // tells formats of one signature apart; somewhere behind it
    std::string_view ending = {}; // the content ends with the last of these
    int afterEnding = 0;          // and so many more bytes
};

constexpr auto compoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv;
constexpr auto zipFile = "PK\3\4"sv;
constexpr auto zipEnding = "PK\5\6"sv;

// Texts with zero bytes inside need the sv suffix, since a plain literal would end at its first
// zero. Order counts where signatures are equal: a compound file with both marks is taken for doc,
// not xls.
constexpr Format formats[] = {
    {"Рисунок BMP", "bmp", "BM"},
    {"Рисунок JPEG", "jpg", "\xFF\xD8\xFF", {}, "\xFF\xD9"},
    {"Рисунок PNG", "png", "\x89PNG\r\n", {}, "IEND", 4},
    {"Рисунок TIFF", "tif", "II*\0"sv},
    {"Рисунок TIFF", "tif", "MM\0*"sv},
    {"Документ PDF", "pdf", "%PDF-", {}, "%%EOF"},
    {"Документ RTF", "rtf", "{\\rtf", {}, "}"},
    {"Документ Word", "doc", compoundFile, "W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0"sv},
    {"Таблица Excel", "xls", compoundFile, "o\0o\0k\0\0\0"sv},
    {"Документ Word", "docx", zipFile, "word/document.xml", zipEnding, 18},
    {"Таблица Excel", "xlsx", zipFile, "xl/workbook.xml", zipEnding, 18},
    {"Документ Writer", "odt", zipFile, "opendocument.text", zipEnding, 18},
    {"Таблица Calc", "ods", zipFile, "opendocument.spreadsheet", zipEnding, 18},
};

// Two letters turn up anywhere, so a bitmap counts only with a header that makes sense. 0 if it does not.
size_t bitmapLength(std::string_view bytes)
{
    // The shortest bitmap is the 14 bytes before the info header plus the least size accepted for
    // that header, 12.
    constexpr size_t sizeAt = 2, infoSizeAt = 14, shortest = 26;
    if (bytes.size() < shortest)
        return 0;
    const auto size = qFromLittleEndian<quint32>(bytes.data() + sizeAt);
    const auto infoSize = qFromLittleEndian<quint32>(bytes.data() + infoSizeAt);
    return size >= shortest && size <= bytes.size() && infoSize >= 12 && infoSize <= 124 ? size : 0;
}

// Empty if the object holds nothing of the format.
std::string_view find(const Format& format, std::string_view object)
{
    for (size_t at = object.find(format.signature); at != object.npos;
         at = object.find(format.signature, at + 1)) {
        const std::string_view rest = object.substr(at);
        if (format.signature == "BM") {
            if (const size_t length = bitmapLength(rest))
                return rest.substr(0, length);
            continue;
        }
        // The last ending is taken because content such as a JPEG with a thumbnail can hold
        // earlier ones. An empty ending is found at the very end, so nothing is cut off.
        const size_t end = rest.rfind(format.ending);
        // A later signature has fewer bytes behind it, so what is missing here cannot turn up
        // there.
        if (rest.find(format.mark) == rest.npos || end == rest.npos)
            break;
        // With a zip ending found at 1000 this takes 1000 + 4 + 18 = 1022 bytes, or fewer if the
        // object stops sooner.
        return rest.substr(0, end + format.ending.size() + format.afterEnding);
    }
    return {};
}

} // namespace

std::optional<ObjectContent> contentOf(const QByteArray& object)
{
    std::optional<ObjectContent> content;
    const char* earliest = object.cend();
    for (const Format& format : formats) {
        const std::string_view found = find(format, {object.constData(), static_cast<size_t>(object.size())});
        if (!found.empty() && found.data() < earliest) {
            earliest = found.data();
            content = {format.description, format.extension,
                       QByteArray(found.data(), static_cast<qsizetype>(found.size()))};
        }
    }
    return content;
}

} // namespace selvinor
