// One SANE scanner: what it offers, and scanning with it. All of this runs on SANE's thread.
#pragma once

#include "core/progress.h"

#include <QImage>

#include <sane/sane.h>

namespace selvinor {

struct ScanSource {
    QByteArray name; // SANE's name for the device
    QString title;   // its maker and model
};

struct ScanSettings {
    int dpi = 0;     // 0 and an empty mode leave the device as it is
    QByteArray mode; // the device's own word for a colour mode
};

// A list is empty if the device has no such setting.
struct ScanChoices {
    QList<int> resolutions;
    QByteArrayList modes;
    QByteArray usualMode;
};

QList<ScanSource> findScanSources();

// Holds the device open, which keeps other programs from using it.
class SaneDevice
{
public:
    explicit SaneDevice(const ScanSource& source);
    ~SaneDevice();
    Q_DISABLE_COPY_MOVE(SaneDevice)

    ScanChoices choices() const;

    // One page from the glass; up to `maxImages` from a document feeder.
    QList<QImage> scan(const ScanSettings& settings, int maxImages, const Progress& progress);

private:
    struct Option {
        SANE_Int index = 0;
        const SANE_Option_Descriptor* about = nullptr;
    };

    Option option(QByteArrayView name) const;
    QByteArray text(QByteArrayView name) const;
    QList<int> resolutions() const;
    double resolution() const;
    void apply(const ScanSettings& settings);
    QImage readPage(const Progress& progress);
    QByteArray readFrame(const SANE_Parameters& frame, const Progress& progress);

    SANE_Handle m_handle = nullptr;
};

} // namespace selvinor
