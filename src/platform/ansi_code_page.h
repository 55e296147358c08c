// The code page in which the workstation's Windows programs write text that names none.
#pragma once

#ifdef Q_OS_WIN
extern "C" __declspec(dllimport) unsigned int __stdcall GetACP();
#endif

namespace selvinor {

inline unsigned workstationAnsiCodePage()
{
#ifdef Q_OS_WIN
    return GetACP();
#else
    // Other systems have none; the files come from Russian workstations.
    return 1251;
#endif
}

} // namespace selvinor
