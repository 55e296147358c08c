// The preview of the journal filtered to its 10,000 entrepreneurs. It paints only the page in sight, so ours
// runs from the click until the last page has been turned to and painted, each of the others on the way.
#include "figure.h"
#include "journal/journal_output.h"
#include "office/report_pages.h"

#include <QComboBox>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>

namespace selvinor {
namespace {

struct PlacedText {
    QPointF place;
    QString text;
    QFont font;
};
using PageTexts = std::vector<PlacedText>;

// A device that notes the texts painted on it and lets everything else pass.
class TextRecorder : public QPicture, private QPaintEngine
{
public:
    TextRecorder() : QPaintEngine(AllFeatures) {}

    QPaintEngine* paintEngine() const override { return const_cast<TextRecorder*>(this); }

    PageTexts texts;

private:
    void drawTextItem(const QPointF& place, const QTextItem& item) override
    {
        texts.push_back({place, item.text(), item.font()});
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    Type type() const override { return User; }
};

std::vector<PageTexts> textsOf(const ReportPages& pages)
{
    std::vector<PageTexts> texts;
    for (int page = 0; page < pages.count(); ++page) {
        TextRecorder recorder;
        QPainter painter(&recorder);
        pages.paint(painter, page, QRect(QPoint(), pages.sizeInPoints() * unitsPerPoint));
        texts.push_back(std::move(recorder.texts));
    }
    return texts;
}

// The floor: a bare widget as large as the preview's sheet repaints itself once for each page, white with
// that page's texts, which have been read, broken into lines and placed beforehand. It draws no rules.
class BareSheet : public QWidget
{
public:
    explicit BareSheet(const ReportPages& pages) : m_pages(textsOf(pages)) {}

    void leafThrough()
    {
        for (const PageTexts& page : m_pages) {
            m_page = &page;
            repaint();
        }
        QGuiApplication::sync();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        constexpr qreal fullSize = 96.0 / 72 / unitsPerPoint;
        painter.scale(fullSize, fullSize);
        for (const auto& [place, text, font] : *m_page) {
            if (painter.font() != font)
                painter.setFont(font);
            painter.drawText(place, text);
        }
    }

private:
    std::vector<PageTexts> m_pages;
    const PageTexts* m_page = m_pages.data();
};

} // namespace

Figure journalPreview(Workstation& station)
{
    station.start();
    auto& kinds = station.find<QComboBox>("Статус");
    QTest::keyClick(&kinds, Qt::Key_End);
    expect(station.grid().records().size() == 10'000, "10,000 rows in the journal");

    const ReportPages pages(
        jourka(station.database(), station.grid().records(), JournalMode::Live, noProgress));
    BareSheet bare(pages);

    const auto ours = [&] {
        Clock::time_point end;
        station.on("jourka", [&] {
            for (int page = 1; page < pages.count(); ++page)
                station.press(Qt::Key_PageDown);
            QGuiApplication::sync();
            end = Clock::now();
            expect(station.text("стр.") == QString::number(pages.count()), "the last page");
            bare.resize(station.find("sheet").visibleRegion().boundingRect().size());
            station.click("Выход");
        });
        const Clock::time_point start = Clock::now();
        station.click("Печать Журнала");
        expect(end > start, "the preview");
        return milliseconds(end - start);
    };
    const auto floor = [&] {
        bare.show();
        expect(QTest::qWaitForWindowExposed(&bare), "the bare sheet on the screen");
        const double time = timed([&] { bare.leafThrough(); });
        bare.hide();
        station.settle();
        return time;
    };
    return byTurns(5, ours, floor);
}

} // namespace selvinor
