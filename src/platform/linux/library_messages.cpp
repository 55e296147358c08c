/*
 * Points the standard error's descriptor at a temporary file while the work runs, then puts it
 * back and copies over the lines to keep.
 */
#include "platform/library_messages.h"

#include <QScopeGuard>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace selvinor {

void withLibraryLinesDropped(const std::function<void()>& work,
                             const std::function<bool(QByteArrayView line)>& dropped)
{
    std::fflush(stderr);
    const std::unique_ptr<FILE, int (*)(FILE*)> held(std::tmpfile(), std::fclose);
    const int standardError = held ? dup(STDERR_FILENO) : -1;
    // Without a file or a spare descriptor the work still runs, just unfiltered.
    if (standardError < 0 || dup2(fileno(held.get()), STDERR_FILENO) < 0) {
        if (standardError >= 0)
            close(standardError);
        work();
        return;
    }
    // A guard, so this also happens when the work throws.
    const auto passingOn = qScopeGuard([&] {
        // Flushed before the descriptor is switched back; text still buffered would otherwise get
        // past the filter.
        std::fflush(stderr);
        dup2(standardError, STDERR_FILENO);
        close(standardError);
        std::rewind(held.get());
        char* line = nullptr;
        size_t room = 0;
        for (ssize_t length; (length = getline(&line, &room, held.get())) > 0;) {
            if (!dropped(QByteArrayView(line, length)))
                std::fwrite(line, 1, length, stderr);
        }
        std::free(line);
    });
    work();
}

} // namespace selvinor
