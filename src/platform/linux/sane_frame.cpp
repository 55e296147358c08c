/*
 * Checks a raw scanner frame, derives its height from the bytes received and writes its samples
 * into an 8-bit image. The first frame creates the page; later ones fill the area they share with
 * it. A frame that cannot be used is reported through checkSane(), which throws.
 */
#include "platform/linux/sane_frame.h"

#include "platform/linux/sane_library.h"

#include <QtEndian>

namespace selvinor {
namespace {

int channelsOf(const SANE_Parameters& frame)
{
    return frame.format == SANE_FRAME_RGB ? 3 : 1;
}

bool isReadable(const SANE_Parameters& frame)
{
    // Rounded up to whole bytes: 10 pixels of 1 bit take 2 bytes, so an RGB line needs at least 6.
    // Without this check brightness() could read past the line.
    const int bytesPerChannel = (frame.pixels_per_line * frame.depth + 7) / 8;
    return frame.format <= SANE_FRAME_BLUE && (frame.depth == 1 || frame.depth == 8 || frame.depth == 16) &&
           frame.pixels_per_line > 0 && frame.bytes_per_line >= bytesPerChannel * channelsOf(frame);
}

uchar brightness(const SANE_Parameters& frame, const uchar* line, qsizetype x, int channel)
{
    // Pixel 10 of an RGB line, channel 2, is in byte 1 * 3 + 2 = 5 under the mask 0x20.
    if (frame.depth == 1) {
        // The colours take turns by whole bytes, and a set bit is black in a gray frame but light in others.
        const bool set = line[x / 8 * channelsOf(frame) + channel] & (0x80 >> x % 8);
        return set == (frame.format == SANE_FRAME_GRAY) ? 0 : 255;
    }
    const qsizetype sample = x * channelsOf(frame) + channel;
    // 16-bit samples come in the machine's byte order; the high byte is kept, so 0xABCD gives
    // 0xAB.
    return frame.depth == 8 ? line[sample] : qFromUnaligned<quint16>(line + 2 * sample) >> 8;
}

} // namespace

void addFrame(QImage& page, const SANE_Parameters& frame, const QByteArray& data)
{
    if (!isReadable(frame))
        checkSane(SANE_STATUS_UNSUPPORTED);
    const QSize size(frame.pixels_per_line, static_cast<int>(data.size() / frame.bytes_per_line));
    if (size.isEmpty())
        checkSane(SANE_STATUS_EOF);
    if (page.isNull()) {
        page =
            QImage(size, frame.format == SANE_FRAME_GRAY ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
        if (page.isNull())
            checkSane(SANE_STATUS_NO_MEM);
        page.fill(Qt::white);
    }

    const int bytesPerPixel = page.depth() / 8;
    // A green frame starts at byte 1 of each RGB pixel; gray and RGB frames start at 0.
    const int firstChannel = frame.format >= SANE_FRAME_RED ? frame.format - SANE_FRAME_RED : 0;
    if (firstChannel + channelsOf(frame) > bytesPerPixel)
        checkSane(SANE_STATUS_UNSUPPORTED);
    const QSize common = size.boundedTo(page.size());
    for (int y = 0; y < common.height(); ++y) {
        const auto* from = reinterpret_cast<const uchar*>(data.data()) + qsizetype{y} * frame.bytes_per_line;
        uchar* to = page.scanLine(y) + firstChannel;
        for (int x = 0; x < common.width(); ++x) {
            for (int channel = 0; channel < channelsOf(frame); ++channel)
                to[x * bytesPerPixel + channel] = brightness(frame, from, x, channel);
        }
    }
}

} // namespace selvinor
