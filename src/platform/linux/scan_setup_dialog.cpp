/*
 * Runs two jobs on SANE's thread behind one dialog: first it asks the device for its choices, then
 * it scans with the chosen ones. Each result comes back through the dialog's await(), which fills
 * the boxes or stores the pages and accepts. Without user interaction the first result starts the
 * scan directly. The jobs capture copies of the request's data, since they may outlast this
 * object.
 */
#include "platform/linux/scan_setup_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace selvinor {
namespace {

// Makers name the modes as they please ("Color", "24bit Color", "True Gray"), so a word in the name decides.
QString modeCaption(const QByteArray& mode)
{
    static constexpr std::pair<const char*, const char*> captions[] = {
        {"lineart", "Чёрно-белый"}, {"binary", "Чёрно-белый"},  {"black", "Чёрно-белый"},
        {"halftone", "Растровый"},  {"diffusion", "Растровый"}, {"gray", "Оттенки серого"},
        {"color", "Цветной"},
    };
    // The first match wins, so the order of the table counts: "Color Lineart" is captioned as
    // lineart, not as colour. A name with none of the words is shown as it is.
    for (const auto& [word, caption] : captions) {
        if (mode.toLower().contains(word))
            return caption;
    }
    return QString::fromUtf8(mode);
}

} // namespace

// Members are initialised in the order of their declaration, so m_settings must stay declared
// before m_dialog, which receives it.
ScanSetupDialog::ScanSetupDialog(QWidget* window, const SaneLibrary& sane, Request request)
    : m_sane(sane), m_request(std::move(request)), m_settings(new QWidget), m_resolution(new QComboBox),
      m_mode(new QComboBox), m_dialog(window, "Сканирование", m_settings, "Сканировать")
{
    m_dialog.setObjectName("scanSetup");
    m_resolution->setObjectName("resolution");
    m_mode->setObjectName("colourMode");
    auto* scanner = new QLabel(m_request.source.title);
    // The title is shown literally, even if it contains something that looks like markup.
    scanner->setTextFormat(Qt::PlainText);
    scanner->setWordWrap(true);

    auto* form = new QFormLayout(m_settings);
    form->setContentsMargins({});
    form->addRow("Сканер:", scanner);
    form->addRow("Разрешение:", m_resolution);
    form->addRow("Режим:", m_mode);
    QWidget::setTabOrder(m_resolution, m_mode);
    QWidget::setTabOrder(m_mode, m_dialog.confirmButton());

    // Without user interaction the dialog still shows status and progress, but nothing to set or
    // confirm.
    m_settings->setHidden(!m_request.askUser);
    m_dialog.confirmButton()->setHidden(!m_request.askUser);
    QObject::connect(m_dialog.confirmButton(), &QPushButton::clicked, &m_dialog, [this] { scan(); });
}

QList<QImage> ScanSetupDialog::run()
{
    const auto query =
        m_sane.run<ScanChoices>([source = m_request.source](auto&) { return SaneDevice(source).choices(); });
    m_dialog.await("Идёт подключение к сканеру…", query, [this](const ScanChoices& choices) {
        offer(choices);
        if (!m_request.askUser)
            scan();
    });
    // Returns once the dialog closes. After a rejection m_pages is still empty, which callers take
    // as a cancelled scan; a Failure from either job passes through here.
    m_dialog.run();
    return m_pages;
}

void ScanSetupDialog::offer(const ScanChoices& choices)
{
    // Relies on ascending resolutions. With a preset of 100 and the choices 75, 150 and 300, the
    // box selects 75 by itself, moves on to 150 and stays there. If none reaches the preset, the
    // last one remains selected.
    for (const int dpi : choices.resolutions) {
        m_resolution->addItem(QString("%1 dpi").arg(dpi), dpi);
        // A device without the preset gets the next finer resolution: a coarser one might be illegible.
        if (m_resolution->currentData().toInt() < m_request.presetDpi)
            m_resolution->setCurrentIndex(m_resolution->count() - 1);
    }
    // If the usual mode is not in the list, the first mode stays selected.
    for (const QByteArray& mode : choices.modes) {
        m_mode->addItem(modeCaption(mode), mode);
        if (mode == choices.usualMode)
            m_mode->setCurrentIndex(m_mode->count() - 1);
    }
    // A box left empty stays disabled even when the widget around it is enabled again.
    for (QComboBox* box : {m_resolution, m_mode})
        box->setEnabled(box->count() > 0);
    m_dialog.showReady("Положите документ в сканер.");
}

void ScanSetupDialog::scan()
{
    // An empty box yields 0 or an empty byte array here.
    const ScanSettings settings{m_resolution->currentData().toInt(), m_mode->currentData().toByteArray()};
    const auto scanning = m_sane.run<QList<QImage>>([request = m_request, settings](auto& promise) {
        promise.setProgressRange(0, 100);
        return SaneDevice(request.source).scan(settings, request.maxImages, [&](qint64 done, qint64 total) {
            // Cancellation is noticed when progress is reported. The exception unwinds the scan
            // and is caught in SaneLibrary::run(), which finishes the future without a result.
            if (promise.isCanceled())
                throw Cancelled();
            // With no known total the percentage is left alone, which also avoids dividing by
            // zero. 3 of 8 bytes give 37.
            if (total > 0)
                promise.setProgressValue(static_cast<int>(100 * done / total));
        });
    });
    m_dialog.await("Идёт сканирование…", scanning, [this](const QList<QImage>& pages) {
        m_pages = pages;
        m_dialog.accept();
    });
}

} // namespace selvinor
