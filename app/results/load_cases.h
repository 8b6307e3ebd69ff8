// A table of load cases (N, Mx, My) checked against the section: the cases
// read from pasted rows, each aimed along its own moment in the solver's
// input, and a run's result judged as the demand's moment over the capacity
// found in that direction at that N. Plain C++: no toolkit types, and no
// process is started here (case_runs.h and load_case_run.h run the solver).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

}  // namespace velmora
