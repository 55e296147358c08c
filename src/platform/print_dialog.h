// How the system's print dialog differs.
#pragma once

namespace selvinor {

// Where no printer is installed, the dialog of Linux offers a PDF file. That of Windows silently stays shut.
#ifdef _WIN32
inline constexpr bool printDialogNeedsPrinter = true;
#else
inline constexpr bool printDialogNeedsPrinter = false;
#endif

} // namespace selvinor
