// A blocking job (the solver, a table of solver runs, the report's analyses)
// run on a thread of its own so that the windows stay painted and a cancel
// button stays live; what the job reports comes back to a window's thread
// through onThreadOf().
#pragma once

#include <QObject>

#include <functional>
#include <thread>

namespace velmora {

class OffThreadJob {
public:
    OffThreadJob() = default;
    OffThreadJob(const OffThreadJob&) = delete;
    OffThreadJob& operator=(const OffThreadJob&) = delete;
    // Waits for a job still working: whoever owns it cancels it first.
    ~OffThreadJob() { wait(); }

    // Starts `job`; the job started before must have been waited for.
    void start(std::function<void()> job) { thread_ = std::thread(std::move(job)); }
    // Returns once the job has ended (at once when none was started).
    void wait()
    {
        if (thread_.joinable()) thread_.join();
    }

private:
    std::thread thread_;
};

// Calls `call` later on the thread of `context`, unless `context` is gone by then.
template <class Call>
void onThreadOf(QObject* context, Call call)
{
    QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}

// Runs `job` off the calling window's thread and returns when it has ended;
// meanwhile the window's events go on (painting, a progress dialog's cancel).
void runKeepingWindowsLive(const std::function<void()>& job);

}  // namespace velmora
