#include "export/sheet_output.h"

#include "forms/progress_window.h"
#include "forms/questions.h"
#include "forms/status_window.h"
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

QString written(Desk& desk, const JournalSheet& sheet)
{
    QString path = newTemporaryDocument("xlsx");
    withProgress(desk, "Запись таблицы", Cancellable::No, [&](const Progress& progress) {
        writeJournalSheet(path, sheet, desk.database(), progress);
    });
    return path;
}

void openInCalc(Desk& desk, const JournalSheet& sheet)
{
    if (sheet.records.empty()) {
        tell(desk, "Нет данных!", "Внимание", QMessageBox::Warning);
        return;
    }
    showStatusWithoutPause(desk, "Идет формирование отчета...");
    const auto hiding = qScopeGuard([&] { hideStatus(desk); });
    openNewInSuite(written(desk, sheet));
}

void openInExcel(Desk& desk, JournalSheet sheet)
{
    showStatusWithoutPause(desk, "ПОДОЖДИТЕ! Идет формирование данных для таблицы EXCEL");
    sheet.printerSetUp = !QPrinterInfo::availablePrinterNames().isEmpty();
    if (!sheet.printerSetUp)
        err77(desk);
    openNewInMsOffice(written(desk, sheet), "Контрагенты - " + sheet.kind.name);
}

} // namespace

void openJournalSheet(Desk& desk, const JournalSheet& sheet)
{
    if (sheet.office == Office::OpenOffice)
        openInCalc(desk, sheet);
    else
        openInExcel(desk, sheet);
}

} // namespace selvinor
