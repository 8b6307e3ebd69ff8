// The ultimate-moment results: the first record of the solver's mom.out,
// and the seven values the main window shows in its result boxes, written
// with the number writing rule. Plain C++.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "exchange/moment_file.h"

namespace velmora {

inline constexpr const char* kUltimateFileName = kMomentFileName;

// The seven values shown, in the order of their boxes Text2(0), Text3(0),
// Text2(1), Text3(1), Text2(2), Text2(3), Text2(4).
struct UltimateMoments {
    double mx = 0.0;
    double my = 0.0;
    double concreteStrain = 0.0;
    double steelStrain = 0.0;
    double nMin = 0.0;
    double nMax = 0.0;
    double nConcrete = 0.0;
};

// The first record of a mom.out text (Mx, My, the two strains and the three
// axial forces kept); nothing when the text holds fewer than eleven numbers or
// one of them is not a number.
std::optional<UltimateMoments> parseUltimateMoments(std::string_view text);

// The seven values as the boxes show them: the shortest decimal form
// (152.345600 shows 152.3456, -890. shows -890).
std::array<std::string, 7> ultimateTexts(const UltimateMoments& moments);

// The units of the result boxes for the unit pair chosen in the main window
// on two lines ("N   , mm" gives "Momenti in N·mm" and "Forze in N"), UTF-8;
// a pair without a
// comma is shown as typed, after "Unità: "; empty when no pair is chosen.
std::string ultimateUnitsText(std::string_view unitPair);

// What the view can show from the working folder.
struct UltimateReading {
    std::optional<UltimateMoments> moments;
    std::string message;   // why nothing can be shown (UTF-8); empty when shown
};

// mom.out of `folder` (name matched without regard to case), shown only when
// the solver is not running and the file was written after the last 1.in,
// and it holds a whole first record.
UltimateReading readUltimateMoments(const std::filesystem::path& folder, bool solverRunning);

}  // namespace velmora
