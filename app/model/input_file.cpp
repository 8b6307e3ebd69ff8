// Writer of the solver input file.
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

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kFieldGap = "   ";       // between two masked fields
constexpr const char* kDegreeSign = "\xB0";    // Latin-1
constexpr const char* kFrpLawType = "1";       // the FRP always follows law 1
constexpr double kPercent = 100.0;

class Lines {
public:
    void add(const std::string& text) { bytes_ += text + kLineEnd; }
    std::string bytes() && { return std::move(bytes_); }
private:
    std::string bytes_;
};

// The cells of a row that the list does not hold read as empty.
template <class Row>
Row rowOrEmpty(const std::vector<Row>& rows, int index)
{
    return index < static_cast<int>(rows.size()) ? rows[index] : Row{};
}

std::string point3(const std::string& x, const std::string& y)
{
    return formatMask3(readNumber(x)) + kFieldGap + formatMask3(readNumber(y));
}

void addLaw(Lines& lines, const LawTexts& law)
{
    for (const std::string& value : law) lines.add(value);
}

}  // namespace

std::optional<std::string> inputFileProblem(const SectionModel& model)
{
    if (auto problem = countProblem(RowListKind::Vertices, model.vertexCount)) return problem;
    if (auto problem = countProblem(RowListKind::Bars, model.barCount)) return problem;
    if (auto problem = countProblem(RowListKind::Strips, model.stripCount)) return problem;
    if (auto problem = divisionsProblem(model.nd)) return problem;
    if (readNumber(model.nd) < 1.0) return say("Il numero di divisioni nd deve essere almeno 1");
    return std::nullopt;
}

std::string inputFileBytes(SectionModel& model, AnalysisCode code)
{
    Lines lines;
    lines.add("PROGRAMMA PRESSOFLESSIONE DEVIATA - FILE DI INPUT");
    lines.add(" VERS.  2.1    R. QUERMATIX      01.01.07");
    lines.add("   ********************************    ");
    lines.add("N ");
    lines.add(model.axialForce);
    lines.add("ex");
    lines.add(model.ex);
    lines.add("ey");
    lines.add(model.ey);

    lines.add("Numero di Vertici");
    lines.add(model.vertexCount);
    lines.add(std::string("N") + kDegreeSign + "  X   Y");
    const int vertexRows = std::min(rowCountFromText(model.vertexCount), kMaxVertices);
    for (int i = 0; i <= vertexRows; ++i) {
        // The last line repeats vertex 1 and closes the outline.
        const VertexRow v = rowOrEmpty(model.vertices, i < vertexRows ? i : 0);
        lines.add(formatPrinted(i + 1) + kFieldGap + point3(v.x, v.y));
    }

    lines.add("CLS");
    addLaw(lines, concreteLawForWriting(model));
    lines.add("ACCIAIO");
    addLaw(lines, steelLawForWriting(model));

    lines.add("FERRI");
    lines.add(model.barCount);
    lines.add(" X      Y    DIAMETRO");
    const int barRows = std::min(rowCountFromText(model.barCount), kMaxBars);
    for (int i = 0; i < barRows; ++i) {
        const BarRow b = rowOrEmpty(model.bars, i);
        lines.add(point3(b.x, b.y) + kFieldGap + formatMask6(readNumber(b.area)));
    }

    lines.add("FIBRA");
    const int stripRows = std::min(rowCountFromText(model.stripCount), kMaxStrips);
    lines.add(formatPrinted(stripRows > 0 ? 1 : 0));
    lines.add(formatPrinted(stripRows));
    for (int i = 0; i < stripRows; ++i) {
        const StripRow s = rowOrEmpty(model.strips, i);
        lines.add(formatMask5(readNumber(s.spess)));
        lines.add(point3(s.xIn, s.yIn));
        lines.add(point3(s.xFin, s.yFin));
    }
    lines.add(kFrpLawType);
    lines.add(model.frpUltimateStrain);
    lines.add(model.frpModulus);

    lines.add("Tolleranza");
    lines.add(formatPrinted(readNumber(model.tolerance) / kPercent));
    lines.add("nd");
    lines.add(model.nd);
    lines.add(std::string(1, static_cast<char>(code)));
    return std::move(lines).bytes();
}

std::optional<std::string> writeInputFile(SectionModel& model, AnalysisCode code,
                                          const std::filesystem::path& folder)
{
    if (auto problem = inputFileProblem(model)) return problem;
    const std::filesystem::path target = folder / kInputFileName;
    const std::string bytes = inputFileBytes(model, code);
    const std::u8string shownPath = target.u8string();
    const std::string failure =
        fillIn(say("Impossibile scrivere il file %1"), {std::string(shownPath.begin(), shownPath.end())});
    // The complete file replaces the old one in one step, so a failed write
    // never leaves the solver a truncated problem.
    if (!writeWholeFile(target, bytes)) return failure;
    return std::nullopt;
}

}  // namespace velmora
