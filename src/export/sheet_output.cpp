/*
 * Writes a journal sheet into a temporary XLSX document and opens it in Calc or Excel. Both ways
 * go through written(), which shows the progress and returns the path with the list of cut values.
 * That list comes back to openJournalSheet(), which tells the user about it after the document has
 * been handed over.
 */
#include "export/sheet_output.h"

#include "forms/progress_window.h"
#include "forms/questions.h"
#include "forms/status_window.h"
#include "office/printable_text.h"
#include "office/sheet_writer.h"
#include "office/temporary_documents.h"
#include "platform/office_programs.h"

#include <QPrinterInfo>
#include <QScopeGuard>

namespace selvinor {
namespace {

// The answer to a page set-up that has no printer to go by. The sheet is written all the same, in the
// default orientation.
void err77(Desk& desk)
{
    showStatus(desk, "Настройте принтер!", std::chrono::seconds(2), StatusPlace{25, 6});
}

constexpr int namesTold = 10;
constexpr qsizetype nameLength = 80;

QString shortName(const QString& name)
{
    if (name.isEmpty())
        return "(без наименования)";
    // Line breaks become blanks, since the notice gives each counterparty one line. A name of 100
    // characters keeps 79 and the ellipsis, 80 in all.
    QString line = printable(name).replace('\n', ' ');
    return line.size() <= nameLength ? line : line.left(nameLength - 1) + u'…';
}

// Whose values were cut and which, a line for each counterparty, in the order of the rows.
QString cutValuesNotice(const std::vector<CutValue>& cut)
{
    QStringList lines;
    int counterparties = 0;
    // Each round takes the run of neighbouring values with the same record, so the values of one
    // record must stand together, as writeJournalSheet() leaves them.
    for (auto value = cut.begin(); value != cut.end(); ++counterparties) {
        const auto others = std::find_if(
            value, cut.end(), [&](const CutValue& other) { return other.record != value->record; });
        QStringList headers;
        for (auto same = value; same != others; ++same)
            headers << same->header;
        // Counting goes on past the limit: with 12 counterparties, ten are named and the last line
        // speaks of 2 more.
        if (counterparties < namesTold)
            lines << QString("«%1»: %2").arg(shortName(value->counterparty), headers.join(", "));
        value = others;
    }
    if (const int more = counterparties - namesTold; more > 0)
        lines << QString("и еще у %1 %2")
                     .arg(more)
                     .arg(more % 10 == 1 && more % 100 != 11 ? "контрагента" : "контрагентов");
    return QString("Таблица составлена, но ячейка таблицы в формате XLSX вмещает не больше %1 знаков, "
                   "и более длинные тексты в ней сокращены до этой длины. В базе они сохранены целиком."
                   "\n\nСокращены:\n%2")
        .arg(QLocale(QLocale::Russian).toString(cellCapacity), lines.join('\n'));
}

std::pair<QString, std::vector<CutValue>> written(Desk& desk, const JournalSheet& sheet)
{
    QString path = newTemporaryDocument("xlsx");
    std::vector<CutValue> cut;
    // Cannot be cancelled, so the path is returned only for a file that was written to its end.
    withProgress(desk, "Запись таблицы", Cancellable::No, [&](const Progress& progress) {
        cut = writeJournalSheet(path, sheet, desk.database(), progress);
    });
    return {path, cut};
}

std::vector<CutValue> openInCalc(Desk& desk, const JournalSheet& sheet)
{
    // Only Calc refuses an empty selection; for Excel a sheet without rows is written.
    if (sheet.records.empty()) {
        tell(desk, "Нет данных!", "Внимание", QMessageBox::Warning);
        return {};
    }
    showStatusWithoutPause(desk, "Идет формирование отчета...");
    // Takes the status away on an exception too.
    const auto hiding = qScopeGuard([&] { hideStatus(desk); });
    auto [path, cut] = written(desk, sheet);
    openNewInSuite(path);
    return cut;
}

// Takes its own copy of the sheet, because printerSetUp is changed here.
std::vector<CutValue> openInExcel(Desk& desk, JournalSheet sheet)
{
    showStatusWithoutPause(desk, "ПОДОЖДИТЕ! Идет формирование данных для таблицы EXCEL");
    sheet.printerSetUp = !QPrinterInfo::availablePrinterNames().isEmpty();
    if (!sheet.printerSetUp)
        err77(desk);
    auto [path, cut] = written(desk, sheet);
    openNewInMsOffice(path, "Контрагенты - " + sheet.kind.name);
    return cut;
}

} // namespace

void openJournalSheet(Desk& desk, const JournalSheet& sheet)
{
    const std::vector<CutValue> cut =
        sheet.office == Office::OpenOffice ? openInCalc(desk, sheet) : openInExcel(desk, sheet);
    if (!cut.empty())
        tell(desk, cutValuesNotice(cut), "Внимание", QMessageBox::Information);
}

} // namespace selvinor
