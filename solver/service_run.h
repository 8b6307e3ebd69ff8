// Analysis code 6 of 1.in: the service stresses of the section for every
// load case of casi.in, written to tensioni.out, and the state of the first
// balanced case to tensioni_stato.out in the layout of stato.out.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "solver/load_cases.h"
#include "solver/search/search.h"
#include "solver/response/service_stress.h"

namespace rz {

inline constexpr int kServiceStresses = 6;
inline constexpr const char* kServiceFileName = "tensioni.out";
inline constexpr const char* kServiceStateFileName = "tensioni_stato.out";
// Verdicts of tensioni.out.
inline constexpr const char* kServiceBalanced = "EQUILIBRATA";
inline constexpr const char* kServiceUnbalanced = "NON EQUILIBRABILE";

// The header line of tensioni.out, CR LF ended.
std::string serviceHeader();

// One line of tensioni.out for case `c` and its result, CR LF ended:
// tab-separated, numbers with 9 significant digits, coordinates in those of
// 1.in; the fields a case has no value for are empty.
void appendServiceLine(std::string& out, const Section& s, const ServiceSection& sec,
                       const LoadCase& c, const ServiceResult& r);

// Runs the analysis on the built section `s` (its input already read, the
// fibre model and properties in place) in the working folder: reads
// casi.in, writes tensioni.out and tensioni_stato.out together. Returns the
// exit status of the run (driver.h).
int runServiceStresses(Section& s, const std::filesystem::path& folder, std::ostream& console);

}  // namespace rz
