// Analysis code 6 of 1.in: the service stresses of the section for every
// load case of casi.in, written to tensioni.out, and the state of the first
// balanced case to tensioni_stato.out in the layout of stato.out.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "exchange/service_file.h"
#include "solver/load_cases.h"
#include "solver/search/search.h"
#include "solver/response/service_stress.h"

namespace rz {

inline constexpr int kServiceStresses = 6;
using velmora::kServiceFileName;
using velmora::kServiceStateFileName;
// Verdicts of tensioni.out.
using velmora::kServiceBalanced;
using velmora::kServiceUnbalanced;

// The header line of tensioni.out, CR LF ended.
using velmora::serviceHeader;

// The line of tensioni.out for case `c` and its result
// (exchange/service_file.h), coordinates in those of 1.in.
void appendServiceLine(std::string& out, const Section& s, const ServiceSection& sec,
                       const LoadCase& c, const ServiceResult& r);

// Runs the analysis on the built section `s` (its input already read, the
// fibre model and properties in place) in the working folder: reads
// casi.in, writes tensioni.out and tensioni_stato.out together. Returns the
// exit status of the run (driver.h).
int runServiceStresses(Section& s, const std::filesystem::path& folder, std::ostream& console);

}  // namespace rz
