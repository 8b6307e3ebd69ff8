/*
 * Builds three pictures of an N-Mx-My interaction surface as fixed-size drawings: a wireframe of
 * the whole body turned by an orbit, the closed Mx-My curve at one N, and the N-M curve along one
 * direction. Each picture function starts with `addHeading`, maps its values onto the plotting
 * area below the heading with a `Fit`, draws the curves, then places every shown case with
 * `addCase` and finally calls `nameWorst`. That last step reads the marks `addCase` left in the
 * output, so it must come after them. The same marks give the caller each case's point and index
 * for hit testing. `worstCase` ranks the cases for the heading, the red label and the tips.
 */
#include "app/pictures/surface_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/lang/messages.h"
#include "app/project/project_file.h"
#include "app/model/section_model.h"

namespace velmora {

namespace {

// Multiplies degrees into radians for the orbit angles.
constexpr double kDegrees = 3.14159265358979323846 / 180.0;
constexpr double W = kSurfacePictureWidth;
constexpr double H = kSurfacePictureHeight;
// The plotting area below the two heading lines.
constexpr double kTop = 700.0;
// Axes and curves keep this far from the left, right and bottom edges; the top is bounded by kTop
// instead.
constexpr double kMargin = 500.0;
constexpr Colour kCaseGreen{0, 160, 0};
constexpr Colour kWire{48, 112, 176};       // a light blue
constexpr Colour kMeridian{160, 184, 208};   // paler
constexpr Colour kDarkGrey{96, 96, 96};
// A case is drawn as a dot: a ring whose pen covers its hole.
constexpr double kCaseRadius = 45.0;
// Pen width of the ring; with it the 45-twip ring reads as a filled dot.
constexpr int kCasePen = 5;
// Directions drawn as lines from level to level in the 3D view: every 15 degrees.
constexpr double kMeridianStep = 15.0;

// Four significant digits, with magnitudes below 1e-12 written as 0 so rounding noise never prints
// as a tiny signed number: 12345.6 gives "1.235e+04", 0.5 gives "0.5".
std::string shortNumber(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", std::fabs(v) < 1e-12 ? 0.0 : v);
    return text;
}

// "Mx" with "kN m" gives "Mx [kN m]"; an empty unit leaves the bare name.
std::string withUnit(const std::string& name, const std::string& unit)
{
    return unit.empty() ? name : name + " [" + unit + "]";
}

// Three lines at fixed heights 40, 290 and 480 twips; the third, in red, appears only when some
// case can be ranked.
void addHeading(Drawing& d, const std::string& title, const SurfaceHeading& heading,
                const std::vector<SurfaceCase>& cases)
{
    d.shapes.push_back(Text{{120.0, 40.0}, title, kBlack, Anchor::TopLeft, kNormalTextPixels});
    d.shapes.push_back(Text{{120.0, 290.0}, headingText(heading), kDarkGrey, Anchor::TopLeft, kSmallTextPixels});
    const std::string worst = worstCaseText(cases);
    if (!worst.empty()) d.shapes.push_back(Text{{120.0, 480.0}, worst, kRed, Anchor::TopLeft, kSmallTextPixels});
}

// The mark keeps the case's index in the caller's list, not its position among the shown cases.
void addCase(SurfaceDrawing& out, const SurfaceCase& c, std::size_t index, Point at)
{
    out.drawing.shapes.push_back(Circle{at, kCaseRadius, caseColour(c.verdict), kCasePen});
    out.marks.push_back({at, index});
}

// The worst case's name beside its point.
void nameWorst(SurfaceDrawing& out, const std::vector<SurfaceCase>& cases)
{
    // Walks the marks rather than the cases, so a worst case that the slice left out of its band
    // gets no label.
    const auto worst = worstCase(cases);
    if (!worst) return;
    for (const CaseMark& m : out.marks)
        if (m.index == *worst)
            out.drawing.shapes.push_back(
                Text{{m.at.x + 90.0, m.at.y - 240.0}, cases[*worst].name, kRed, Anchor::TopLeft, kSmallTextPixels});
}

// Tick labels along x at five values each side of 0 up to `reach` (and along
// y the same), and the two axes through the origin.
void addAxes(Drawing& d, const Fit& f, double xLow, double xHigh, double yLow, double yHigh,
             const std::string& xName, const std::string& yName)
{
    // The origin is clamped into the plotting area, so the axes stay visible even when zero lies
    // outside the plotted range.
    const double left = kMargin, right = W - kMargin, top = kTop, bottom = H - kMargin;
    const double ox = std::clamp(f.origin.x, left, right), oy = std::clamp(f.origin.y, top, bottom);
    d.shapes.push_back(Line{{left, oy}, {right, oy}, kBlack, 1});
    d.shapes.push_back(Line{{ox, top}, {ox, bottom}, kBlack, 1});
    d.shapes.push_back(Text{{right - 900.0, oy - 300.0}, xName, kBlack, Anchor::TopLeft, kNormalTextPixels});
    d.shapes.push_back(Text{{ox + 80.0, top - 60.0}, yName, kBlack, Anchor::TopLeft, kNormalTextPixels});
    // Ticks at the two ends and quarter steps: for -m to m they fall at -m, -m/2, 0, m/2 and m on
    // each axis.
    for (int i = 0; i <= 4; ++i) {
        const double x = xLow + (xHigh - xLow) * i / 4.0;
        const Point px = f(x, 0.0);
        d.shapes.push_back(Line{{px.x, oy - 40.0}, {px.x, oy + 40.0}, kBlack, 1});
        d.shapes.push_back(Text{{px.x - 150.0, oy + 60.0}, shortNumber(x), kRed, Anchor::TopLeft, kSmallTextPixels});
        const double y = yLow + (yHigh - yLow) * i / 4.0;
        const Point py = f(0.0, y);
        d.shapes.push_back(Line{{ox - 40.0, py.y}, {ox + 40.0, py.y}, kBlack, 1});
        // The origin's 0 is written once, under the horizontal axis.
        if (std::fabs(y) > 1e-9 * std::max(std::fabs(yLow), std::fabs(yHigh)))
            d.shapes.push_back(Text{{ox - 620.0, py.y - 100.0}, shortNumber(y), kRed, Anchor::TopLeft, kSmallTextPixels});
    }
}

// Two points give a single segment; one or none give nothing, and a closing segment is added only
// from three points up.
void addClosedCurve(Drawing& d, const std::vector<Point>& points, Colour colour, double width)
{
    for (std::size_t k = 0; k + 1 < points.size(); ++k) d.shapes.push_back(Line{points[k], points[k + 1], colour, width});
    if (points.size() > 2) d.shapes.push_back(Line{points.back(), points.front(), colour, width});
}

}  // namespace

// Pending and any other verdict are grey; NotOk and BeyondCapacity share red.
Colour caseColour(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Ok: return kCaseGreen;
    case Verdict::NotOk:
    case Verdict::BeyondCapacity: return kRed;
    default: return kGrey;
    }
}

// BeyondCapacity ranks above any utilisation, Ok and NotOk rank by utilisation, and everything
// else scores -1, which never beats the starting -1 because the test is strict. A list of only
// pending cases therefore yields nothing, and ties keep the earlier case: utilisations 0.8,
// beyond, 1.2 pick index 1.
std::optional<std::size_t> worstCase(const std::vector<SurfaceCase>& cases)
{
    std::optional<std::size_t> worst;
    double value = -1.0;
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const SurfaceCase& c = cases[k];
        const double v = c.verdict == Verdict::BeyondCapacity ? HUGE_VAL
                         : (c.verdict == Verdict::Ok || c.verdict == Verdict::NotOk) ? c.utilisation
                                                                                      : -1.0;
        if (v > value) {
            value = v;
            worst = k;
        }
    }
    return worst;
}

std::string worstCaseText(const std::vector<SurfaceCase>& cases)
{
    const auto worst = worstCase(cases);
    if (!worst) return {};
    const SurfaceCase& c = cases[*worst];
    // Past capacity there is no utilisation to print, so the text says so instead.
    if (c.verdict == Verdict::BeyondCapacity) return fillIn(say("Caso più gravoso: %1 (N oltre la capacità)"), {c.name});
    char u[32];
    std::snprintf(u, sizeof u, "%.3f", c.utilisation);
    return fillIn(say("Caso più gravoso: %1 (utilizzo %2)"), {c.name, u});
}

std::string caseTipText(const SurfaceCase& c)
{
    // First line the name, second the forces in four digits, third the utilisation and verdict,
    // the bare verdict, or "not verified" while pending.
    std::string tip = c.name + "\nN = " + shortNumber(c.n) + ", Mx = " + shortNumber(c.mx) + ", My = " + shortNumber(c.my);
    if (c.verdict == Verdict::Ok || c.verdict == Verdict::NotOk) {
        char u[32];
        std::snprintf(u, sizeof u, "%.3f", c.utilisation);
        tip += "\n" + fillIn(say("utilizzo %1 (%2)"), {u, verdictText(c.verdict)});
    } else if (c.verdict != Verdict::Pending) {
        tip += "\n" + verdictText(c.verdict);
    } else {
        tip += "\n" + say("non verificato");
    }
    return tip;
}

std::string headingText(const SurfaceHeading& h)
{
    // An empty project or unit string is replaced by a placeholder; the run time is passed through
    // as given.
    return fillIn(say("Progetto: %1 | unità: %2 | calcolo del %3"),
                  {h.project.empty() ? say("senza nome") : h.project, h.units.empty() ? say("non indicate") : h.units,
                   h.runTime});
}

std::string momentUnit(const std::string& units)
{
    // Force and length names joined by a space, or empty when the unit pair cannot be read.
    const auto names = unitNames(units);
    return names ? names->force + " " + names->length : std::string();
}


// Returns the screen images of the unit Mx, My and N directions as (right, up, towards the
// viewer). At yaw 0 and pitch 0, Mx maps to (1,0,0), N to (0,1,0) and My to (0,0,-1), so My points
// straight away; at pitch 90, My becomes (0,1,0) and the view is from above.
std::array<ScreenVector, 3> orbitAxes(const Orbit& orbit)
{
    const double cy = std::cos(orbit.yaw * kDegrees), sy = std::sin(orbit.yaw * kDegrees);
    const double cp = std::cos(orbit.pitch * kDegrees), sp = std::sin(orbit.pitch * kDegrees);
    // Turned about N by the yaw (x' = X cos - Y sin, y' = X sin + Y cos, the
    // viewer looking along +y'), then tilted: the screen's up takes N cos p
    // plus y' sin p, the depth towards the viewer -y' cos p + N sin p.
    const auto image = [&](double X, double Y, double Z) {
        const double xr = X * cy - Y * sy;
        const double yr = X * sy + Y * cy;
        return ScreenVector{xr, Z * cp + yr * sp, -yr * cp + Z * sp};
    };
    return {image(1, 0, 0), image(0, 1, 0), image(0, 0, 1)};
}

// Only the x and up parts of the axes are used, so lines are drawn without hiding; an empty
// surface leaves just the heading.
SurfaceDrawing surfaceWireframe(const InteractionSurface& surface, const Orbit& orbit, std::optional<double> currentN,
                                const std::vector<SurfaceCase>& cases, const SurfaceHeading& heading)
{
    SurfaceDrawing out;
    Drawing& d = out.drawing;
    d.width = W;
    d.height = H;
    addHeading(d, say("Superficie N-Mx-My"), heading, cases);
    if (surface.empty()) return out;

    // Moments over the largest moment, N over half its range about the middle:
    // a body about as wide as it is tall.
    const double m = std::max(surface.largestMoment(), 1e-300);
    double nLow = surface.nLow(), nHigh = surface.nHigh();
    // The N range is widened by the cases so each case lands inside the scaled body.
    for (const SurfaceCase& c : cases) {
        nLow = std::min(nLow, c.n);
        nHigh = std::max(nHigh, c.n);
    }
    const double nMid = (nLow + nHigh) / 2.0;
    const double nHalf = std::max((nHigh - nLow) / 2.0, 1e-300);
    const auto axes = orbitAxes(orbit);
    // Turned any way, the body and its axes reach about 1.6 units from the
    // centre: at zoom 1 they keep inside the picture.
    const double scale = orbit.zoom * std::min(W - 2 * kMargin, H - kTop - kMargin) * 0.34;
    // The picture's plane: x to the right, y upward, about the middle of the plotting area.
    const Fit screen{{W / 2.0, (kTop + H - kMargin) / 2.0}, scale, -scale};
    const auto at = [&](double mx, double my, double n) {
        const double u = mx / m, v = my / m, w = (n - nMid) / nHalf;
        const double x = u * axes[0].x + v * axes[1].x + w * axes[2].x;
        const double y = u * axes[0].y + v * axes[1].y + w * axes[2].y;
        return screen(x, y);
    };

    // Axes: Mx and My through N = 0 (or the nearer end), N through the origin.
    const double nAxis = std::clamp(0.0, nLow, nHigh);
    const std::string mu = momentUnit(heading.units), fu = forceUnit(heading.units);
    const double reach = 1.15 * m;
    d.shapes.push_back(Line{at(-reach, 0, nAxis), at(reach, 0, nAxis), kBlack, 1});
    d.shapes.push_back(Line{at(0, -reach, nAxis), at(0, reach, nAxis), kBlack, 1});
    // The N axis runs 15% of the half-range past both ends.
    const double nReach = nHalf * 0.15;
    d.shapes.push_back(Line{at(0, 0, nLow - nReach), at(0, 0, nHigh + nReach), kBlack, 1});
    const Point xEnd = at(reach, 0, nAxis), yEnd = at(0, reach, nAxis), nEnd = at(0, 0, nHigh + nReach);
    d.shapes.push_back(Text{{xEnd.x + 60.0, xEnd.y - 260.0}, withUnit("Mx", mu), kBlack, Anchor::TopLeft, kNormalTextPixels});
    d.shapes.push_back(Text{{yEnd.x + 40.0, yEnd.y - 100.0}, withUnit("My", mu), kBlack, Anchor::TopLeft, kNormalTextPixels});
    d.shapes.push_back(Text{{nEnd.x + 60.0, nEnd.y - 200.0}, withUnit("N", fu), kBlack, Anchor::TopLeft, kNormalTextPixels});
    // These labels give the surface's own limits, not the range widened by cases.
    for (double n : {surface.nLow(), surface.nHigh()}) {
        const Point p = at(0, 0, n);
        d.shapes.push_back(Text{{p.x - 1300.0, p.y - 100.0}, "N = " + shortNumber(n), kRed, Anchor::TopLeft, kSmallTextPixels});
    }
    const Point mTick = at(m, 0, nAxis);
    d.shapes.push_back(Line{{mTick.x, mTick.y - 50.0}, {mTick.x, mTick.y + 50.0}, kBlack, 1});
    d.shapes.push_back(Text{{mTick.x - 300.0, mTick.y + 100.0}, "Mx = " + shortNumber(m), kRed, Anchor::TopLeft, kSmallTextPixels});

    // The levels as closed curves, broken where a direction has no point.
    for (const SurfaceLevel& level : surface.levels) {
        // The index wraps with `% count` so the last point joins the first; a segment is skipped
        // when either end failed to converge, which leaves a gap.
        const std::size_t count = level.points.size();
        for (std::size_t k = 0; k < count; ++k) {
            const SurfacePoint& a = level.points[k];
            const SurfacePoint& b = level.points[(k + 1) % count];
            if (a.converged && b.converged)
                d.shapes.push_back(Line{at(a.mx, a.my, level.n), at(b.mx, b.my, level.n), kWire, 1});
        }
    }
    // The directions every 15 degrees, from level to level.
    if (!surface.levels.front().points.empty()) {
        const std::size_t count = surface.levels.front().points.size();
        // With 72 points per level (5 degrees apart) this is lround(3) = 3, every third direction;
        // with 10 points lround(0.42) is 0 and the max makes it 1.
        const std::size_t every = std::max<std::size_t>(1, std::size_t(std::lround(kMeridianStep * double(count) / 360.0)));
        for (std::size_t k = 0; k < count; k += every) {
            for (std::size_t l = 0; l + 1 < surface.levels.size(); ++l) {
                const SurfacePoint& a = surface.levels[l].points[k];
                const SurfacePoint& b = surface.levels[l + 1].points[k];
                if (a.converged && b.converged)
                    d.shapes.push_back(Line{at(a.mx, a.my, surface.levels[l].n),
                                                at(b.mx, b.my, surface.levels[l + 1].n), kMeridian, 1});
            }
        }
    }
    // The main window's N, as the slice there.
    if (currentN) {
        // The slice is drawn in red at width 2 over the blue wire, so it stands out from the
        // levels.
        const SliceCurve slice = sliceAt(surface, *currentN);
        std::vector<Point> ring;
        for (const SurfacePoint& p : slice.points) ring.push_back(at(p.mx, p.my, slice.n));
        addClosedCurve(d, ring, kRed, 2);
        if (!ring.empty()) {
            // Named beside its rightmost point, clear of the body.
            const Point p = *std::max_element(ring.begin(), ring.end(),
                                                  [](Point a, Point b) { return a.x < b.x; });
            d.shapes.push_back(Text{{p.x + 120.0, p.y - 100.0}, fillIn(say("N attuale = %1"), {shortNumber(*currentN)}), kRed,
                                        Anchor::TopLeft, kSmallTextPixels});
        }
    }
    for (std::size_t k = 0; k < cases.size(); ++k) addCase(out, cases[k], k, at(cases[k].mx, cases[k].my, cases[k].n));
    nameWorst(out, cases);
    return out;
}

// Shows only the cases within `band` of n; the heading states the band and whether the curve is
// interpolated.
SurfaceDrawing sliceDrawing(const InteractionSurface& surface, double n, double band,
                            const std::vector<SurfaceCase>& cases, const SurfaceHeading& heading)
{
    SurfaceDrawing out;
    Drawing& d = out.drawing;
    d.width = W;
    d.height = H;
    const std::string fu = forceUnit(heading.units), mu = momentUnit(heading.units);
    // Between the levels the slice is interpolated; next to the axial limits
    // the capacity falls too steeply for the levels to follow it closely.
    std::string how = fillIn(say(", casi entro ±%1"), {shortNumber(band)});
    const auto& levels = surface.levels;
    // Interpolation is reported only when n matches no level exactly; below the second level or
    // above the second-last one it is flagged as approximate. With levels at 0, 100, 200 and 300,
    // n = 50 counts as near the axial limit.
    if (levels.size() > 1 && std::none_of(levels.begin(), levels.end(), [n](const SurfaceLevel& l) { return l.n == n; })) {
        how += n < levels[1].n || n > levels[levels.size() - 2].n
                   ? say(", interpolata vicino al limite assiale: approssimata")
                   : say(", interpolata fra i livelli");
    }
    addHeading(d, fillIn(say("Sezione a N = %1"), {shortNumber(n) + (fu.empty() ? "" : " " + fu)}) + how, heading,
               cases);
    const SliceCurve slice = sliceAt(surface, n);
    std::vector<std::size_t> shown;
    double m = 0.0;
    // The scale covers both the curve and the shown cases; when everything is zero only the
    // heading is drawn.
    for (const SurfacePoint& p : slice.points) m = std::max({m, std::fabs(p.mx), std::fabs(p.my)});
    for (std::size_t k = 0; k < cases.size(); ++k) {
        if (std::fabs(cases[k].n - n) > band) continue;
        shown.push_back(k);
        m = std::max({m, std::fabs(cases[k].mx), std::fabs(cases[k].my)});
    }
    if (m <= 0.0) return out;
    // One half-size for both directions keeps Mx and My at the same scale, and the factor 1.1
    // leaves a tenth of margin.
    const double half = std::min((W - 2 * kMargin) / 2.0, (H - kTop - kMargin) / 2.0);
    // Mx to the right, My upward, at one scale.
    const Fit f{{W / 2.0, (kTop + H - kMargin) / 2.0}, half / (1.1 * m), -half / (1.1 * m)};
    addAxes(d, f, -m, m, -m, m, withUnit("Mx", mu), withUnit("My", mu));
    std::vector<Point> curve;
    for (const SurfacePoint& p : slice.points) curve.push_back(f(p.mx, p.my));
    addClosedCurve(d, curve, kBlue, 2);
    for (std::size_t k : shown) addCase(out, cases[k], k, f(cases[k].mx, cases[k].my));
    nameWorst(out, cases);
    return out;
}

SurfaceDrawing nmDrawing(const InteractionSurface& surface, double angle, const std::vector<SurfaceCase>& cases,
                         const SurfaceHeading& heading)
{
    SurfaceDrawing out;
    Drawing& d = out.drawing;
    d.width = W;
    d.height = H;
    const std::string fu = forceUnit(heading.units), mu = momentUnit(heading.units);
    addHeading(d,
               fillIn(say("Diagramma N-M nella direzione %1° (M = Mx cos + My sin; a sinistra la direzione opposta)"),
                      {shortNumber(angle)}),
               heading, cases);
    const NmDiagram nm = nmDiagram(surface, angle);
    // Cases enter through their moment along the angle, the same projection the diagram uses.
    double mMax = 0.0, nLow = surface.nLow(), nHigh = surface.nHigh();
    for (const auto* branch : {&nm.positive, &nm.negative})
        for (const NmPoint& p : *branch) mMax = std::max(mMax, std::fabs(p.m));
    for (const SurfaceCase& c : cases) {
        mMax = std::max(mMax, std::fabs(momentAlong(c.mx, c.my, angle)));
        nLow = std::min(nLow, c.n);
        nHigh = std::max(nHigh, c.n);
    }
    // The N range is widened to include 0, so the M axis through the origin always lies inside it.
    nLow = std::min(nLow, 0.0);
    nHigh = std::max(nHigh, 0.0);
    // Returns with only the heading when there is no moment or no N range to scale.
    if (mMax <= 0.0 || nHigh <= nLow) return out;
    const double left = kMargin, right = W - kMargin, top = kTop + 150.0, bottom = H - kMargin;
    // M to the right, N upward.
    const double sy = (bottom - top) / (1.1 * (nHigh - nLow));
    // The origin is placed so that nLow sits 0.05 of the scaled N range above the bottom edge.
    const Fit f{{W / 2.0, bottom - 0.05 * (nHigh - nLow) * sy + nLow * sy}, (right - left) / 2.0 / (1.1 * mMax), -sy};
    addAxes(d, f, -mMax, mMax, nLow, nHigh, withUnit("M", mu), withUnit("N", fu));
    // One closed curve: up the positive side, down the negative one.
    std::vector<Point> curve;
    for (const NmPoint& p : nm.positive) curve.push_back(f(p.m, p.n));
    // The negative branch is walked backwards, so the two branches join into one loop before
    // closing.
    for (auto it = nm.negative.rbegin(); it != nm.negative.rend(); ++it) curve.push_back(f(it->m, it->n));
    addClosedCurve(d, curve, kBlue, 2);
    for (std::size_t k = 0; k < cases.size(); ++k)
        addCase(out, cases[k], k, f(momentAlong(cases[k].mx, cases[k].my, angle), cases[k].n));
    nameWorst(out, cases);
    return out;
}

}  // namespace velmora
