// The check of the model before an analysis: one message in the language of
// the run naming
// what is missing or wrong, so that no run starts on data other than what
// the engineer sees and confirmed.
#include "app/model/model_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstddef>
#include <utility>

#include "app/model/input_file.h"
#include "app/lang/language.h"
#include "app/lang/messages.h"
#include "app/model/material_laws.h"
#include "app/model/number_rules.h"
#include "app/model/row_lists.h"

namespace velmora {
namespace {

// Law type codes run from 1 to these counts; type 8, the last concrete type, is the confined law
// with its own captions and its own check on Ec.
constexpr int kConcreteLawTypes = 8;
constexpr int kSteelLawTypes = 5;
constexpr int kConfinedLawType = 8;
constexpr int kMinimumVertices = 3;

// Law record fields: law type, Eps 1, E1, Eps 2, E2, Eps 3, E3.
constexpr std::size_t kEps1 = 1, kE1 = 2, kE2 = 4;
// Indices of Eps 1, Eps 2 and Eps 3 in the law record; a strain is checked only when its index is
// within the fields its law type reads.
constexpr std::size_t kStrainFields[] = {1, 3, 5};
const char* const kLawCaptions[] = {"Tipo di Legame", "Eps 1", "E1", "Eps 2", "E2", "Eps 3", "E3"};

// How many parameters (in record order) each law type reads, types 1 to 8.
constexpr int kLawFieldsUsed[] = {2, 3, 4, 5, 6, 3, 4, 4};

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// The caption of a data button or label in the language of the run.
std::string caption(int entry) { return currentCaptions().text(entry); }
// Entries of the caption table for the data buttons the messages name, so the names follow the
// language of the run.
constexpr int kBuildSection = 5, kAddSteel = 6, kDefineConcrete = 10, kDefineSteel = 11, kAddStrips = 60,
              kDefineStrips = 61;

// Clamps the typed count at the list's limit, so rows past the limit are never checked, just as
// they are never counted.
int listRows(const std::string& countText, int limit)
{
    const int rows = rowCountFromText(countText);
    return rows < limit ? rows : limit;
}

bool isWhole(double value) { return value == std::floor(value); }

// The caption a law field carries under its law type, as the dialog shows it.
std::string lawCaption(int lawType, std::size_t field)
{
    // The confined law reuses fields 1, 2 and 4 as Eps0, f'cc and Ec, and laws 6 and 7 read E1 as
    // fcd; every other field keeps its record caption.
    if (lawType == kConfinedLawType) {
        if (field == kEps1) return "Eps0";
        if (field == kE1) return "f'cc";
        if (field == kE2) return "Ec";
    }
    if (field == kE1 && (lawType == 6 || lawType == 7)) return "fcd";
    return kLawCaptions[field];
}

// The stress of laws 3 to 5 at their ultimate strain.
double limitStress(const LawTexts& law, int lawType)
{
    // Each case adds slope times strain span over the branches its law has. For law 3 with E1
    // 20000, Eps 1 0.001, E2 0 and Eps 2 0.0035, this gives 20000 * 0.001 + 0.0025 * 0 = 20.
    double v[7];
    for (std::size_t i = 0; i < 7; ++i) v[i] = readNumber(law[i]);
    const double eps1 = v[1], e1 = v[2], eps2 = v[3], e2 = v[4], eps3 = v[5], e3 = v[6];
    switch (lawType) {
    case 3: return e1 * eps1 + (eps2 - eps1) * e2;
    case 4: return e1 * eps1 + (eps3 - eps2) * e2;
    default: return e1 * eps1 + (eps2 - eps1) * e2 + (eps3 - eps2) * e3;
    }
}

struct LawPlace {
    const char* material;   // "del calcestruzzo"
    int button;             // caption entry of "Definisci Cls"
    int types;              // law types in the catalogue: 1 to `types`
};

// Returns the first fault only, in a fixed order: the type code, then the strains the type reads,
// then E1, then the confined modulus. Later steps rely on earlier ones; the type bound keeps the
// kLawFieldsUsed index in range.
std::optional<std::string> lawProblem(const LawTexts& law, const LawPlace& place)
{
    const std::string where = fillIn(say("Legame %1 (%2): "), {say(place.material), caption(place.button)});
    const double type = readNumber(law[0]);
    // An empty type text is refused before its reading is used, and a fractional code such as
    // "2.5" fails isWhole, so only the codes 1 to `types` pass.
    if (law[0].empty() || !isWhole(type) || type < 1 || type > place.types)
        return where + fillIn(say("il tipo di legame %1 non è nel catalogo (tipi da 1 a %2)."),
                              {inQuotes(law[0]), std::to_string(place.types)});
    const int lawType = static_cast<int>(type);
    const int used = kLawFieldsUsed[lawType - 1];
    // Field index against the count the type reads. Type 1 reads 2 fields, so only Eps 1 is
    // checked; type 5 reads 6, so Eps 1, Eps 2 and Eps 3 all must be positive.
    for (std::size_t field : kStrainFields)
        if (static_cast<int>(field) <= used && readNumber(law[field]) <= 0.0)
            return where + fillIn(say("%1 deve essere positivo."), {lawCaption(lawType, field)});
    // Laws 3 to 5 may be zero on their first branch (a rectangular stress
    // block is law 5 with E1 = 0), as long as they carry stress somewhere.
    const bool firstBranchMayBeZero = lawType >= 3 && lawType <= 5;
    if (firstBranchMayBeZero) {
        if (readNumber(law[kE1]) < 0.0) return where + say("E1 non deve essere negativo.");
        const double stress = limitStress(law, lawType);
        // Written as a negation so that a stress that is not a number also fails, since every
        // comparison with NaN is false.
        if (!(stress > 0.0))
            return where + fillIn(say("il legame non porta tensione: la tensione al limite vale %1 e deve essere "
                                      "positiva."),
                                  {formatNumber(stress)});
    } else if (readNumber(law[kE1]) <= 0.0) {
        return where + fillIn(say("%1 deve essere positivo."), {lawCaption(lawType, kE1)});
    }
    if (lawType == kConfinedLawType) {
        // Mander's curve needs Ec above the secant modulus f'cc / eps0.
        const double secant = readNumber(law[kE1]) / readNumber(law[kEps1]);
        if (readNumber(law[kE2]) <= secant)
            return where + fillIn(say("Ec deve essere maggiore di f'cc / Eps0 (%1)."), {formatNumber(secant)});
    }
    return std::nullopt;
}

// The steel law and the two strip buttons count only when the model has bars or strips, so a
// section without bars is never held back by an unconfirmed steel dialog.
std::optional<std::string> redButtons(const SectionModel& model)
{
    const ProgressFlags& f = model.flags;
    const bool bars = rowCountFromText(model.barCount) > 0;
    const bool strips = rowCountFromText(model.stripCount) > 0;
    std::vector<std::string> red;
    if (!f.sectionConfirmed) red.push_back(caption(kBuildSection));
    if (!f.barsConfirmed) red.push_back(caption(kAddSteel));
    if (!f.concreteConfirmed) red.push_back(caption(kDefineConcrete));
    if (bars && !f.steelConfirmed) red.push_back(caption(kDefineSteel));
    if (strips && !f.stripsConfirmed) red.push_back(caption(kAddStrips));
    if (strips && !f.frpMaterialConfirmed) red.push_back(caption(kDefineStrips));
    if (red.empty()) return std::nullopt;
    std::string names;
    for (std::size_t i = 0; i < red.size(); ++i) {
        // Joins the names as a sentence: with three names, the second gets ", " and the last " e
        // ", giving "A", "B" e "C".
        if (i > 0) names += i + 1 == red.size() ? say(" e ") : ", ";
        names += inQuotes(red[i]);
    }
    return fillIn(say(red.size() == 1 ? "Calcolo non avviato: %1 è ancora rosso. Inserire e confermare questi dati "
                                        "prima di avviare il calcolo."
                                      : "Calcolo non avviato: %1 sono ancora rossi. Inserire e confermare questi "
                                        "dati prima di avviare il calcolo."),
                  {names});
}

// Stops at the first value, in the order of numberTexts, that the number rule reads only in part.
// The message shows what it would have become, and a decimal comma gets its own hint.
std::optional<std::string> partlyReadText(const SectionModel& model)
{
    for (const NamedText& value : numberTexts(model)) {
        const NumberReading reading = readNumberWhole(value.text);
        if (reading.whole) continue;
        std::string message = fillIn(say("Il valore %1 in %2 non è un numero: verrebbe letto come %3."),
                                     {inQuotes(value.text), value.place, formatNumber(reading.value)});
        message += reading.decimalComma ? say(" Usare il punto come separatore decimale.")
                                        : say(" Correggere il valore prima di avviare il calcolo.");
        return message;
    }
    return std::nullopt;
}

// Counts may be read in full and still be fractional, so they are tested for whole values here.
// Only then is the input writer's own check asked, and its message is closed with a full stop.
std::optional<std::string> countsProblem(const SectionModel& model)
{
    struct Count { const std::string& text; std::string what; };
    const Count counts[] = {{model.vertexCount, fillIn(say("Il numero di vertici (%1)"), {caption(kBuildSection)})},
                            {model.barCount, fillIn(say("Il numero di barre (%1)"), {caption(kAddSteel)})},
                            {model.stripCount, fillIn(say("Il numero di segmenti di fibra (%1)"), {caption(kAddStrips)})},
                            {model.nd, say("Il numero di divisioni nd")}};
    for (const Count& c : counts)
        if (!isWhole(readNumber(c.text)))
            return fillIn(say("%1 deve essere un numero intero, non %2."), {c.what, inQuotes(c.text)});
    if (auto problem = inputFileProblem(model)) return *problem + ".";
    return std::nullopt;
}

// The vertex count is tested first because outlineArea gives 0 below three vertices as well, and
// that case deserves the more specific message.
std::optional<std::string> outlineProblem(const SectionModel& model)
{
    if (rowCountFromText(model.vertexCount) < kMinimumVertices)
        return fillIn(say("La sezione (%1) ha meno di 3 vertici: non ha area."), {caption(kBuildSection)});
    if (outlineArea(model) == 0.0)
        return fillIn(say("I vertici della sezione (%1) non racchiudono alcuna area."), {caption(kBuildSection)});
    return std::nullopt;
}

// Every row up to the count is checked even when the bar list is shorter; a row the list does not
// hold is checked with an empty text.
std::optional<std::string> barsProblem(const SectionModel& model)
{
    const int rows = listRows(model.barCount, kMaxBars);
    for (int i = 0; i < rows; ++i) {
        const std::string area = i < static_cast<int>(model.bars.size()) ? model.bars[i].area : std::string();
        if (readNumber(area) <= 0.0)
            return fillIn(say("Barra %1 (%2): l'area deve essere positiva."),
                          {std::to_string(i + 1), caption(kAddSteel)});
    }
    return std::nullopt;
}

// The outline's vertices as the writer rounds them.
std::vector<std::pair<double, double>> writtenOutline(const SectionModel& model)
{
    const int count = listRows(model.vertexCount, kMaxVertices);
    std::vector<std::pair<double, double>> outline;
    for (int i = 0; i < count; ++i) {
        const VertexRow v = i < static_cast<int>(model.vertices.size()) ? model.vertices[i] : VertexRow{};
        outline.emplace_back(readNumber(formatMask3(readNumber(v.x))), readNumber(formatMask3(readNumber(v.y))));
    }
    return outline;
}

// Inside or on the edge of the closed polygon.
bool insideOutline(const std::vector<std::pair<double, double>>& outline, double x, double y)
{
    // The edge tolerance scales with the largest coordinate, but never below 1e-9: an outline
    // reaching 50 gets 5e-8. The cross product is compared against that tolerance times the edge
    // length, so long edges are not judged more strictly.
    const std::size_t n = outline.size();
    double span = 0.0;
    for (const auto& [vx, vy] : outline) span = std::max({span, std::fabs(vx), std::fabs(vy)});
    const double onEdge = 1e-9 * std::max(span, 1.0);
    bool inside = false;
    // j starts at the last vertex, so the edge from the last vertex back to the first closes the
    // polygon. With no vertices the loop never runs.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto [xi, yi] = outline[i];
        const auto [xj, yj] = outline[j];
        // On the edge from j to i: within the segment's box and on its line.
        const double cross = (xi - xj) * (y - yj) - (yi - yj) * (x - xj);
        const double length = std::hypot(xi - xj, yi - yj);
        if (std::fabs(cross) <= onEdge * std::max(length, 1.0) && x >= std::min(xi, xj) - onEdge &&
            x <= std::max(xi, xj) + onEdge && y >= std::min(yi, yj) - onEdge && y <= std::max(yi, yj) + onEdge)
            return true;
        // Ray casting: an edge that straddles the horizontal line through the point toggles
        // `inside` when the crossing lies to its right. The straddle test ensures yj differs from
        // yi before the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// Material comes before thickness, so strips on an undefined material report that once instead of
// row by row.
std::optional<std::string> stripsProblem(const SectionModel& model)
{
    const int rows = listRows(model.stripCount, kMaxStrips);
    if (rows <= 0) return std::nullopt;
    if (readNumber(model.frpModulus) <= 0.0 || readNumber(model.frpUltimateStrain) <= 0.0)
        return fillIn(say("Le fibre FRP non hanno materiale (%1): modulo elastico e deformazione ultima devono "
                          "essere positivi."),
                      {caption(kDefineStrips)});
    for (int i = 0; i < rows; ++i) {
        const std::string spess = i < static_cast<int>(model.strips.size()) ? model.strips[i].spess : std::string();
        if (readNumber(spess) <= 0.0)
            return fillIn(say("Segmento di fibra %1 (%2): lo spessore deve essere positivo."),
                          {std::to_string(i + 1), caption(kAddStrips)});
    }
    return std::nullopt;
}

template <class Row, std::size_t N>
void addRows(std::vector<NamedText>& out, const std::vector<Row>& rows, int count, const std::string& prefix,
             const std::array<std::pair<const char*, std::string Row::*>, N>& columns)
{
    // Bounded by both the count and the list's size, so rows the list does not hold are left out
    // of the named values, unlike the row checks above.
    for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i)
        for (const auto& [caption, member] : columns)
            out.push_back({prefix + " " + std::to_string(i + 1) + ", " + caption, rows[i].*member});
}

void addLaw(std::vector<NamedText>& out, const LawTexts& law, const std::string& button)
{
    for (std::size_t field = 0; field < law.size(); ++field)
        out.push_back({button + ", " + (field == 0 ? caption(36) : kLawCaptions[field]), law[field]});
}

}  // namespace

// The diameter, width and height rows are added only for the circular and rectangular shapes that
// use them; all other values are listed whatever the shape.
std::vector<NamedText> numberTexts(const SectionModel& model)
{
    const std::string section = caption(kBuildSection);
    const std::string steel = caption(kAddSteel);
    const std::string strips = caption(kAddStrips);
    const std::string frp = caption(kDefineStrips);
    std::vector<NamedText> out{{caption(12), model.axialForce},
                               {say("angolo di sollecitazione"), model.angle},
                               {"ex", model.ex},
                               {"ey", model.ey},
                               {"nd", model.nd}};
    out.push_back({section + ", " + caption(24), model.vertexCount});
    if (model.shape == ShapeKind::Circolare) out.push_back({section + ", " + caption(25), model.diameterOrHeight});
    if (model.shape == ShapeKind::Rettangolare) {
        out.push_back({section + ", B", model.width});
        out.push_back({section + ", H", model.diameterOrHeight});
    }
    addRows<VertexRow, 2>(out, model.vertices, listRows(model.vertexCount, kMaxVertices),
                          section + ", " + say("vertice"), {{{"X", &VertexRow::x}, {"Y", &VertexRow::y}}});
    out.push_back({steel + ", " + caption(27), model.barCount});
    addRows<BarRow, 3>(out, model.bars, listRows(model.barCount, kMaxBars), steel + ", " + say("barra"),
                       {{{"X", &BarRow::x}, {"Y", &BarRow::y}, {"AREA", &BarRow::area}}});
    out.push_back({strips + ", " + caption(64), model.stripCount});
    addRows<StripRow, 5>(out, model.strips, listRows(model.stripCount, kMaxStrips), strips + ", " + say("segmento"),
                         {{{"X in", &StripRow::xIn},
                           {"Y in", &StripRow::yIn},
                           {"X fin", &StripRow::xFin},
                           {"Y fin", &StripRow::yFin},
                           {"Spess", &StripRow::spess}}});
    out.push_back({frp + ", " + caption(62), model.frpModulus});
    out.push_back({frp + ", " + caption(63), model.frpUltimateStrain});
    // The concrete law is listed as it will be written, confirmed values included. The steel
    // working texts are what steelLawForWriting would write, without its confirming side effect on
    // a const model.
    addLaw(out, concreteLawForWriting(model), caption(kDefineConcrete));
    addLaw(out, model.steel, caption(kDefineSteel));
    return out;
}

std::optional<std::string> barOutsideProblem(const SectionModel& model)
{
    // Returns early on a zero area, so insideOutline only ever receives an outline that encloses
    // something.
    if (outlineArea(model) == 0.0) return std::nullopt;
    const auto outline = writtenOutline(model);
    const int rows = listRows(model.barCount, kMaxBars);
    for (int i = 0; i < rows && i < static_cast<int>(model.bars.size()); ++i) {
        const double x = readNumber(formatMask3(readNumber(model.bars[i].x)));
        const double y = readNumber(formatMask3(readNumber(model.bars[i].y)));
        if (!insideOutline(outline, x, y))
            return fillIn(say("Barra %1 (%2): il centro (%3, %4) è fuori dalla sezione. Correggere le coordinate "
                              "della barra."),
                          {std::to_string(i + 1), caption(kAddSteel), formatNumber(x), formatNumber(y)});
    }
    return std::nullopt;
}

// Shoelace sum over the rounded vertices, closed back to the first by the modulo. The square
// (0,0), (10,0), (10,10), (0,10) gives twice = 0 + 100 + 100 + 0 = 200, so area 100. The absolute
// value makes the direction of travel irrelevant.
double outlineArea(const SectionModel& model)
{
    const int count = listRows(model.vertexCount, kMaxVertices);
    if (count < kMinimumVertices) return 0.0;
    auto vertex = [&](int i) {
        const VertexRow v = i < static_cast<int>(model.vertices.size()) ? model.vertices[i] : VertexRow{};
        // The writer rounds every coordinate to three decimals: that is the outline the solver gets.
        return std::pair<double, double>(readNumber(formatMask3(readNumber(v.x))),
                                         readNumber(formatMask3(readNumber(v.y))));
    };
    double twice = 0.0;
    for (int i = 0; i < count; ++i) {
        const auto [x0, y0] = vertex(i);
        const auto [x1, y1] = vertex((i + 1) % count);
        twice += x0 * y1 - x1 * y0;
    }
    return std::fabs(twice) / 2.0;
}

std::optional<std::string> roundingProblem(const SectionModel& model)
{
    // 1.in carries bar areas with six decimals and strip thicknesses with
    // five, the unit pair's own units: in metres a small bar or a thin strip
    // would reach the solver visibly changed (an FRP strip of 0.000165 m is
    // written .00016, 3 % thinner). More than 1 % is refused, naming the row.
    constexpr double kMostPercent = 1.0;
    // The refusal of `value` written as `written`, when that changes it by
    // more than kMostPercent.
    auto refusal = [](const std::string& what, double value,
                      const std::string& written) -> std::optional<std::string> {
        // Values that are not positive give no refusal; this also keeps the division below away
        // from zero. The strip of 0.000165 written .00016 gives 100 * 0.000005 / 0.000165 = 3.03,
        // shown as "3.0".
        if (value <= 0.0) return std::nullopt;
        const double percent = 100.0 * std::fabs(readNumber(written) - value) / value;
        if (percent <= kMostPercent) return std::nullopt;
        char shown[32];
        std::snprintf(shown, sizeof shown, "%.1f", percent);
        return fillIn(say("%1: il valore %2 sarebbe scritto in 1.in come %3 (%4 % di differenza). Inserire i dati "
                          "in un'unità di lunghezza più piccola (cm o mm)."),
                      {what, formatNumber(value), written, shown});
    };
    const int bars = listRows(model.barCount, kMaxBars);
    for (int i = 0; i < bars && i < static_cast<int>(model.bars.size()); ++i) {
        const double area = readNumber(model.bars[i].area);
        if (auto p = refusal(fillIn(say("Barra %1 (%2), area"), {std::to_string(i + 1), caption(kAddSteel)}), area,
                             formatMask6(area)))
            return p;
    }
    const int strips = listRows(model.stripCount, kMaxStrips);
    for (int i = 0; i < strips && i < static_cast<int>(model.strips.size()); ++i) {
        const double thickness = readNumber(model.strips[i].spess);
        if (auto p = refusal(fillIn(say("Segmento di fibra %1 (%2), spessore"),
                                    {std::to_string(i + 1), caption(kAddStrips)}),
                             thickness, formatMask5(thickness)))
            return p;
    }
    return std::nullopt;
}

// The order decides which single message the engineer sees. Unconfirmed buttons come first so
// half-entered data is not picked apart; partly read text comes before the counts so "3,5" gets
// the decimal-comma hint; the area check runs before the bar positions.
std::optional<std::string> analysisProblem(const SectionModel& model)
{
    if (auto p = redButtons(model)) return p;
    if (auto p = partlyReadText(model)) return p;
    if (auto p = countsProblem(model)) return p;
    if (auto p = outlineProblem(model)) return p;
    if (auto p = lawProblem(concreteLawForWriting(model), {"del calcestruzzo", kDefineConcrete, kConcreteLawTypes}))
        return p;
    if (auto p = lawProblem(model.steel, {"dell'acciaio", kDefineSteel, kSteelLawTypes})) return p;
    if (auto p = barsProblem(model)) return p;
    if (auto p = barOutsideProblem(model)) return p;
    if (auto p = stripsProblem(model)) return p;
    if (auto p = roundingProblem(model)) return p;
    return std::nullopt;
}

std::optional<std::string> checkAndWriteInputFile(SectionModel& model, AnalysisCode code,
                                                  const std::filesystem::path& folder)
{
    // The file is written only when every check passes; otherwise the writer is never called.
    if (auto problem = analysisProblem(model)) return problem;
    return writeInputFile(model, code, folder);
}

}  // namespace velmora
