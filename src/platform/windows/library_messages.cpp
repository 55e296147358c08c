#include "platform/library_messages.h"

namespace selvinor {

// A program of the Windows subsystem has no standard error that anybody reads.
void withLibraryLinesDropped(const std::function<void()>& work,
                             const std::function<bool(QByteArrayView line)>&)
{
    work();
}

} // namespace selvinor
