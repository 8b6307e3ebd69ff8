// One run of the solver RERUZAVODUR in a folder, waited for: its console read
// line by line as it prints, a time limit, and a cancel that ends the solver
// and everything it started at once (its process group). Plain C++ on the
// POSIX process calls, shared by the load-case table and the report.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace velmora {

class SolverProcess {
public:
    enum class End { Exited, Crashed, TimedOut, Cancelled, NotStarted };
    struct Outcome {
        End end = End::NotStarted;
        int exitStatus = -1;   // for Exited
        int signal = 0;        // for Crashed: the signal that ended it
        int startError = 0;    // for NotStarted: the system's error number
        std::string problem;   // for NotStarted: why (Italian)
    };
    // A run that may take as long as it needs: only a cancel ends it early.
    static constexpr std::chrono::milliseconds kNoLimit = std::chrono::milliseconds::max();
    using LineHandler = std::function<void(std::string_view line)>;

    // Runs `solver` in `folder` (stdin empty, stdout and stderr to one pipe)
    // and blocks until it and all it started have closed the console, or the
    // limit or a cancel ended them. `onLine` gets each console line, the
    // line end dropped, on the calling thread. `limit` is kNoLimit or a
    // duration after which the solver's group is ended.
    Outcome run(const std::filesystem::path& solver, const std::filesystem::path& folder,
                std::chrono::milliseconds limit, const LineHandler& onLine);
    // Safe from any thread: the solver is ended, or never started.
    void cancel();
    bool cancelled() const { return cancelled_.load(); }

private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    int group_ = 0;   // the running solver's process group, 0 when none
};

// A line of the solver's counters: "k/n" or a bare number (its countdowns).
bool isSolverCounterLine(std::string_view line);

// The last console line that is not a count "k/n" or a bare number (the
// solver's countdown), for a failure's message.
std::string lastSolverLine(std::string_view console);

}  // namespace velmora
