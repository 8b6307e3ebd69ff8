// casi.in: a table of load cases beside 1.in, one case a line
//   name N Mx My
// separated by blanks or tabs, decimal point, '#' starting a comment. The
// first line that holds anything may instead carry the parameters of the
// service-stress analysis, keyword and value pairs starting with n:
//   n 15 fct 0
// (n the modular ratio Es / Ec, fct the concrete tensile strength). Forces
// and moments are in the units of 1.in, compression positive; Mx and My are
// taken about the concrete centroid.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace rz {

inline constexpr const char* kLoadCaseFileName = "casi.in";

// Defaults of the service-stress parameters.
inline constexpr double kDefaultModularRatio = 15;
inline constexpr double kDefaultTensileStrength = 0;
// The most cases a table may hold (a bound on the memory a file can claim).
inline constexpr std::size_t kMaxLoadCases = 1000000;

struct LoadCase {
    std::string name;
    double N = 0, Mx = 0, My = 0;
    int line = 0;   // line of casi.in the case was read from (0: not read from a file)
};

struct LoadCaseTable {
    bool hasParameters = false;   // the file carried a parameter line
    double n = kDefaultModularRatio;
    double fct = kDefaultTensileStrength;
    std::vector<LoadCase> cases;
};

// Reads a casi.in text (CRLF or LF). Returns false with a one-line report
// naming the file, the line, the field expected and the text found: a field
// that is no finite number (letters, a decimal comma), a missing or a fifth
// field, a parameter line with an unknown keyword, a keyword twice, n not
// above 0 or fct below 0, no case at all, or more than kMaxLoadCases cases.
// `table` is then not to be used.
bool readLoadCaseText(const std::string& text, const std::string& name, LoadCaseTable& table,
                      std::string& error);

// Reads folder/casi.in (its name matched without regard to case). Returns
// the exit status of the run (driver.h): normal, a file error when it cannot
// be read, bad input with the reader's report on the console.
int readLoadCaseFile(const std::filesystem::path& folder, LoadCaseTable& table, std::ostream& console);

// The casi.in text of a table: the parameter line, then one case a line,
// tab-separated, CRLF, every number in the shortest form that reads back
// exactly. A name is one field: blanks, tabs, '#' and control characters in
// it are written as '_', and an empty name as '-'. Cases keep their order,
// so results read back by position belong to the rows written.
std::string formatLoadCases(const LoadCaseTable& table);

}  // namespace rz
