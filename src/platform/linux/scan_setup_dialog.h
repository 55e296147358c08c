// The scanner's dialog, which SANE leaves to us: resolution, colour mode, and the scan's progress.
#pragma once

#include "platform/linux/sane_device.h"
#include "platform/linux/sane_dialog.h"

class QComboBox;

namespace selvinor {

class ScanSetupDialog
{
public:
    struct Request {
        ScanSource source;
        int presetDpi = 0;
        int maxImages = 1;
        bool askUser = true; // otherwise the scan starts by itself, with the presets
    };

    ScanSetupDialog(QWidget* window, const SaneLibrary& sane, Request request);

    // No pages if the user cancels.
    QList<QImage> run();

private:
    void offer(const ScanChoices& choices);
    void scan();

    const SaneLibrary& m_sane;
    Request m_request;
    QWidget* m_settings;
    QComboBox* m_resolution;
    QComboBox* m_mode;
    SaneDialog m_dialog;
    QList<QImage> m_pages;
};

} // namespace selvinor
