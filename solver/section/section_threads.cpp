#include "solver/section/section_threads.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

namespace rz {

namespace {

// Progress lines at most: a table of 100,000 cases writes one line per 100.
constexpr std::size_t kProgressLines = 1000;

}  // namespace

void runOnSectionThreads(Section& section, std::size_t tasks,
                         const std::function<void(Section&, std::size_t)>& task,
                         std::ostream& console, unsigned threads) {
    if (tasks == 0) return;
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>(threads, tasks);
    const std::size_t every = std::max<std::size_t>(1, tasks / kProgressLines);

    std::atomic<std::size_t> next{0};
    std::mutex progressMutex;
    std::size_t done = 0;
    const auto work = [&](Section& mine) {
        for (;;) {
            const std::size_t k = next.fetch_add(1);
            if (k >= tasks) return;
            task(mine, k);
            std::lock_guard<std::mutex> lock(progressMutex);
            ++done;
            if (done % every == 0 || done == tasks) console << done << '/' << tasks << std::endl;
        }
    };

    // The copies are made on the calling thread before any task runs: the
    // built section is not touched while it is copied.
    std::vector<std::unique_ptr<Section>> copies;
    for (std::size_t t = 1; t < workers; ++t) copies.push_back(std::make_unique<Section>(section));
    std::vector<std::thread> pool;
    for (auto& copy : copies) pool.emplace_back(work, std::ref(*copy));
    work(section);
    for (std::thread& t : pool) t.join();
}

}  // namespace rz
