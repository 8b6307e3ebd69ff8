// Analysis code 4 of 1.in: the load-case table. Every case of casi.in (name
// N Mx My) is judged against the section: its capacity MR along the demand's
// own moment direction at the case's N, the utilisation |M| / |MR| and a
// verdict, written to casi.out one line per case in input order.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "exchange/case_table_file.h"
#include "solver/load_cases.h"
#include "solver/search/search.h"

namespace rz {

inline constexpr int kLoadCaseTable = 4;
inline constexpr const char* kCaseResultFileName = velmora::kCaseTableFileName;

// Verdicts of casi.out.
using velmora::kCaseOk;
using velmora::kCaseNotOk;
using velmora::kCaseBeyondCapacity;
using velmora::kCaseNotConverged;

enum class CaseVerdict { Ok, NotOk, BeyondCapacity, NotConverged };

struct CaseCapacity {
    CaseVerdict verdict = CaseVerdict::NotConverged;
    bool hasCapacity = false;   // MRx and MRy hold the capacity along the demand
    double MRx = 0, MRy = 0;
    bool hasUtilisation = false;
    double utilisation = 0;
};

// One case judged on the built section (its tolerances set): N outside
// [Nmin, Nmax] is beyond the capacity; Mx = My = 0 is N / Nmax (N / Nmin in
// tension, 0 at N = 0) without a moment capacity; otherwise the ultimate
// state along the demand's moment at N (laws 7 and 8: the largest over the
// eps2 steps), not converged when there is none.
CaseCapacity judgeCase(Section& s, const LoadCase& c);

// The verdict's text in casi.out.
const char* caseVerdictText(CaseVerdict verdict);

// The header line of casi.out, CR LF ended.
using velmora::caseTableHeader;

// The line of casi.out of a case and what was found for it
// (exchange/case_table_file.h).
void appendCaseLine(std::string& out, const LoadCase& c, const CaseCapacity& r);

// Runs the analysis on the built section `s` in the working folder: reads
// casi.in, judges every case on as many threads as the machine has cores,
// and replaces casi.out. Returns the exit status of the run (driver.h).
int runLoadCaseTable(Section& s, const std::filesystem::path& folder, std::ostream& console);

}  // namespace rz
