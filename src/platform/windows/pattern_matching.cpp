// Turns off the compiling of regular expressions to machine code, before main() and so before Qt asks.
//
// For compiled patterns Qt keeps a thread_local with a destructor, and MinGW frees a thread's variables
// before it runs their destructors. A background thread that had merely listed a folder by a mask could
// crash the program as it ended.
#include <QByteArray>

namespace {

[[maybe_unused]] const bool interpreted = qputenv("QT_ENABLE_REGEXP_JIT", "0");

} // namespace
