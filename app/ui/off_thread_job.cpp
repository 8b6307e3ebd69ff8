#include "app/ui/off_thread_job.h"

#include <QEventLoop>

#include <atomic>

namespace velmora {

void runKeepingWindowsLive(const std::function<void()>& job)
{
    QEventLoop loop;
    std::atomic<bool> done{false};
    OffThreadJob worker;
    worker.start([&] {
        job();
        done.store(true);
        onThreadOf(&loop, [&loop] { loop.quit(); });
    });
    // The end may come before the loop runs: its quit waits in the queue.
    if (!done.load()) loop.exec();
    worker.wait();
}

}  // namespace velmora
