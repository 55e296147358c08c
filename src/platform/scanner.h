// The scanner: SANE on Linux, the system's image acquisition on Windows.
#pragma once

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

class QWidget;

namespace selvinor {

// One scan goes StartDevice, SelectSource, Acquire and, after PostScan, SaveImage. Nothing here throws:
// a failure is told through errorCode and errorString.
class Scanner : public QObject
{
    Q_OBJECT

public:
    // The scanner's dialogs open over `window`.
    explicit Scanner(QWidget* window);
    ~Scanner() override;

    void StartDevice();

    // Lets the user choose a device. 1 if one was chosen; with no device at all, 0 and an error.
    int SelectSource();

    // Scans, keeping the window painted, and emits PostScan before it returns. A scan that the user cancels
    // ends with no image and no error.
    void Acquire();

    // Writes the image as a JPEG; a file of that name is replaced only by a complete one. 0 on failure.
    int SaveImage(int index, const QString& path);

    int numImages() const { return static_cast<int>(m_images.size()); }
    int errorCode() const { return m_errorString.isEmpty() ? 0 : 1; }
    const QString& errorString() const { return m_errorString; }

    bool showUI = true;               // the user sets up the scan in the scanner's dialog
    bool disableAfterAcquire = false; // the chosen source is let go after the scan
    int maxImages = 1;                // how many images one acquisition may bring

signals:
    void PostScan();

private:
    class Driver; // what differs between the systems
    enum class Stage { Off, Started, SourceChosen };

    void attempt(const std::function<void()>& step);

    std::unique_ptr<Driver> m_driver;
    Stage m_stage = Stage::Off;
    QList<QImage> m_images;
    QString m_errorString;
};

} // namespace selvinor
