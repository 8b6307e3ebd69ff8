// The load cases run one solver run each: an ultimate-moment run aimed along
// the case's own moment, in a scratch folder of its own, judged by
// judgeSolverRun. Plain C++; each run is a SolverProcess.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/results/load_cases.h"
#include "app/results/solver_process.h"

namespace velmora {

// Runs the solver for every case, `jobs` runs at a time, each in a scratch
// folder of its own under `scratchRoot` that is removed afterwards. Results
// are handed to `onResult` from the worker threads as each case finishes;
// cases still waiting when cancel() is called are never started, running
// solvers are stopped, and neither is reported. Each solver runs in a process
// group of its own, and a stop ends the whole group, so nothing it started
// lives on. A run that outlasts the time limit is stopped and its case
// reported as an error.
class LoadCaseRunner {
public:
    // A single ultimate-moment run takes well under a second; a run still
    // going after this long does not end by itself.
    static constexpr std::chrono::milliseconds kDefaultTimeLimit{120000};

    LoadCaseRunner(std::filesystem::path solver, std::filesystem::path scratchRoot, std::string baseInput,
                   int jobs, std::chrono::milliseconds timeLimit = kDefaultTimeLimit);

    using ResultHandler = std::function<void(std::size_t index, const CaseResult& result)>;
    // Blocks until every case ran or the run was cancelled. Pure axial cases
    // take the capacities of one reference run.
    void run(const std::vector<LoadCase>& cases, const ResultHandler& onResult);
    // Safe from any thread.
    void cancel();
    bool cancelled() const { return cancelled_.load(); }

private:
    struct RunOutcome {
        int exitStatus = -1;
        std::string console;
        std::optional<std::string> momOut;
        std::string failure;   // the run could not be made, or was stopped at the time limit
    };
    RunOutcome runOnce(const std::string& input, std::size_t slot);
    std::optional<AxialCapacity> referenceCapacity();

    std::filesystem::path solver_;
    std::filesystem::path scratchRoot_;
    std::string baseInput_;
    int jobs_ = 1;
    std::chrono::milliseconds timeLimit_;
    std::atomic<bool> cancelled_{false};
    std::vector<std::unique_ptr<SolverProcess>> processes_;   // one per worker slot
};

}  // namespace velmora
