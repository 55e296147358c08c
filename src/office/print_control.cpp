#include "office/print_control.h"

#include "forms/controls.h"
#include "forms/layout.h"
#include "forms/progress_window.h"
#include "forms/status_window.h"
#include "office/report_preview.h"
#include "office/word_output.h"
#include "office/writer_output.h"

#include <QCheckBox>

namespace selvinor {

PrintControl::PrintControl(Desk& desk, const QString& caption, const QString& pictureName,
                           ReportSource report)
    : m_desk(desk), m_report(std::move(report)), m_previewBox(new QCheckBox("Просмотр")),
      m_boxes(row({m_previewBox})),
      m_layout(row({commandButton(desk, caption, pictureName, [this] { print(); }), m_boxes}))
{
    m_previewBox->setObjectName("previewBox");
    m_previewBox->setChecked(true);
    m_layout->setContentsMargins({});
    setLayout(m_layout);
}

void PrintControl::offerDocument(Screen& screen, DocumentSource document, Wording wording)
{
    m_document = std::move(document);
    m_officeBox = new QCheckBox;
    m_officeBox->setObjectName("officeBox");
    m_boxes->insertWidget(0, m_officeBox);
    setTabOrder(m_previewBox->previousInFocusChain(), m_officeBox);
    connect(m_officeBox, &QCheckBox::toggled, m_previewBox, &QWidget::setDisabled);

    const auto nameProgram = [this, wording] {
        const QString program = m_desk.state().oof == Office::OpenOffice ? "OO Writer" : "MS Word";
        m_officeBox->setText(wording == Wording::Full ? "В " + program : program);
    };
    nameProgram();
    connect(&screen, &Screen::becameActive, this, nameProgram);
}

void PrintControl::stack()
{
    m_layout->setDirection(QBoxLayout::TopToBottom);
}

void PrintControl::print()
{
    if (m_officeBox && m_officeBox->isChecked())
        writeDocument();
    else
        runReport();
}

void PrintControl::runReport()
{
    // A preview that another workstation's restore has overtaken is made again from the restored data.
    for (bool replaced = true; replaced;) {
        std::unique_ptr<ReportPages> pages;
        withProgress(*this, "Идет формирование отчета", Cancellable::Yes, [&](const Progress& progress) {
            // Reading the records fills the first half of the bar, and laying them out the second.
            const auto reading = [&](qint64 done, qint64 total) { progress(done, 2 * total); };
            const auto layingOut = [&](qint64 done, qint64 total) { progress(total + done, 2 * total); };
            pages = std::make_unique<ReportPages>(m_report(reading), layingOut);
        });
        replaced = false;
        if (!m_previewBox->isChecked()) {
            printAfterDialog(*this, *pages);
            return;
        }
        ReportPreview preview(m_desk, *pages);
        connect(&m_desk, &Desk::dataReplaced, &preview, [&] {
            replaced = true;
            preview.reject();
        });
        m_desk.showModal(preview);
    }
}

void PrintControl::writeDocument()
{
    const GlobalState& state = m_desk.state();
    if (state.oof == Office::Microsoft)
        showStatusWithoutPause(*this, "ПОДОЖДИТЕ! Идет формирование данных для WORD", StatusPlace{25, 6});
    withProgress(*this, "Идет формирование документа", Cancellable::Yes, [&](const Progress& progress) {
        const TextDocument document = m_document(state.oof, progress);
        if (state.oof == Office::OpenOffice)
            openInWriter(document, state.pth, progress);
        else
            openInWord(document, progress);
    });
}

} // namespace selvinor
