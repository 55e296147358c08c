#include "core/progress.h"

#include <future>

namespace selvinor {

void awaitInBackground(const std::function<void()>& step, const Progress& progress)
{
    using namespace std::chrono_literals;
    auto result = std::async(std::launch::async, step);
    while (result.wait_for(20ms) != std::future_status::ready)
        progress(0, 0);
    result.get();
}

} // namespace selvinor
