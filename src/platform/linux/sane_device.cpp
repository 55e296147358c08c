/*
 * Lists SANE's scanners and drives one of them through an open handle that the object's methods
 * share. A scan applies the settings, reads back the resolution the device settled on, then starts
 * and reads page after page. Each page is put together from one or more frames, and each frame
 * from chunks read until SANE reports its end. Progress travels the other way, from chunk to frame
 * to page, and on its way restores the program's SIGTERM handling.
 */
#include "platform/linux/sane_device.h"

#include "platform/linux/sane_frame.h"
#include "platform/linux/sane_library.h"

#include <QScopeGuard>

#include <csignal>
#include <sane/saneopts.h>
#include <span>

namespace selvinor {
namespace {

constexpr int usualResolutions[] = {75, 100, 150, 200, 300, 400, 600};

// SANE keeps fixed-point values with 16 fraction bits: 300 dpi is stored as 19660800 there, but as
// plain 300 in an integer option.
double numberFrom(const SANE_Option_Descriptor& option, SANE_Word word)
{
    return option.type == SANE_TYPE_FIXED ? SANE_UNFIX(word) : word;
}

SANE_Word wordFrom(const SANE_Option_Descriptor& option, int number)
{
    return option.type == SANE_TYPE_FIXED ? SANE_FIX(number) : number;
}

} // namespace

// SANE owns the null-terminated list, so names and titles are copied out of it. SANE_FALSE asks
// for network devices as well as local ones.
QList<ScanSource> findScanSources()
{
    const SANE_Device** devices = nullptr;
    checkSane(sane_get_devices(&devices, SANE_FALSE));
    QList<ScanSource> sources;
    for (; *devices; ++devices) {
        const SANE_Device& device = **devices;
        sources.append({device.name, QString("%1 %2").arg(device.vendor, device.model)});
    }
    return sources;
}

SaneDevice::SaneDevice(const ScanSource& source)
{
    checkSane(sane_open(source.name.constData(), &m_handle));
}

SaneDevice::~SaneDevice()
{
    sane_close(m_handle);
}

ScanChoices SaneDevice::choices() const
{
    ScanChoices result{.resolutions = resolutions(), .usualMode = text(SANE_NAME_SCAN_MODE)};
    // Modes are offered only if they can be set and come as a list of words; the list ends with a
    // null pointer.
    const auto* mode = option(SANE_NAME_SCAN_MODE).about;
    if (mode && SANE_OPTION_IS_SETTABLE(mode->cap) && mode->constraint_type == SANE_CONSTRAINT_STRING_LIST) {
        for (const SANE_String_Const* name = mode->constraint.string_list; *name; ++name)
            result.modes.append(*name);
    }
    return result;
}

QList<QImage> SaneDevice::scan(const ScanSettings& settings, int maxImages, const Progress& progress)
{
    apply(settings);
    // Read after the settings are applied, since the device may have rounded them. 300 dpi gives
    // 11811 dots per metre.
    const int dotsPerMeter = qRound(resolution() / 0.0254);
    const QByteArray paperSource = text(SANE_NAME_SCAN_SOURCE).toLower();
    // The glass does not run out of paper, so without this limit the same sheet would be scanned
    // again and again.
    const int pageLimit = paperSource.contains("feeder") || paperSource.contains("adf") ? maxImages : 1;

    // Some drivers reset SIGTERM as they begin to read; a shut-down would then kill the program unprepared.
    struct sigaction onTermination = {};
    sigaction(SIGTERM, nullptr, &onTermination);
    const auto restoreTermination = [&] { sigaction(SIGTERM, &onTermination, nullptr); };
    const auto afterEachRead = [&](qint64 done, qint64 total) {
        restoreTermination();
        progress(done, total);
    };
    const auto stop = qScopeGuard([&] {
        sane_cancel(m_handle); // SANE wants this after a scan that went well, too
        restoreTermination();
    });

    QList<QImage> pages;
    do {
        const SANE_Status status = sane_start(m_handle);
        // An empty feeder ends the scan normally once there is a page; before the first page it
        // goes to checkSane like other failures.
        if (status == SANE_STATUS_NO_DOCS && !pages.isEmpty())
            break;
        checkSane(status);
        pages.append(readPage(afterEachRead));
        pages.last().setDotsPerMeterX(dotsPerMeter);
        pages.last().setDotsPerMeterY(dotsPerMeter);
    } while (pages.size() < pageLimit);
    return pages;
}

SaneDevice::Option SaneDevice::option(QByteArrayView name) const
{
    // Option 0 holds the number of options, so the search starts at 1; a null descriptor marks the
    // end. Inactive options count as absent.
    for (SANE_Int index = 1; const auto* about = sane_get_option_descriptor(m_handle, index); ++index) {
        if (about->type != SANE_TYPE_GROUP && about->name == name && SANE_OPTION_IS_ACTIVE(about->cap))
            return {index, about};
    }
    return {};
}

QByteArray SaneDevice::text(QByteArrayView name) const
{
    const auto [index, about] = option(name);
    if (!about || about->type != SANE_TYPE_STRING)
        return {};
    QByteArray value(about->size, '\0');
    checkSane(sane_control_option(m_handle, index, SANE_ACTION_GET_VALUE, value.data(), nullptr));
    // The buffer has the option's full size; returning it through a plain pointer cuts the text at
    // its first zero byte.
    return value.constData();
}

QList<int> SaneDevice::resolutions() const
{
    const auto* about = option(SANE_NAME_SCAN_RESOLUTION).about;
    if (!about || !SANE_OPTION_IS_SETTABLE(about->cap))
        return {};
    QList<int> result;
    if (about->constraint_type == SANE_CONSTRAINT_WORD_LIST) {
        const SANE_Word* list = about->constraint.word_list; // opens with its length
        for (const SANE_Word word : std::span(list + 1, list[0]))
            result.append(qRound(numberFrom(*about, word)));
        std::sort(result.begin(), result.end());
        return result;
    }
    // A range is turned into the usual values inside it: 100 to 1200 gives 100, 150, 200, 300, 400
    // and 600. With no range all seven are offered.
    const auto* range = about->constraint_type == SANE_CONSTRAINT_RANGE ? about->constraint.range : nullptr;
    for (const int dpi : usualResolutions) {
        if (!range || (numberFrom(*about, range->min) <= dpi && dpi <= numberFrom(*about, range->max)))
            result.append(dpi);
    }
    return result;
}

// As the device has it, which may be a little off what was asked for; 0 if it does not tell.
double SaneDevice::resolution() const
{
    const auto [index, about] = option(SANE_NAME_SCAN_RESOLUTION);
    if (!about)
        return 0;
    SANE_Word word = 0;
    checkSane(sane_control_option(m_handle, index, SANE_ACTION_GET_VALUE, &word, nullptr));
    return numberFrom(*about, word);
}

// The mode goes first, because changing it may reset the resolution.
void SaneDevice::apply(const ScanSettings& settings)
{
    if (const Option mode = option(SANE_NAME_SCAN_MODE); mode.about && !settings.mode.isEmpty()) {
        // Padded with zero bytes to the option's size, since SANE handles a string option as a
        // buffer of that size.
        QByteArray value = settings.mode.leftJustified(mode.about->size, '\0');
        checkSane(sane_control_option(m_handle, mode.index, SANE_ACTION_SET_VALUE, value.data(), nullptr));
    }
    // Looked up only now, after the mode is set, because a changed mode may also change which
    // options are active and what they allow.
    if (const Option dpi = option(SANE_NAME_SCAN_RESOLUTION); dpi.about && settings.dpi > 0) {
        SANE_Word value = wordFrom(*dpi.about, settings.dpi);
        checkSane(sane_control_option(m_handle, dpi.index, SANE_ACTION_SET_VALUE, &value, nullptr));
    }
}

QImage SaneDevice::readPage(const Progress& progress)
{
    QImage page;
    for (int pass = 0;; ++pass) {
        SANE_Parameters frame{};
        checkSane(sane_get_parameters(m_handle, &frame));
        // A device that sends red, green and blue separately needs three passes for a page. With
        // 1000 bytes a pass, 500 bytes into the second is reported as 1500 of 3000.
        const int passes = frame.format >= SANE_FRAME_RED ? 3 : 1;
        addFrame(page, frame, readFrame(frame, [&](qint64 done, qint64 total) {
                     progress(pass * total + done, passes * total);
                 }));
        if (frame.last_frame)
            return page;
        // Starts the next frame of the same page, not a new page.
        checkSane(sane_start(m_handle));
    }
}

QByteArray SaneDevice::readFrame(const SANE_Parameters& frame, const Progress& progress)
{
    // SANE gives -1 lines when the height is not known beforehand; the total is then 0, and
    // reading goes on until the end of the frame all the same.
    const qint64 total = qint64{std::max(frame.lines, 0)} * frame.bytes_per_line;
    QByteArray data;
    SANE_Byte chunk[32 * 1024];
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(m_handle, chunk, sizeof chunk, &length);
        if (status == SANE_STATUS_EOF)
            return data;
        checkSane(status);
        // A read may deliver less than the chunk holds, so only the reported length is taken.
        data.append(reinterpret_cast<const char*>(chunk), length);
        progress(data.size(), total);
    }
}

} // namespace selvinor
