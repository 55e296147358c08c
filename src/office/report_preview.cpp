#include "office/report_preview.h"

#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/progress_window.h"
#include "forms/questions.h"
#include "office/report_printing.h"
#include "platform/print_dialog.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>

namespace selvinor {
namespace {

constexpr qreal smallestZoom = 0.3;
constexpr qreal largestZoom = 4;
constexpr qreal zoomStep = 1.25;
constexpr qreal pixelsPerPoint = 96.0 / 72;
constexpr int surround = 10;

} // namespace

void printAfterDialog(QWidget& over, const ReportPages& pages)
{
    QPrinter printer(QPrinter::HighResolution);
    if (printDialogNeedsPrinter && printer.outputFormat() != QPrinter::NativeFormat)
        throw Failure("Не удалось напечатать отчет: в системе не установлен принтер.");
    prepareFor(pages, printer);
    QPrintDialog dialog(&printer, frontWindow(over));
    dialog.setMinMax(1, pages.count());
    if (dialog.exec() != QDialog::Accepted)
        return;
    withProgress(over, "Идет печать отчета", Cancellable::Yes,
                 [&](const Progress& progress) { printPages(pages, printer, progress); });
}

// One page on a dark ground.
class ReportPreview::Sheet : public QWidget
{
public:
    explicit Sheet(const ReportPages& pages) : m_pages(pages) { setAttribute(Qt::WA_OpaquePaintEvent); }

    void turnTo(int page)
    {
        m_page = page;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QRect paper = rect().adjusted(surround, surround, -surround, -surround);
        QPainter painter(this);
        for (const QRect& edge : QRegion(rect()) - paper)
            painter.fillRect(edge, palette().dark());
        painter.fillRect(paper, Qt::white);
        m_pages.paint(painter, m_page, paper);
    }

private:
    const ReportPages& m_pages;
    int m_page = 0;
};

ReportPreview::ReportPreview(Desk& desk, const ReportPages& pages)
    : Dialog(desk, pages.report().name, "Просмотр: " + pages.report().title), m_pages(pages),
      m_sheet(new Sheet(pages)), m_scroller(new QScrollArea), m_pageNumber(new QSpinBox), m_percent(label({}))
{
    m_sheet->setObjectName("sheet");
    m_scroller->setWidget(m_sheet);
    m_sheet->setAutoFillBackground(false);
    m_scroller->setAlignment(Qt::AlignCenter);
    m_scroller->setBackgroundRole(QPalette::Dark);
    m_scroller->setAccessibleName("Страница отчета");

    setLayout(
        column({row({pageControls(), stretch, zoomControls(), stretch,
                     commandButton(desk, "Печать", "wzprint", [this] { printAfterDialog(*this, m_pages); }),
                     commandButton(desk, "Выход", "close", [this] { accept(); })}),
                m_scroller}));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(desk.size().shrunkBy({surround, surround, surround, surround}));
    m_scroller->setFocus();

    const QMargins margins = layout()->contentsMargins();
    const int room = width() - margins.left() - margins.right() - 2 * (m_scroller->frameWidth() + surround) -
                     m_scroller->verticalScrollBar()->sizeHint().width();
    setZoom(std::min(1.0, room / (pages.sizeInPoints().width() * pixelsPerPoint)));
}

QLayout* ReportPreview::pageControls()
{
    m_pageNumber->setRange(1, m_pages.count());
    m_pageNumber->setButtonSymbols(QSpinBox::NoButtons);
    m_pageNumber->setAlignment(Qt::AlignCenter);
    connect(m_pageNumber, &QSpinBox::valueChanged, this, &ReportPreview::showPage);

    const auto turner = [this](const QString& purpose, const QString& pictureName, Qt::Key key, int pages) {
        const auto turn = [this, pages] { m_pageNumber->setValue(m_pageNumber->value() + pages); };
        new QShortcut(key, this, turn);
        return pictureButton(m_desk, purpose, pictureName, turn);
    };
    return row({turner("Первая страница", "page_first", Qt::Key_Home, -m_pages.count()),
                turner("Предыдущая страница", "page_previous", Qt::Key_PageUp, -1),
                label("стр.", m_pageNumber), m_pageNumber, label(QString("из %1").arg(m_pages.count())),
                turner("Следующая страница", "page_next", Qt::Key_PageDown, 1),
                turner("Последняя страница", "page_last", Qt::Key_End, m_pages.count())});
}

QLayout* ReportPreview::zoomControls()
{
    m_percent->setAlignment(Qt::AlignCenter);
    fitToCharacters(*m_percent, 5);
    return row({pictureButton(m_desk, "Уменьшить", "zoom_out", [this] { setZoom(m_zoom / zoomStep); }),
                m_percent,
                pictureButton(m_desk, "Увеличить", "zoom_in", [this] { setZoom(m_zoom * zoomStep); })});
}

void ReportPreview::showPage()
{
    m_sheet->turnTo(m_pageNumber->value() - 1);
    m_scroller->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(qreal zoom)
{
    m_zoom = std::clamp(zoom, smallestZoom, largestZoom);
    m_sheet->resize(m_pages.sizeInPoints() * (m_zoom * pixelsPerPoint) + QSize(2 * surround, 2 * surround));
    m_percent->setText(QString::number(qRound(m_zoom * 100)) + '%');
}

} // namespace selvinor
