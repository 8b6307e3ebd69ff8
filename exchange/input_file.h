// 1.in, the problem the solver reads: its record as the texts of its fields,
// the writer Velmora uses, and the changes of one run's axial force,
// direction or analysis code made to a file already written. The solver's
// own reader (solver/input.cpp) reads the same layout in free format and
// names the line and field of anything it refuses. Latin-1, CR LF.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

inline constexpr const char* kInputFileName = "1.in";

// The analysis code on the last line of 1.in for the three analyses asked
// from the main window (4 to 6 are set by inputWithAnalysis).
enum class AnalysisCode : char {
    UltimateMoments = '1',
    MomentCurvature = '2',
    InteractionDomain = '3',
};

// A point of the file: its two coordinates as written.
struct InputPoint {
    std::string x, y;
};

// A bar: where it is and its area, as written.
struct InputBar {
    InputPoint at;
    std::string area;
};

// An FRP strip: its thickness and its two ends, as written.
struct InputStrip {
    std::string thickness;
    InputPoint start, end;
};

// The seven lines of a material law: its code and six values.
using InputLaw = std::array<std::string, 7>;

// The whole problem, every field the text written on its line. Counts are
// written as given, so a file keeps the count typed beside the rows kept.
struct InputRecord {
    std::string axialForce, ex, ey;
    std::string vertexCount;
    std::vector<InputPoint> outline;   // the vertices, then the closing row repeating vertex 1
    InputLaw concrete{}, steel{};
    std::string barCount;
    std::vector<InputBar> bars;
    std::string stripFlag, stripCount;  // 1 with strips, else 0; their number
    std::vector<InputStrip> strips;
    std::string frpLaw, frpUltimateStrain, frpModulus;
    std::string tolerance;              // a fraction of the largest axial force
    std::string nd;                     // grid divisions per side
    AnalysisCode code = AnalysisCode::UltimateMoments;
};

// The bytes of 1.in for the record: title lines, labels, values, CR LF ends.
std::string inputFileText(const InputRecord& record);

// The concrete law's code of a 1.in text laid out as the writer lays it out
// (located from the vertex count); nothing when the text does not show it.
std::optional<double> concreteLawOfInput(std::string_view text);

// The text with the axial force and the eccentricities of one run in place
// of those it holds, each line's end kept, every other byte kept.
std::string inputWithLoadTexts(std::string_view text, std::string_view n, std::string_view ex,
                               std::string_view ey);

// The text with `code` as its analysis code (the last line, CR LF ended),
// every line before it kept.
std::string inputWithAnalysis(std::string_view text, char code);

}  // namespace velmora
