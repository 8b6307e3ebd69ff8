// casi.out, the load-case table's results (analysis 4): the line record, the
// solver's writer, and the layout the table window's reader checks a file
// against (fields per line, verdict texts). Plain C++.
#pragma once

#include <cstddef>
#include <string>

namespace velmora {

inline constexpr const char* kCaseTableFileName = "casi.out";

// Fields of a line: name, N, Mx, My, MRx, MRy, utilisation, verdict.
inline constexpr std::size_t kCaseTableFields = 8;

// Verdicts of casi.out.
inline constexpr const char* kCaseOk = "OK";
inline constexpr const char* kCaseNotOk = "NON VERIFICATA";
inline constexpr const char* kCaseBeyondCapacity = "N OLTRE LA CAPACITA";
inline constexpr const char* kCaseNotConverged = "NON CONVERGENTE";

// One case and what the solver found for it.
struct CaseTableRecord {
    std::string name;
    double N = 0, Mx = 0, My = 0;
    bool hasCapacity = false;   // MRx and MRy hold the capacity along the demand
    double MRx = 0, MRy = 0;
    bool hasUtilisation = false;
    double utilisation = 0;
    const char* verdict = kCaseNotConverged;
};

// The header line, CR LF ended.
std::string caseTableHeader();

// One line: name, N, Mx, My, MRx, MRy, utilisation, verdict, tab-separated,
// numbers with 9 significant digits, CR LF ended; the fields a case has no
// value for are empty.
void appendCaseTableLine(std::string& out, const CaseTableRecord& r);

}  // namespace velmora
