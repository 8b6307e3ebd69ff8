/*
 * Runs each load case through the solver on a pool of worker threads that share one atomic case
 * index. Each worker takes the next case, writes the base input with that case's load into a fresh
 * scratch folder, runs the solver on its own slot's SolverProcess, reads back the moment file, and
 * hands the judged result to the caller. Cases with no moment direction are judged against the
 * axial capacities of one reference run, made before any worker starts. The cancelled flag is
 * checked before a case is taken and again before its result is reported.
 */
#include "app/results/case_runs.h"

#include <unistd.h>

#include <algorithm>
#include <thread>

#include "app/lang/messages.h"
#include "app/model/number_rules.h"
#include "exchange/input_file.h"
#include "exchange/moment_file.h"
#include "exchange/whole_file.h"
#include "exchange/working_folder.h"

namespace velmora {

namespace fs = std::filesystem;

LoadCaseRunner::LoadCaseRunner(fs::path solver, fs::path scratchRoot, std::string baseInput, int jobs,
                               std::chrono::milliseconds timeLimit)
    : solver_(std::move(solver)),
      scratchRoot_(std::move(scratchRoot)),
      baseInput_(std::move(baseInput)),
      jobs_(std::max(1, jobs)),
      timeLimit_(timeLimit)
{
    // Slot k's process is used only by the worker of slot k, with the calling thread as slot 0, so
    // no two runs ever share a process.
    for (int slot = 0; slot < jobs_; ++slot) processes_.push_back(std::make_unique<SolverProcess>());
}

void LoadCaseRunner::cancel()
{
    // The flag is set before the solvers are stopped, so a worker whose solver ends because of
    // this stop finds it set and drops that result instead of reporting it.
    cancelled_.store(true);
    // Each solver leads a process group of its own: the whole group goes.
    for (const auto& process : processes_) process->cancel();
}

LoadCaseRunner::RunOutcome LoadCaseRunner::runOnce(const std::string& input, std::size_t slot)
{
    // The counter is shared by every runner and thread. With the process id it gives each run a
    // folder name of its own, e.g. "case-4242-7".
    static std::atomic<unsigned long> serial{0};
    RunOutcome outcome;
    const fs::path folder = scratchRoot_ / ("case-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::error_code ec;
    // The error is ignored here: a folder that could not be made shows up as the input file
    // failing to be written.
    fs::create_directories(folder, ec);
    if (!writeWholeFile(folder / kInputFileName, input)) {
        outcome.failure = fillIn(say("1.in non scrivibile in %1"), {folder.string()});
        fs::remove_all(folder, ec);
        return outcome;
    }
    std::string console;
    const SolverProcess::Outcome ended = processes_[slot]->run(solver_, folder, timeLimit_, [&](std::string_view line) {
        console.append(line).append("\n");
    });
    // Only these two ends become a failure message. Any other end goes on to be judged. The time
    // limit is shown in seconds, so 120000 ms reads "120".
    if (ended.end == SolverProcess::End::NotStarted || ended.end == SolverProcess::End::TimedOut) {
        outcome.failure = ended.end == SolverProcess::End::NotStarted
                              ? ended.problem
                              : fillIn(say("il solutore non ha finito entro %1 s ed è stato interrotto"),
                                       {formatNumber(timeLimit_.count() / 1000.0)});
        fs::remove_all(folder, ec);
        return outcome;
    }
    // Any end other than a normal exit, such as a solver stopped by cancel(), is given -1, so it
    // never passes as exit status 0.
    outcome.exitStatus = ended.end == SolverProcess::End::Exited ? ended.exitStatus : -1;
    outcome.console = std::move(console);
    // When no regular moment file is there, momOut stays empty and is handed on to judgeSolverRun
    // as such.
    const fs::path mom = findExchangeFile(folder, kMomentFileName);
    if (fs::is_regular_file(mom, ec)) outcome.momOut = readWholeFile(mom);
    fs::remove_all(folder, ec);
    return outcome;
}

std::optional<AxialCapacity> LoadCaseRunner::referenceCapacity()
{
    // N = 0 along direction (0, 1), on slot 0, which is free because no worker has started yet. A
    // non-zero exit, a missing file or an unreadable record gives no capacity.
    const RunOutcome outcome = runOnce(inputWithLoad(baseInput_, 0.0, 0.0, 1.0), 0);
    if (outcome.exitStatus != 0 || !outcome.momOut) return std::nullopt;
    const auto record = parseMomentRecord(*outcome.momOut);
    if (!record) return std::nullopt;
    return AxialCapacity{record->Nmin, record->Nmax};
}

void LoadCaseRunner::run(const std::vector<LoadCase>& cases, const ResultHandler& onResult)
{
    std::error_code ec;
    fs::create_directories(scratchRoot_, ec);

    std::optional<AxialCapacity> capacity;
    const bool anyAxial = std::any_of(cases.begin(), cases.end(),
                                      [](const LoadCase& c) { return !demandDirection(c); });
    // The reference run is made only when at least one case is purely axial and the run is not
    // already cancelled.
    if (anyAxial && !cancelled_.load()) capacity = referenceCapacity();

    std::atomic<std::size_t> next{0};
    auto work = [&](std::size_t slot) {
        for (;;) {
            if (cancelled_.load()) return;
            // The atomic post-increment hands each index to exactly one worker. An index past the
            // end ends that worker.
            const std::size_t index = next++;
            if (index >= cases.size()) return;
            const LoadCase& loadCase = cases[index];
            CaseResult result;
            if (const auto direction = demandDirection(loadCase)) {
                const RunOutcome outcome =
                    runOnce(inputWithLoad(baseInput_, loadCase.n, direction->ex, direction->ey), slot);
                if (!outcome.failure.empty()) {
                    result.verdict = Verdict::Failed;
                    result.message = outcome.failure;
                } else {
                    result = judgeSolverRun(loadCase, outcome.exitStatus, outcome.console, outcome.momOut);
                }
            } else if (capacity) {
                result = judgeAxialCase(loadCase, *capacity);
            } else {
                result.verdict = Verdict::Failed;
                result.message = say("capacità assiali della sezione non disponibili");
            }
            if (cancelled_.load()) return;
            onResult(index, result);
        }
    };
    std::vector<std::thread> workers;
    // The thread count is min(jobs, cases), but at least 1. For example, 4 jobs and 2 cases give
    // the caller plus one thread. With no cases the caller alone runs and returns at once.
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(jobs_), std::max<std::size_t>(1, cases.size()));
    for (std::size_t slot = 1; slot < count; ++slot) workers.emplace_back(work, slot);
    work(0);
    for (std::thread& worker : workers) worker.join();
    // Each run has already removed its own folder, so only the emptied root is left to go. The
    // error is ignored.
    fs::remove(scratchRoot_, ec);   // only when empty
}

}  // namespace velmora
