#include "forms/look.h"

#include <QApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QWidget>

namespace selvinor {
namespace {

struct Metrics {
    int fontPixels;
    double scale;
};

Metrics metricsOf(SizeFamily size)
{
    constexpr Metrics families[] = {{12, 1.0}, {14, 1.25}, {17, 1.5}};
    return families[static_cast<int>(size)];
}

QPalette lightPalette()
{
    const QColor window(0xF1, 0xF3, 0xF6);
    QPalette palette(window, window);
    palette.setColor(QPalette::Highlight, QColor(0x2B, 0x67, 0xC2));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x90, 0x99));
    // A disabled box shows data, and has to be as legible as any other.
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
    palette.setColor(QPalette::Disabled, QPalette::Base, window);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x86, 0x8F));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x86, 0x8F));
    return palette;
}

// A menu writes in the colour of a box's text, but its unavailable bars have to look it.
QPalette menuPalette()
{
    QPalette palette = lightPalette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Disabled, QPalette::ButtonText));
    return palette;
}

// Without the file's largest picture, which is for file managers and would only slow down every new window.
QIcon programIcon()
{
    constexpr int smallPictures = 3;
    QIcon icon;
    QImageReader pictures(":/contra.ico");
    for (int number = 0; number < smallPictures && pictures.jumpToImage(number); ++number)
        icon.addPixmap(QPixmap::fromImage(pictures.read()));
    return icon;
}

// Qt 6 moved the file dialog's type names ("Folder", "%1 File") to a class of their own, which the Russian
// file shipped with Qt does not know yet; it holds them under the file dialog.
class RussianTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override
    {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (!text.isEmpty() || qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return text;
        return QTranslator::translate("QFileDialog", source, disambiguation, n);
    }
};

void installRussian()
{
    if (qApp->findChild<QTranslator*>())
        return;
    auto* translator = new RussianTranslator(qApp);
    if (translator->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        translator->load("qtbase_ru", QApplication::applicationDirPath() + "/translations"))
        QApplication::installTranslator(translator);
}

} // namespace

void applyLook(SizeFamily size)
{
    QApplication::setApplicationName("Selvinor");
    QApplication::setStyle("Fusion");
    QApplication::setPalette(lightPalette());
    QApplication::setPalette(menuPalette(), "QMenu");
    QApplication::setFont(screenFont(size));
    QApplication::setWindowIcon(programIcon());
    installRussian();
}

// The two typefaces have the same widths and the size is fixed in pixels, so a layout that fits its screen
// on one workstation fits it on all.
QFont screenFont(SizeFamily size)
{
    QFont font(QStringList{"Liberation Sans", "Arial"});
    font.setPointSizeF(metricsOf(size).fontPixels * 72 /
                       QApplication::primaryScreen()->logicalDotsPerInchY());
    return font;
}

double layoutScale(SizeFamily size)
{
    return metricsOf(size).scale;
}

QIcon picture(const QString& name)
{
    return name.isEmpty() ? QIcon() : QIcon(":/bitmaps/" + name + ".png");
}

QColor toQColor(Colour colour)
{
    const auto component = [colour](int place) { return static_cast<int>((colour >> (8 * place)) & 0xFF); };
    return {component(0), component(1), component(2)};
}

Colour toColour(const QColor& colour)
{
    return colour.red() + 256 * colour.green() + 256 * 256 * colour.blue();
}

void paintBox(QWidget& box, const QColor& colour)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, colour);
    box.setPalette(palette);
}

QString plainToolTip(const QString& text)
{
    return text.isEmpty() ? QString() : "<p>" + text.toHtmlEscaped() + "</p>";
}

} // namespace selvinor
