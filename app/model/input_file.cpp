/*
 * Checks a section model, turns it into the record of the solver input file 1.in and writes that
 * file's bytes into a folder. inputFileProblem refuses bad counts and divisions. inputRecord
 * copies the typed texts and rewrites coordinates, areas and thicknesses in fixed decimals. Each
 * row list is cut to its limit, and a missing row reads as a default row. writeInputFile runs the
 * check, then the record, the bytes and the write, in that order.
 */
#include "app/model/input_file.h"

#include <algorithm>
#include <filesystem>

#include "app/model/material_laws.h"
#include "app/lang/messages.h"
#include "app/model/number_rules.h"
#include "app/model/row_lists.h"
#include "exchange/whole_file.h"

namespace velmora {
namespace {

constexpr const char* kFrpLawType = "1";       // the FRP always follows law 1
constexpr double kPercent = 100.0;

// The cells of a row that the list does not hold read as empty.
template <class Row>
Row rowOrEmpty(const std::vector<Row>& rows, int index)
{
    // An index past the end of the list yields a default-constructed Row instead of reading out of
    // bounds.
    return index < static_cast<int>(rows.size()) ? rows[index] : Row{};
}

InputPoint point3(const std::string& x, const std::string& y)
{
    // Both coordinates are read as numbers and written again with formatMask3, so the file gets
    // the decimals of formatMask3, whatever the user typed.
    return {formatMask3(readNumber(x)), formatMask3(readNumber(y))};
}

}  // namespace

std::optional<std::string> inputFileProblem(const SectionModel& model)
{
    if (auto problem = countProblem(RowListKind::Vertices, model.vertexCount)) return problem;
    if (auto problem = countProblem(RowListKind::Bars, model.barCount)) return problem;
    if (auto problem = countProblem(RowListKind::Strips, model.stripCount)) return problem;
    if (auto problem = divisionsProblem(model.nd)) return problem;
    // Any nd that reads below 1, such as "0" or "0.5", is refused here with its own message.
    if (readNumber(model.nd) < 1.0) return say("Il numero di divisioni nd deve essere almeno 1");
    return std::nullopt;
}

InputRecord inputRecord(SectionModel& model, AnalysisCode code)
{
    InputRecord r;
    r.axialForce = model.axialForce;
    r.ex = model.ex;
    r.ey = model.ey;

    r.vertexCount = model.vertexCount;
    const int vertexRows = std::min(rowCountFromText(model.vertexCount), kMaxVertices);
    // The loop runs one time more than there are rows: 4 vertices give 5 points, the fifth a copy
    // of vertex 1 (index 0).
    for (int i = 0; i <= vertexRows; ++i) {
        // The last row repeats vertex 1 and closes the outline.
        const VertexRow v = rowOrEmpty(model.vertices, i < vertexRows ? i : 0);
        r.outline.push_back(point3(v.x, v.y));
    }

    r.concrete = concreteLawForWriting(model);
    r.steel = steelLawForWriting(model);

    r.barCount = model.barCount;
    const int barRows = std::min(rowCountFromText(model.barCount), kMaxBars);
    for (int i = 0; i < barRows; ++i) {
        const BarRow b = rowOrEmpty(model.bars, i);
        r.bars.push_back({point3(b.x, b.y), formatMask6(readNumber(b.area))});
    }

    const int stripRows = std::min(rowCountFromText(model.stripCount), kMaxStrips);
    // The strip flag and count come from the clamped row count, not from the typed text as the
    // vertex and bar counts do, so 0 strips give flag 0 and count 0.
    r.stripFlag = formatPrinted(stripRows > 0 ? 1 : 0);
    r.stripCount = formatPrinted(stripRows);
    for (int i = 0; i < stripRows; ++i) {
        const StripRow s = rowOrEmpty(model.strips, i);
        r.strips.push_back({formatMask5(readNumber(s.spess)), point3(s.xIn, s.yIn), point3(s.xFin, s.yFin)});
    }
    r.frpLaw = kFrpLawType;
    r.frpUltimateStrain = model.frpUltimateStrain;
    r.frpModulus = model.frpModulus;

    // The tolerance is typed in percent and written as a fraction: "5" becomes 0.05.
    r.tolerance = formatPrinted(readNumber(model.tolerance) / kPercent);
    r.nd = model.nd;
    r.code = code;
    return r;
}

std::string inputFileBytes(SectionModel& model, AnalysisCode code)
{
    return inputFileText(inputRecord(model, code));
}

std::optional<std::string> writeInputFile(SectionModel& model, AnalysisCode code,
                                          const std::filesystem::path& folder)
{
    if (auto problem = inputFileProblem(model)) return problem;
    const std::filesystem::path target = folder / kInputFileName;
    const std::string bytes = inputFileBytes(model, code);
    // The path's UTF-8 bytes are copied one by one into the std::string that the message takes.
    const std::u8string shownPath = target.u8string();
    const std::string failure =
        fillIn(say("Impossibile scrivere il file %1"), {std::string(shownPath.begin(), shownPath.end())});
    // The complete file replaces the old one in one step, so a failed write
    // never leaves the solver a truncated problem.
    if (!writeWholeFile(target, bytes)) return failure;
    return std::nullopt;
}

}  // namespace velmora
