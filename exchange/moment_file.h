// mom.out, the ultimate moments: the step record and the FRP fibre lines, the
// solver's writers and the reader of the result boxes and the load-case runs
// side by side. Plain C++.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr const char* kMomentFileName = "mom.out";

// The twelve values of a mom.out step record, in file order.
struct MomentRecord {
    double Mx = 0, My = 0, Mtot = 0;   // ultimate moments and their resultant
    double h = 0, chi1 = 0, chi2 = 0;  // curvature and its x and y components
    double epsc = 0, epss = 0;         // concrete and steel strains at failure
    double Nmin = 0, Nmax = 0, Nc = 0; // tension and compression limits, concrete's share
    double NminFrp = 0;                // tension limit with the FRP strips
};

// Appends a step record "(8F36.6,3f16.0)": eleven values on a 336-character
// line, the twelfth (tension limit with FRP) alone on a 36-character second
// line.
void appendMomentRecord(std::string& out, const MomentRecord& r);

// Lines of FRP fibres after a moment-curvature run's records.
inline constexpr int kFrpFibreLines = 100;

// Strain and stress of one fibre of the first FRP strip.
struct FrpFibreRecord {
    double strain = 0.0;
    double stress = 0.0;
};

// Appends the 100 lines "(12F19.6)" of strain and stress of fibres 1..100 of
// the first FRP strip; fibres beyond those given read 0 and 0.
void appendFrpFibreLines(std::string& out, const std::vector<FrpFibreRecord>& fibres);

// Numbers of the first record that must be read: the eleven of its first
// line. The twelfth, alone on the second line, is read when present.
inline constexpr std::size_t kMomentNumbersRead = 11;

// The first step record of a mom.out text read in free format; nothing when
// the text holds fewer than eleven numbers or one of them is not a number
// (NminFrp stays 0 when the second line is missing or unreadable).
std::optional<MomentRecord> parseMomentRecord(std::string_view text);

}  // namespace velmora
