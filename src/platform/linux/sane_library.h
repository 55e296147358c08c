// SANE and the one thread on which it runs: its calls can block for many seconds, and it is not thread-safe.
#pragma once

#include "core/failure.h"

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <sane/sane.h>

namespace selvinor {

// Throws a Failure that explains any status but SANE_STATUS_GOOD.
void checkSane(SANE_Status status);

// Keeps SANE initialised for as long as it lives.
class SaneLibrary
{
public:
    SaneLibrary();
    ~SaneLibrary();
    Q_DISABLE_COPY_MOVE(SaneLibrary)

    // Runs the job after the earlier ones; its Failure comes out of the future's result(). Nobody waits for
    // a job that was cancelled, so it must own all that it uses.
    template <class Result>
    QFuture<Result> run(std::function<Result(QPromise<Result>&)> job) const
    {
        const auto promise = std::make_shared<QPromise<Result>>();
        promise->start();
        thread().start([promise, job = std::move(job)] {
            try {
                checkStarted();
                if (!promise->isCanceled())
                    promise->addResult(job(*promise));
            } catch (const Failure&) {
                promise->setException(std::current_exception());
            } catch (const Cancelled&) {
            }
            promise->finish();
        });
        return promise->future();
    }

private:
    static QThreadPool& thread();
    static void checkStarted();
};

} // namespace selvinor
