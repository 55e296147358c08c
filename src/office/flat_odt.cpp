#include "office/flat_odt.h"

#include "core/failure.h"
#include "office/printable_text.h"

#include <QHash>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace selvinor {
namespace {

constexpr auto headingStyle = "SelvinorHeading";
constexpr auto gapStyle = "SelvinorGap";
constexpr auto lineStyle = "SelvinorLine";

// On the first paragraph it chooses the first page's header and footer; on any other it starts a new page.
constexpr QLatin1String masterPageAttribute("style:master-page-name");

// What our paragraphs take over from a style of the template.
struct Style {
    QString parent;
    QString masterPage;
    QString fontName;
};

// The first paragraph or table of the template's text.
struct Start {
    qint64 offset; // the reader's, just behind its opening tag
    QString styleName;
    Style style;
    bool isEmpty;
};

// The suite always uses the same prefixes, so names are taken as they are written.
class Reader : public QXmlStreamReader
{
public:
    explicit Reader(const QByteArray& xml) : QXmlStreamReader(xml) { setNamespaceProcessing(false); }

    bool opens(QStringView element) const { return isStartElement() && qualifiedName() == element; }
    QString attribute(const QString& name) const { return attributes().value(name).toString(); }
};

Start findStart(const QByteArray& blank)
{
    Reader xml(blank);
    QHash<QString, Style> automaticStyles;
    QString name;
    bool automatic = false;
    for (; !xml.atEnd() && !xml.opens(u"office:text"); xml.readNext()) {
        if (xml.qualifiedName() == u"office:automatic-styles") {
            automatic = xml.isStartElement();
        } else if (automatic && xml.opens(u"style:style")) {
            name = xml.attribute("style:name");
            automaticStyles[name] = {xml.attribute("style:parent-style-name"),
                                     xml.attribute(masterPageAttribute)};
        } else if (automatic && xml.opens(u"style:text-properties") &&
                   automaticStyles[name].fontName.isEmpty()) {
            automaticStyles[name].fontName = xml.attribute("style:font-name");
        }
    }

    // Declarations, and pictures that are anchored to the page, come before the text.
    const QStringList blocks{"text:p", "text:h", "text:list", "text:section", "table:table"};
    for (; xml.readNextStartElement(); xml.skipCurrentElement()) {
        if (!blocks.contains(xml.qualifiedName()))
            continue;
        name = xml.attribute(xml.opens(u"table:table") ? "table:style-name" : "text:style-name");
        const qint64 offset = xml.characterOffset();
        return {offset, name, automaticStyles.value(name, {name}), xml.readNext() == Reader::EndElement};
    }
    throw Failure(
        "Не удалось создать документ: шаблон shvx0.dot поврежден или не является текстовым документом.");
}

void writeStyle(QXmlStreamWriter& xml, const QString& name, const QString& size, const Style& base)
{
    xml.writeStartElement("style:style");
    xml.writeAttribute("style:name", name);
    xml.writeAttribute("style:family", "paragraph");
    xml.writeAttribute("style:parent-style-name", base.parent.isEmpty() ? "Standard" : base.parent);
    if (name == headingStyle && !base.masterPage.isEmpty())
        xml.writeAttribute(masterPageAttribute, base.masterPage);
    xml.writeEmptyElement("style:text-properties");
    xml.writeAttribute("fo:font-size", size);
    xml.writeAttribute("fo:font-weight", "normal");
    if (!base.fontName.isEmpty())
        xml.writeAttribute("style:font-name", base.fontName);
    xml.writeEndElement();
}

void writeParagraph(QXmlStreamWriter& xml, const QString& style, const QString& text)
{
    xml.writeStartElement("text:p");
    xml.writeAttribute("text:style-name", style);
    // ODT drops a leading blank and joins a run of them, unless they are written as elements.
    QString run;
    for (const QChar letter : printable(text)) {
        if (letter == '\n' || (letter == ' ' && (run.isEmpty() || run.endsWith(' ')))) {
            xml.writeCharacters(std::exchange(run, {}));
            xml.writeEmptyElement(letter == '\n' ? "text:line-break" : "text:s");
        } else {
            run += letter;
        }
    }
    xml.writeCharacters(run);
    xml.writeEndElement();
}

void writeText(QXmlStreamWriter& xml, const TextDocument& document, const Progress& progress)
{
    writeParagraph(xml, headingStyle, document.heading);
    writeParagraph(xml, gapStyle, {});
    qint64 done = 0;
    for (const QString& line : document.lines) {
        progress(done++, document.lines.size());
        writeParagraph(xml, lineStyle, line);
    }
}

void copyToken(const Reader& from, QXmlStreamWriter& to, const Start& start)
{
    if (!from.isStartElement()) {
        to.writeCurrentToken(from);
        return;
    }
    const bool firstNoMore = from.opens(u"style:style") && from.attribute("style:name") == start.styleName;
    to.writeStartElement(from.qualifiedName().toString());
    for (const QXmlStreamAttribute& attribute : from.attributes()) {
        if (!firstNoMore || attribute.qualifiedName() != masterPageAttribute)
            to.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    }
}

} // namespace

QByteArray filledFlatOdt(const QByteArray& blank, const TextDocument& document, const Progress& progress)
{
    const Start start = findStart(blank);
    QByteArray filled;
    QXmlStreamWriter out(&filled);
    for (Reader in(blank); in.readNext() != Reader::Invalid && !in.atEnd();) {
        if (in.isStartElement() && in.characterOffset() == start.offset) {
            writeText(out, document, progress);
            // The one empty paragraph of a blank template becomes our last.
            if (start.isEmpty) {
                if (document.endsWithBreak)
                    writeParagraph(out, lineStyle, {});
                in.skipCurrentElement();
                continue;
            }
        }
        copyToken(in, out, start);
        if (in.opens(u"office:automatic-styles")) {
            writeStyle(out, headingStyle, "16pt", start.style);
            writeStyle(out, gapStyle, "16pt", start.style);
            writeStyle(out, lineStyle, "12pt", start.style);
        }
    }
    return filled;
}

} // namespace selvinor
