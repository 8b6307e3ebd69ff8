#include "exchange/state_file.h"

#include <cmath>

#include "exchange/fields.h"
#include "exchange/limits.h"

namespace velmora {

namespace {

constexpr const char* kTitle = "STATO DELLA SEZIONE";
// Counts "(7I6)"; vertex, bar and fibre numbers I6.
constexpr int kCountWidth = 6;
// Strains F24.15, and the curvature with 15 decimals: 1.4E-05 1/mm keeps ten
// significant digits.
constexpr int kStrainWidth = 24;
constexpr int kStrainDecimals = 15;
// The neutral axis F36.15: its offset c is a length, as large as the
// section's coordinates.
constexpr int kLineWidth = 36;
// Positions, areas and stresses F20.6.
constexpr int kValueWidth = 20;
constexpr int kValueDecimals = 6;
// Forces, moments and the zone's area F36.6, as wide as mom.out's moments,
// so that a state never overflows where mom.out does not.
constexpr int kResultantWidth = 36;

// Numbers per record.
constexpr std::size_t kHeadNumbers = 7 + 5 + 4 + 5 + 5 + 4;
constexpr std::size_t kVertexNumbers = 3;
constexpr std::size_t kBarNumbers = 6;
constexpr std::size_t kFibreNumbers = 7;

// Steps of a run: the twenty eps2 steps of concrete laws 7 and 8, or of a
// moment-curvature diagram.
constexpr int kMostSteps = exchange::kSteps;

void appendStrain(std::string& out, double v) { appendFixed(out, v, kStrainWidth, kStrainDecimals); }
void appendValue(std::string& out, double v) { appendFixed(out, v, kValueWidth, kValueDecimals); }
void appendResultant(std::string& out, double v) { appendFixed(out, v, kResultantWidth, kValueDecimals); }

}  // namespace

void appendStateFile(std::string& out, const StateRecord& p)
{
    // "(A)" title.
    out.append(kTitle);
    endRecord(out);
    // "(7I6)" analysis, step, steps of the run, outline vertices, bars, FRP
    // strips, fibres per strip.
    for (long long v : {(long long)p.analysis, (long long)p.step, (long long)p.steps, (long long)p.outline.size(),
                        (long long)p.bars.size(), (long long)p.strips, (long long)p.fibresPerStrip})
        appendInteger(out, v, kCountWidth);
    endRecord(out);
    // "(5F36.15)" neutral axis a, b, c; side q (compressed where
    // q * (a x + b y + c) > 0); curvature h.
    for (double v : {p.a, p.b, p.c, p.q, p.h}) appendFixed(out, v, kLineWidth, kStrainDecimals);
    endRecord(out);
    // "(4F24.15)" limit strains: concrete ultimate, steel yield, steel
    // ultimate, FRP ultimate.
    for (double v : {p.epsCu, p.epsYield, p.epsSu, p.epsFu}) appendStrain(out, v);
    endRecord(out);
    // "(F24.15,2F20.6,F24.15,I6)" largest concrete strain and where;
    // smallest bar strain and its bar.
    appendStrain(out, p.epsc);
    appendValue(out, p.extremeConcrete.x);
    appendValue(out, p.extremeConcrete.y);
    appendStrain(out, p.epss);
    appendInteger(out, p.epssBar, kCountWidth);
    endRecord(out);
    // "(5F36.6)" N, Mx, My of the whole state about the concrete centroid,
    // and that centroid.
    for (double v : {p.N, p.Mx, p.My, p.centroid.x, p.centroid.y}) appendResultant(out, v);
    endRecord(out);
    // "(4F36.6)" compressed concrete zone: N, Mx, My, area.
    for (double v : {p.zoneN, p.zoneMx, p.zoneMy, p.zoneArea}) appendResultant(out, v);
    endRecord(out);
    // "(I6,2F20.6)" per outline vertex: number, x, y.
    for (std::size_t k = 0; k < p.outline.size(); ++k) {
        appendInteger(out, (long long)(k + 1), kCountWidth);
        appendValue(out, p.outline[k].x);
        appendValue(out, p.outline[k].y);
        endRecord(out);
    }
    // "(I6,3F20.6,F24.15,F20.6)" per bar: number, x, y, area, strain, stress.
    for (const StateBarRecord& b : p.bars) {
        appendInteger(out, b.number, kCountWidth);
        for (double v : {b.at.x, b.at.y, b.area}) appendValue(out, v);
        appendStrain(out, b.strain);
        appendValue(out, b.stress);
        endRecord(out);
    }
    // "(2I6,3F20.6,F24.15,F20.6)" per FRP fibre: strip, fibre, x, y, area,
    // strain, stress.
    for (const StateFibreRecord& f : p.fibres) {
        appendInteger(out, f.strip, kCountWidth);
        appendInteger(out, f.fibre, kCountWidth);
        for (double v : {f.at.x, f.at.y, f.area}) appendValue(out, v);
        appendStrain(out, f.strain);
        appendValue(out, f.stress);
        endRecord(out);
    }
}

std::optional<StateRecord> parseStateRecord(std::string_view text)
{
    if (text.substr(0, std::string_view(kTitle).size()) != kTitle) return std::nullopt;
    const auto numbers = readResultNumbers(afterFirstLine(text));
    if (!numbers || numbers->size() < kHeadNumbers) return std::nullopt;
    const std::vector<double>& v = *numbers;
    std::size_t i = 0;
    const auto next = [&] { return v[i++]; };
    // A count or a number of the file: a whole number from `low` to `high`,
    // tested as a double before any conversion; -1 when it is not.
    const auto whole = [&](int low, int high) {
        const double n = next();
        return n >= low && n <= high && n == std::floor(n) ? int(n) : -1;
    };
    StateRecord s;
    // Analyses 1 and 2 count steps of a run; a service state (analysis 6)
    // names its case among the cases of casi.in.
    s.analysis = whole(1, kServiceStateAnalysis);
    if (s.analysis > 2 && s.analysis != kServiceStateAnalysis) return std::nullopt;
    const int mostSteps = s.analysis == kServiceStateAnalysis ? kStateMostCases : kMostSteps;
    s.step = whole(1, mostSteps);
    s.steps = whole(1, mostSteps);
    const int vertices = whole(0, exchange::kMaxVertices), bars = whole(0, exchange::kMaxBars);
    const int strips = whole(0, exchange::kMaxStrips), perStrip = whole(0, exchange::kMaxNd);
    if (s.analysis < 0 || s.step < 0 || s.steps < 0 || s.step > s.steps || vertices < 0 || bars < 0 ||
        strips < 0 || perStrip < 0)
        return std::nullopt;
    s.a = next(), s.b = next(), s.c = next(), s.q = next(), s.h = next();
    s.epsCu = next(), s.epsYield = next(), s.epsSu = next(), s.epsFu = next();
    s.epsc = next();
    s.extremeConcrete = {next(), next()};
    s.epss = next();
    s.epssBar = whole(0, bars);
    if (s.epssBar < 0) return std::nullopt;
    s.N = next(), s.Mx = next(), s.My = next();
    s.centroid = {next(), next()};
    s.zoneN = next(), s.zoneMx = next(), s.zoneMy = next(), s.zoneArea = next();
    // Every count is within its table, so the record count cannot overflow.
    const std::size_t fibres = std::size_t(strips) * std::size_t(perStrip);
    if (v.size() != kHeadNumbers + kVertexNumbers * std::size_t(vertices) + kBarNumbers * std::size_t(bars) +
                        kFibreNumbers * fibres)
        return std::nullopt;
    // Vertices, bars and fibres are numbered in file order, as the picture
    // takes them: a record out of its place is a damaged file.
    for (int k = 1; k <= vertices; ++k) {
        if (whole(k, k) < 0) return std::nullopt;
        s.outline.push_back({next(), next()});
    }
    for (int k = 1; k <= bars; ++k) {
        StateBarRecord bar;
        bar.number = whole(k, k);
        if (bar.number < 0) return std::nullopt;
        bar.at = {next(), next()};
        bar.area = next(), bar.strain = next(), bar.stress = next();
        s.bars.push_back(bar);
    }
    for (std::size_t k = 0; k < fibres; ++k) {
        StateFibreRecord f;
        const int strip = int(k / std::size_t(perStrip)) + 1, fibre = int(k % std::size_t(perStrip)) + 1;
        f.strip = whole(strip, strip);
        f.fibre = whole(fibre, fibre);
        if (f.strip < 0 || f.fibre < 0) return std::nullopt;
        f.at = {next(), next()};
        f.area = next(), f.strain = next(), f.stress = next();
        s.fibres.push_back(f);
    }
    s.strips = strips;
    s.fibresPerStrip = perStrip;
    return s;
}

}  // namespace velmora
