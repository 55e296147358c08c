/*
 * Builds the whole RTF text in memory, writes it to a fresh temporary file and passes that on to
 * be opened. The opening sets font and weight once, and the paragraphs add no formatting, so the
 * setting holds to the end.
 */
#include "office/word_output.h"

#include "core/files.h"
#include "office/printable_text.h"
#include "office/temporary_documents.h"
#include "platform/office_programs.h"

namespace selvinor {
namespace {

// A4, Russian, and the one format of the whole text. Without \stshfdbch LibreOffice takes the file for a very
// old one and widens every run of blanks.
constexpr auto rtfOpening = R"({\rtf1\ansi\ansicpg1251\deff0\stshfdbch0\deflang1049\uc1)"
                            R"({\fonttbl{\f0\froman\fcharset204 Times New Roman Cyr;}})"
                            R"({\stylesheet{\s0\lang1049\f0\fs28\b Normal;}})"
                            R"(\paperw11906\paperh16838\margl1418\margr850\margt1134\margb1134)"
                            R"(\pard\plain\s0\lang1049\f0\fs28\b )";

QByteArray rtfParagraph(const QString& text)
{
    QByteArray rtf;
    for (const QChar letter : printable(text)) {
        if (letter == '\n')
            rtf += "\\line ";
        else if (letter.unicode() > 127)
            rtf += "\\u" + QByteArray::number(static_cast<qint16>(letter.unicode())) + '?';
        else if (QStringView(u"\\{}").contains(letter))
            rtf.append('\\').append(letter.toLatin1());
        else
            rtf += letter.toLatin1();
    }
    return rtf + "\\par\n";
}

} // namespace

void openInWord(const TextDocument& document, const Progress& progress)
{
    QByteArray rtf = rtfOpening + rtfParagraph(document.heading) + rtfParagraph({});
    qint64 done = 0;
    for (const QString& line : document.lines) {
        progress(done++, document.lines.size());
        rtf += rtfParagraph(line);
    }
    if (document.endsWithBreak)
        rtf += rtfParagraph({});

    const QString path = newTemporaryDocument("rtf");
    // The brace closes the group that rtfOpening began.
    replaceFile(path, rtf + '}');
    openNewInMsOffice(path, document.title.isEmpty() ? document.heading : document.title);
}

} // namespace selvinor
