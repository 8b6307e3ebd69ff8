#include "app/results/surface_data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/results/load_case_run.h"
#include "app/results/load_cases.h"

namespace velmora {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;
// Angles are written with 9 digits: equal within this many degrees.
constexpr double kAngleSlack = 1e-6;
// No force (N) or moment (N mm) of a section comes near this; below it the
// squares and sums of the values read stay finite.
constexpr double kLargestValue = 1e30;

bool number(std::string_view field, double& value)
{
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() && std::fabs(value) <= kLargestValue;
}

std::vector<std::string_view> split(std::string_view line, char separator)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t end; (end = line.find(separator, start)) != std::string_view::npos; start = end + 1)
        out.push_back(line.substr(start, end - start));
    out.push_back(line.substr(start));
    return out;
}

// The angle brought into [0, 360).
double wrapped(double angle)
{
    double a = std::fmod(angle, 360.0);
    if (a < 0.0) a += 360.0;
    return a;
}

void appendLine(std::string& out, std::initializer_list<std::string> cells)
{
    bool first = true;
    for (const std::string& c : cells) {
        if (!first) out += '\t';
        out += c;
        first = false;
    }
    out += '\n';
}

// The radius of direction k at N between levels l and l + 1 (both
// converged): the cubic through the four levels around (l - 1 to l + 2,
// moved inwards at the two end intervals), or the straight line between the
// two when one of the four has no point there. Measured against domain runs
// at the N between two levels, the cubic keeps within a few tenths of a per
// cent away from the two end intervals, where the capacity falls steeply to
// the axial limits and no interpolation follows it closely.
double radiusBetweenLevels(const std::vector<SurfaceLevel>& levels, std::size_t l, std::size_t k, double n)
{
    const double r0 = levels[l].points[k].radius(), r1 = levels[l + 1].points[k].radius();
    const double t = (n - levels[l].n) / (levels[l + 1].n - levels[l].n);
    const double straight = r0 + t * (r1 - r0);
    if (levels.size() < 4) return straight;
    const std::size_t first = std::min(l == 0 ? 0 : l - 1, levels.size() - 4);
    double r = 0.0;
    for (std::size_t i = first; i < first + 4; ++i) {
        if (!levels[i].points[k].converged) return straight;
        double weight = 1.0;
        for (std::size_t j = first; j < first + 4; ++j)
            if (j != i) weight *= (n - levels[j].n) / (levels[i].n - levels[j].n);
        r += weight * levels[i].points[k].radius();
    }
    // Levels crowded together in N blow the cubic's weights up past any
    // number: the straight line then.
    return std::isfinite(r) ? std::max(r, 0.0) : straight;
}

}  // namespace

double SurfacePoint::radius() const { return converged ? std::hypot(mx, my) : 0.0; }

double InteractionSurface::largestMoment() const
{
    double m = 0.0;
    for (const SurfaceLevel& level : levels)
        for (const SurfacePoint& p : level.points)
            if (p.converged) m = std::max({m, std::fabs(p.mx), std::fabs(p.my)});
    return m;
}

std::vector<MomentPair> SliceCurve::polygon() const
{
    std::vector<MomentPair> out;
    out.reserve(points.size());
    for (const SurfacePoint& p : points) out.push_back({p.mx, p.my});
    return out;
}

SurfaceReading readSurface(std::string_view text)
{
    SurfaceReading reading;
    InteractionSurface& surface = reading.surface;
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    bool header = true;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (header) {
            header = false;
            continue;
        }
        if (line.empty()) continue;
        const std::string where = "superficie.out riga " + std::to_string(lineNumber) + ": ";
        const auto f = split(line, '\t');
        if (f.size() != kSurfaceFields) {
            reading.problem = where + std::to_string(f.size()) + " campi invece di 6";
            break;
        }
        double level = 0.0, n = 0.0, angle = 0.0, converged = 0.0;
        const char* bad = !number(f[0], level) ? "livello" : !number(f[1], n) ? "N" : !number(f[2], angle) ? "angolo"
                        : !number(f[5], converged) || (converged != 0.0 && converged != 1.0) ? "convergente" : nullptr;
        if (bad) {
            reading.problem = where + "campo " + bad + " non valido";
            break;
        }
        SurfacePoint p;
        p.angle = angle;
        p.converged = converged == 1.0;
        if (p.converged && (!number(f[3], p.mx) || !number(f[4], p.my))) {
            reading.problem = where + "momento di un punto convergente non valido";
            break;
        }
        // A new level starts where the level number changes.
        if (surface.levels.empty() || level != double(surface.levels.size())) {
            if (level != double(surface.levels.size() + 1)) {
                reading.problem = where + "livello " + std::string(f[0]) + " fuori sequenza";
                break;
            }
            surface.levels.push_back({n, {}});
        } else if (n != surface.levels.back().n) {
            reading.problem = where + "N diverso da quello del livello";
            break;
        }
        surface.levels.back().points.push_back(p);
    }
    if (reading.problem.empty() && surface.levels.empty()) reading.problem = "superficie.out non contiene punti";
    // Every level the same directions, evenly spaced from 0 round the circle,
    // the levels in order of N.
    const std::size_t count = surface.levels.empty() ? 0 : surface.levels.front().points.size();
    for (std::size_t l = 0; reading.problem.empty() && l < surface.levels.size(); ++l) {
        const SurfaceLevel& lv = surface.levels[l];
        const std::string which = "superficie.out livello " + std::to_string(l + 1) + ": ";
        if (lv.points.size() != count || count < 3) {
            reading.problem = which + "numero di direzioni diverso dagli altri livelli";
            break;
        }
        if (l > 0 && !(lv.n > surface.levels[l - 1].n)) {
            reading.problem = which + "livelli non in ordine di N";
            break;
        }
        for (std::size_t k = 0; k < count; ++k) {
            if (std::fabs(lv.points[k].angle - 360.0 * double(k) / double(count)) > kAngleSlack) {
                reading.problem = which + "angoli non equidistanti da 0";
                break;
            }
        }
        if (!reading.problem.empty()) break;
    }
    // A refused file leaves no surface behind, not even the levels read
    // before the line that refused it.
    if (!reading.problem.empty()) surface.levels.clear();
    return reading;
}

SliceCurve sliceAt(const InteractionSurface& surface, double n)
{
    SliceCurve slice;
    slice.n = n;
    const auto& levels = surface.levels;
    if (levels.empty() || n < levels.front().n || n > levels.back().n) return slice;
    std::size_t upper = 0;
    while (upper < levels.size() && levels[upper].n < n) ++upper;
    const std::size_t l = upper == 0 || levels[upper].n == n ? upper : upper - 1;
    const SurfaceLevel& lo = levels[l];
    const SurfaceLevel& hi = levels[upper];
    const double t = hi.n == lo.n ? 1.0 : (n - lo.n) / (hi.n - lo.n);
    for (std::size_t k = 0; k < hi.points.size(); ++k) {
        const SurfacePoint& a = lo.points[k];
        const SurfacePoint& b = hi.points[k];
        if (!a.converged || !b.converged) continue;
        SurfacePoint p{b.angle, a.mx + t * (b.mx - a.mx), a.my + t * (b.my - a.my), true};
        // The capacity curves in N between the levels: its radius follows the
        // cubic through the levels around, the straight line between the two
        // levels only sets the direction.
        const double straight = p.radius();
        if (l != upper && straight > 0.0) {
            const double r = radiusBetweenLevels(levels, l, k, n);
            p.mx = r * (p.mx / straight);
            p.my = r * (p.my / straight);
        }
        slice.points.push_back(p);
    }
    return slice;
}

std::optional<double> radiusAlong(const std::vector<SurfacePoint>& points, double angle)
{
    if (points.empty()) return std::nullopt;
    // The points of a level are evenly spaced from 0; a slice may skip some,
    // so the two neighbours are found by their angles.
    const double a = wrapped(angle);
    const SurfacePoint* below = nullptr;
    const SurfacePoint* above = nullptr;
    double belowGap = 1e300, aboveGap = 1e300;
    for (const SurfacePoint& p : points) {
        const double up = wrapped(p.angle - a);     // how far p lies ahead of the angle
        const double down = wrapped(a - p.angle);   // how far behind
        if (down <= belowGap) { belowGap = down; below = &p; }
        if (up <= aboveGap) { aboveGap = up; above = &p; }
    }
    if (!below->converged || !above->converged) return std::nullopt;
    const double span = belowGap + aboveGap;
    // Each neighbour is weighed by the closeness of the other; the gap must
    // be one step of the directions, not a hole left by a missing point.
    const double step = 360.0 / double(points.size());
    if (span > step * 1.5 && belowGap > kAngleSlack && aboveGap > kAngleSlack) return std::nullopt;
    if (span <= kAngleSlack) return below->radius();
    return below->radius() + (above->radius() - below->radius()) * belowGap / span;
}

double momentAlong(double mx, double my, double angle)
{
    return mx * std::cos(angle * kDegrees) + my * std::sin(angle * kDegrees);
}

NmDiagram nmDiagram(const InteractionSurface& surface, double angle)
{
    NmDiagram diagram;
    diagram.angle = angle;
    for (const SurfaceLevel& level : surface.levels) {
        if (const auto r = radiusAlong(level.points, angle)) diagram.positive.push_back({level.n, *r});
        if (const auto r = radiusAlong(level.points, angle + 180.0)) diagram.negative.push_back({level.n, -*r});
    }
    return diagram;
}

RayCheck surfaceCheck(const InteractionSurface& surface, double n, double mx, double my)
{
    const SliceCurve slice = sliceAt(surface, n);
    if (slice.points.size() < 3) return {};
    return rayUtilisation(slice.polygon(), {mx, my});
}

std::size_t nearestLevel(const InteractionSurface& surface, double n)
{
    std::size_t best = 0;
    for (std::size_t l = 1; l < surface.levels.size(); ++l)
        if (std::fabs(surface.levels[l].n - n) < std::fabs(surface.levels[best].n - n)) best = l;
    return best;
}

std::string surfaceInput(std::string_view modelInput)
{
    return inputWithAnalysis(inputWithLoad(modelInput, 0.0, 0.0, 1.0), '5');
}

bool surfaceBelongsTo(std::string_view runInput, std::string_view modelInput)
{
    return !modelInput.empty() && runInput == surfaceInput(modelInput);
}

std::string nineDigits(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", value == 0.0 ? 0.0 : value);
    return text;
}

std::string surfaceText(const InteractionSurface& surface)
{
    std::string out;
    appendLine(out, {"livello", "N", "angolo", "Mx", "My", "convergente"});
    for (std::size_t l = 0; l < surface.levels.size(); ++l) {
        const SurfaceLevel& level = surface.levels[l];
        for (const SurfacePoint& p : level.points)
            appendLine(out, {std::to_string(l + 1), nineDigits(level.n), nineDigits(p.angle),
                             p.converged ? nineDigits(p.mx) : "", p.converged ? nineDigits(p.my) : "",
                             p.converged ? "1" : "0"});
    }
    return out;
}

std::string sliceText(const SliceCurve& slice)
{
    std::string out;
    appendLine(out, {"N = " + nineDigits(slice.n)});
    appendLine(out, {"angolo", "Mx", "My"});
    for (const SurfacePoint& p : slice.points) appendLine(out, {nineDigits(p.angle), nineDigits(p.mx), nineDigits(p.my)});
    return out;
}

std::string nmText(const NmDiagram& diagram)
{
    std::string out;
    appendLine(out, {"angolo = " + nineDigits(diagram.angle)});
    appendLine(out, {"N", "M", "verso"});
    for (const NmPoint& p : diagram.positive) appendLine(out, {nineDigits(p.n), nineDigits(p.m), "+"});
    for (const NmPoint& p : diagram.negative) appendLine(out, {nineDigits(p.n), nineDigits(p.m), "-"});
    return out;
}

}  // namespace velmora
