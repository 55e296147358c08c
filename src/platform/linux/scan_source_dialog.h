// The dialog that looks for scanners and lets the user choose one.
#pragma once

#include "platform/linux/sane_device.h"
#include "platform/linux/sane_library.h"

#include <optional>

class QWidget;

namespace selvinor {

// Nothing if the user cancels. If the search finds no scanner, fails with the message `noneFound`.
std::optional<ScanSource> chooseScanSource(QWidget* window, const SaneLibrary& sane,
                                           const QString& noneFound);

} // namespace selvinor
