// A table of load cases (N, Mx, My) checked against the section: each case is
// one ultimate-moment run of the solver aimed along the case's own moment, in
// a scratch folder of its own, and its utilisation is the demand's moment over
// the capacity found in that direction at that N. Plain C++: no toolkit types,
// so the window and a headless benchmark share one code path.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/results/solver_process.h"

namespace velmora {

struct LoadCase {
    std::string name;
    double n = 0.0;    // axial force, positive in compression
    double mx = 0.0;
    double my = 0.0;
};

// Rows pasted from a spreadsheet or typed: name, N, Mx, My separated by tabs or
// semicolons (or blanks when neither occurs), decimal point or decimal comma.
// The first of several rows is a header, and skipped, when none of its cells
// holds a digit; a row of three numbers takes its line number as name. Every
// other row that cannot be read is left out and named in `problems`
// ("riga 4: ...").
struct PastedCases {
    std::vector<LoadCase> cases;
    std::vector<std::string> problems;
};
PastedCases parseLoadCases(std::string_view text);

// One number of a table cell: decimal point or decimal comma, nothing else
// around it. Nothing when the cell is not wholly a finite number.
std::optional<double> readCellNumber(std::string_view text);

// The eccentricities that aim the solver's search along the moment (Mx, My)
// under N, the larger of magnitude 1: the solver's moments follow (ey, ex) of
// the load point under compression and turn round under tension. Nothing when
// the case carries no moment.
struct LoadDirection {
    double ex = 0.0;
    double ey = 0.0;
};
std::optional<LoadDirection> demandDirection(const LoadCase& loadCase);

// The solver input with the axial force and the eccentricities of one case in
// place of the model's (lines 5, 7 and 9 of the file), every other byte kept.
std::string inputWithLoad(std::string_view baseInput, double n, double ex, double ey);

enum class Verdict {
    Pending,          // not run (yet, or cancelled)
    Ok,               // utilisation at most 1
    NotOk,            // utilisation above 1
    BeyondCapacity,   // N outside the section's axial capacities
    NotConverged,     // the search did not meet N or the direction: no clean number
    Failed,           // the run could not be made or read
};

struct CaseResult {
    Verdict verdict = Verdict::Pending;
    double mrx = 0.0;           // capacity along the case's direction at its N
    double mry = 0.0;
    double utilisation = 0.0;   // |M| / |MR|, or N / N limit for a pure axial case
    std::string message;        // why a case has no clean number
    // The numbers as the solver wrote them in casi.out, all their digits
    // (empty when the case has none, or came from a run of its own).
    std::string mrxText, mryText, utilisationText;
};

// The verdict's text in the table.
std::string verdictText(Verdict verdict);

// The section's axial capacities, read from any ultimate-moment run.
struct AxialCapacity {
    double nMin = 0.0;   // largest tension (negative)
    double nMax = 0.0;   // largest compression
};

// A pure axial case (Mx = My = 0) judged without a search: N over the axial
// capacity on its side.
CaseResult judgeAxialCase(const LoadCase& loadCase, const AxialCapacity& capacity);

// A finished solver run judged: its exit status, what it printed and the
// mom.out it wrote (nothing when there is none).
CaseResult judgeSolverRun(const LoadCase& loadCase, int exitStatus, std::string_view console,
                          const std::optional<std::string>& momOut);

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
