#include "office/report_printing.h"

#include "core/files.h"
#include "core/system_error.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>

namespace selvinor {
namespace {

// Called right after the failed step, and with the system's errors of before that cleared.
Failure printFailure(const QPrinter& printer, std::error_code cause = lastSystemError())
{
    if (!printer.outputFileName().isEmpty())
        return writeFailure(QFile(printer.outputFileName()), cause);
    return Failure(QString("Не удалось напечатать отчет: принтер «%1» недоступен или сообщил об ошибке.")
                       .arg(printer.printerName()));
}

// The pages in the order in which they are to come out.
std::vector<int> sheetsFor(const ReportPages& pages, const QPrinter& printer)
{
    const QPageRanges ranges = printer.pageRanges();
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    std::vector<int> sheets;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = 0; page < pages.count(); ++page) {
            if (ranges.isEmpty() || ranges.contains(page + 1))
                sheets.push_back(page);
        }
    }
    if (!printer.collateCopies())
        std::ranges::sort(sheets);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(sheets);
    return sheets;
}

// Qt does not notice a disk that fills up under a PDF file.
bool isWholePdf(const QString& path)
{
    constexpr qint64 tailSize = 16;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() > tailSize && file.seek(file.size() - tailSize) &&
           file.read(tailSize).contains("%%EOF");
}

} // namespace

void prepareFor(const ReportPages& pages, QPrinter& printer)
{
    printer.setDocName(pages.report().name);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(pages.report().orientation);
}

void printPages(const ReportPages& pages, QPrinter& printer, const Progress& progress)
{
    const std::vector<int> sheets = sheetsFor(pages, printer);
    if (sheets.empty())
        throw Failure(QString("Не удалось напечатать отчет: выбранных страниц в нем нет (всего страниц: %1).")
                          .arg(pages.count()));

    printer.setFullPage(true);
    // Windows would shift even a full page by the margins.
    printer.setPageMargins({});
    QPainter painter;
    clearSystemError();
    if (!painter.begin(&printer))
        throw printFailure(printer);

    // The first pages of a report must not pass for the whole of it.
    const QString file = printer.outputFileName();
    auto withdraw = qScopeGuard([&] {
        if (painter.isActive()) {
            printer.abort();
            painter.end();
        }
        if (QFileInfo(file).isFile())
            QFile::remove(file);
    });

    qint64 done = 0;
    for (const int page : sheets) {
        progress(done, std::ssize(sheets));
        clearSystemError();
        if (done++ > 0 && !printer.newPage())
            throw printFailure(printer);
        pages.paint(painter, page, printer.paperRect(QPrinter::DevicePixel));
    }
    clearSystemError();
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        throw printFailure(printer);
    // A write that failed unnoticed leaves its reason, which the check must not overwrite.
    const std::error_code writing = lastSystemError();
    if (printer.outputFormat() == QPrinter::PdfFormat && !isWholePdf(file))
        throw printFailure(printer, writing);
    withdraw.dismiss();
}

} // namespace selvinor
