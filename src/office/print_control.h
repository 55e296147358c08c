// A screen's print command with its two check boxes, which choose between the preview, the printer and the
// word processor.
#pragma once

#include "core/progress.h"
#include "forms/screen.h"
#include "office/report.h"
#include "office/text_document.h"

class QBoxLayout;
class QCheckBox;

namespace selvinor {

class PrintControl : public QWidget
{
public:
    // Asked at every print, so that it shows the data of that moment.
    using ReportSource = std::function<Report(const Progress&)>;
    using DocumentSource = std::function<TextDocument(Office, const Progress&)>;

    enum class Wording { Full, Short }; // "В MS Word" or "MS Word"

    PrintControl(Desk& desk, const QString& caption, const QString& pictureName, ReportSource report);

    // Adds the office box. Its caption follows the office choice whenever `screen` becomes active.
    void offerDocument(Screen& screen, DocumentSource document, Wording wording = Wording::Full);

    // Puts the boxes under the button instead of beside it.
    void stack();

private:
    void print();
    void runReport();
    void writeDocument();

    Desk& m_desk;
    ReportSource m_report;
    DocumentSource m_document;
    QCheckBox* m_officeBox = nullptr;
    QCheckBox* m_previewBox;
    QBoxLayout* m_boxes;
    QBoxLayout* m_layout;
};

} // namespace selvinor
