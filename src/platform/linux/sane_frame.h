// Turning the raw frames that SANE delivers into a picture.
#pragma once

#include <QImage>

#include <sane/sane.h>

namespace selvinor {

// Puts a frame into `page`, which is null before the first one. A frame is the whole picture or, from a
// three-pass scanner, one colour of it. Its height follows from the data: a scanner need not know it ahead.
void addFrame(QImage& page, const SANE_Parameters& frame, const QByteArray& data);

} // namespace selvinor
