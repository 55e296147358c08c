// The window in which a report is looked through before it is printed.
#pragma once

#include "forms/dialog.h"
#include "office/report_pages.h"

class QLabel;
class QScrollArea;
class QSpinBox;

namespace selvinor {

// Shows the print dialog and, unless that is cancelled, prints.
void printAfterDialog(QWidget& over, const ReportPages& pages);

class ReportPreview : public Dialog
{
public:
    ReportPreview(Desk& desk, const ReportPages& pages);

private:
    class Sheet;

    QLayout* pageControls();
    QLayout* zoomControls();
    void showPage();
    void setZoom(qreal zoom);

    const ReportPages& m_pages;
    Sheet* m_sheet;
    QScrollArea* m_scroller;
    QSpinBox* m_pageNumber;
    QLabel* m_percent;
    qreal m_zoom = 1; // 1 is the paper's true size
};

} // namespace selvinor
