// tensioni.out, the service stresses of the load-case table (analysis 6): the
// line record, the solver's writer, and the layout the table window's reader
// checks a file against (titles, field positions, verdicts). Plain C++.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr const char* kServiceFileName = "tensioni.out";
inline constexpr const char* kServiceStateFileName = "tensioni_stato.out";

// Titles of the header line, one a field.
inline constexpr std::array<std::string_view, 18> kServiceTitles = {
    "caso",        "N",         "Mx",        "My",          "x",           "sigma_c",
    "sigma_s_min", "sigma_s_max", "sigma_f_min", "fessurata", "esito",     "x_sigma_c",
    "y_sigma_c",   "barra_s_min", "barra_s_max", "a",         "b",         "c"};
// Field positions of a line.
namespace service_fields {
enum : std::size_t {
    Name, AxialForce, Mx, My, Depth, SigmaC, SigmaSMin, SigmaSMax, SigmaF, Cracked, Outcome, XSigmaC, YSigmaC,
    BarMin, BarMax, AxisA, AxisB, AxisC,
};
}  // namespace service_fields

// Verdicts of tensioni.out.
inline constexpr const char* kServiceBalanced = "EQUILIBRATA";
inline constexpr const char* kServiceUnbalanced = "NON EQUILIBRABILE";

// One case and its elastic state, stresses positive in compression, the
// positions in the coordinates of 1.in.
struct ServiceRecord {
    std::string name;
    double N = 0, Mx = 0, My = 0;
    bool balanced = false;      // false: no strain plane carries the case; nothing else is written
    bool hasDepth = false;      // a neutral axis crosses the section: depth and axis written
    double depth = 0;           // depth of the compressed zone
    double sigmaC = 0;          // largest concrete compression
    bool hasBars = false;
    double sigmaSMin = 0, sigmaSMax = 0;
    bool hasStrips = false;
    double sigmaFMin = 0;
    bool cracked = false;
    double xSigmaC = 0, ySigmaC = 0;   // the vertex of sigmaC
    int barMin = 0, barMax = 0;        // bars of the two bar stresses (1-based)
    double a = 0, b = 0, c = 0;        // neutral axis a x + b y + c = 0
};

// The header line, CR LF ended.
std::string serviceHeader();

// One line of 18 tab-separated fields, numbers with 9 significant digits,
// CR LF ended; the fields a case has no value for are empty.
void appendServiceLine(std::string& out, const ServiceRecord& r);

}  // namespace velmora
