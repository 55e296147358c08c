/*
 * Drives one scan through the stages Off, Started and SourceChosen, and keeps its images until the
 * next start or scan. The steps that can fail run inside attempt(), which turns a Failure into the
 * stored error text, so callers check errorCode() afterwards.
 */
#include "platform/scanner.h"

#include "core/files.h"
#include "platform/scanner_driver.h"

#include <QBuffer>

namespace selvinor {
namespace {

QByteArray asJpeg(const QImage& image)
{
    constexpr int quality = 90; // keeps small print legible at 100 dpi
    QBuffer jpeg;
    if (!image.save(&jpeg, "JPEG", quality))
        throw Failure("Не удалось сохранить отсканированное изображение в формате JPEG.");
    return jpeg.data();
}

} // namespace

Scanner::Scanner(QWidget* window) : m_driver(std::make_unique<Driver>(window)) {}

Scanner::~Scanner() = default;

void Scanner::StartDevice()
{
    // Set before the attempt, so a failed start leaves the stage at Off.
    m_stage = Stage::Off;
    m_images.clear();
    attempt([this] {
        m_driver->start();
        m_stage = Stage::Started;
    });
}

int Scanner::SelectSource()
{
    // Starting once more lets a caller who did not look at the first failure learn of it here.
    if (m_stage == Stage::Off)
        StartDevice();
    if (m_stage == Stage::Off)
        return 0;
    // Stepping back first means that a cancelled or failed choice also drops the earlier one.
    m_stage = Stage::Started;
    attempt([this] {
        if (m_driver->selectSource())
            m_stage = Stage::SourceChosen;
    });
    return m_stage == Stage::SourceChosen ? 1 : 0;
}

void Scanner::Acquire()
{
    m_images.clear();
    attempt([this] {
        if (m_stage != Stage::SourceChosen)
            throw Failure("Не удалось начать сканирование: сканер не выбран.");
        m_images = m_driver->acquire(showUI, maxImages);
    });
    // This happens after a failed or cancelled scan too, and before PostScan, so the next
    // Acquire() needs a new SelectSource().
    if (disableAfterAcquire && m_stage == Stage::SourceChosen) {
        m_driver->releaseSource();
        m_stage = Stage::Started;
    }
    emit PostScan();
}

int Scanner::SaveImage(int index, const QString& path)
{
    attempt([&] {
        if (index < 0 || index >= numImages())
            throw Failure("Не удалось сохранить изображение: оно не было отсканировано.");
        replaceFile(path, asJpeg(m_images.at(index)));
    });
    return errorCode() == 0 ? 1 : 0;
}

void Scanner::attempt(const std::function<void()>& step)
{
    // Each attempt clears the previous error, so the text describes the latest one. Exceptions
    // other than Failure pass through.
    m_errorString.clear();
    try {
        step();
    } catch (const Failure& failure) {
        m_errorString = failure.message();
    }
}

} // namespace selvinor
