#include "app/pictures/state_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/lang/messages.h"

#include "app/model/row_lists.h"

namespace velmora {

namespace {

// A yield strain reached up to rounding counts as reached.
constexpr double kYieldSlack = 1e-9;

// Strains are shown per mille.
constexpr double kPerMille = 1000.0;

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// A length, area, force or moment of the summary: one decimal from 100 up
// (millimetres, newtons), and at least four significant digits below, so that
// a section in metres does not read "0.1 m" for its depth or "0.0 m²" for
// its compressed zone.
std::string summaryNumber(double value)
{
    const double size = std::fabs(value);
    if (size >= 100.0 || size == 0.0 || !std::isfinite(value)) return format("%.1f", value);
    const int decimals = std::clamp(3 - int(std::floor(std::log10(size))), 1, 9);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

std::string perMille(double strain) { return format("%.3f", strain * kPerMille) + " \u2030"; }

std::string withUnit(const std::string& value, const std::string& unit)
{
    return unit.empty() ? value : value + " " + unit;
}

std::string stressUnit(const StateUnits& u)
{
    if (u.force.empty() || u.length.empty()) return {};
    return u.force + "/" + u.length + "\u00b2";
}

Colour blend(Colour from, Colour to, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](int a, int b) { return int(std::lround(a + (b - a) * t)); };
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}


// A bar's fill: its side's colour, light while elastic, full once yielded.
Colour barColour(const UltimateState& s, const StateBar& bar)
{
    const Colour side = bar.stress >= 0.0 ? kStateCompression : kStateTension;
    if (bar.stress == 0.0 && bar.strain == 0.0) return kBarGrey;
    const double ratio = s.epsYield > 0.0 ? std::fabs(bar.strain) / s.epsYield : 1.0;
    return blend(kWhite, side, 0.3 + 0.7 * std::min(ratio, 1.0));
}

// FRP colour by the share of its rupture strain: grey without tension, then
// green, yellow at half, red at rupture.
Colour fibreColour(const UltimateState& s, const StateFibre& f)
{
    const double ratio = s.epsFu > 0.0 ? -f.strain / s.epsFu : 0.0;
    if (!(ratio > 0.0)) return kStateFrpIdle;
    constexpr Colour kFrpGreen{0, 190, 0}, kYellow{235, 215, 0}, kFrpRed{220, 0, 0};
    return ratio <= 0.5 ? blend(kFrpGreen, kYellow, ratio / 0.5) : blend(kYellow, kFrpRed, (ratio - 0.5) / 0.5);
}

struct Range {
    double low = 0.0, high = 0.0;
    void take(double v)
    {
        low = std::min(low, v);
        high = std::max(high, v);
    }
};

// Extent of the section across the neutral axis: distances of the outline
// vertices, bars and fibres.
Range depthRange(const UltimateState& s)
{
    Range r{s.outline.empty() ? 0.0 : s.distance(s.outline.front()),
            s.outline.empty() ? 0.0 : s.distance(s.outline.front())};
    for (const Point& p : s.outline) r.take(s.distance(p));
    for (const StateBar& b : s.bars) r.take(s.distance(b.at));
    for (const StateFibre& f : s.fibres) r.take(s.distance(f.at));
    return r;
}

}  // namespace

double UltimateState::distance(Point p) const
{
    const double norm = std::hypot(a, b);
    if (!(norm > 0.0)) return 0.0;
    return q * (a * p.x + b * p.y + c) / norm;
}

bool UltimateState::yielded(const StateBar& bar) const
{
    return epsYield > 0.0 && std::fabs(bar.strain) >= epsYield * (1.0 - kYieldSlack);
}

std::optional<UltimateState> readUltimateState(std::string_view text)
{
    const auto record = parseStateRecord(text);
    if (!record) return std::nullopt;
    UltimateState s;
    copyState(*record, s, [](StatePoint p) { return Point{p.x, p.y}; });
    return s;
}

std::vector<Point> compressedZone(const std::vector<Point>& outline, const UltimateState& s)
{
    // One pass of Sutherland-Hodgman against the half-plane d >= 0.
    std::vector<Point> zone;
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Point p = outline[i], next = outline[(i + 1) % n];
        const double dp = s.distance(p), dn = s.distance(next);
        if (dp >= 0.0) zone.push_back(p);
        if ((dp >= 0.0) != (dn >= 0.0)) {
            const double t = dp / (dp - dn);
            zone.push_back({p.x + t * (next.x - p.x), p.y + t * (next.y - p.y)});
        }
    }
    if (zone.size() < 3) zone.clear();
    return zone;
}

double neutralAxisDepth(const UltimateState& s)
{
    double depth = 0.0;
    for (const Point& p : s.outline) depth = std::max(depth, s.distance(p));
    return depth;
}

std::optional<Segment> neutralAxisSegment(const UltimateState& s, double widen)
{
    const double norm2 = s.a * s.a + s.b * s.b;
    if (s.outline.empty() || !(norm2 > 0.0)) return std::nullopt;
    double xmin = s.outline[0].x, xmax = xmin, ymin = s.outline[0].y, ymax = ymin;
    for (const Point& p : s.outline) {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
    }
    const double grow = widen * std::max(xmax - xmin, ymax - ymin);
    xmin -= grow, xmax += grow, ymin -= grow, ymax += grow;
    // The line as the foot of the origin plus t along its direction, cut to
    // the box (Liang-Barsky).
    const Point foot{-s.c * s.a / norm2, -s.c * s.b / norm2};
    const double norm = std::sqrt(norm2);
    const Point dir{-s.b / norm, s.a / norm};
    double t0 = -1e300, t1 = 1e300;
    const auto cut = [&](double p, double d, double low, double high) {
        if (d == 0.0) return p >= low && p <= high;
        double a = (low - p) / d, b = (high - p) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        return t0 <= t1;
    };
    if (!cut(foot.x, dir.x, xmin, xmax) || !cut(foot.y, dir.y, ymin, ymax)) return std::nullopt;
    return Segment{{foot.x + t0 * dir.x, foot.y + t0 * dir.y}, {foot.x + t1 * dir.x, foot.y + t1 * dir.y}};
}

StateUnits stateUnits(std::string_view pair)
{
    if (const auto names = unitNames(pair)) return {names->force, names->length};
    // Not a pair: the text as the force label, no length.
    const auto first = pair.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return {std::string(pair.substr(first, pair.find_last_not_of(' ') - first + 1)), {}};
}

StateLayout layoutStatePanels(double widthPx, double heightPx, int summaryLines, double lineHeightPx)
{
    constexpr double kSectionShare = 0.6;   // of the width, the rest for the diagram
    constexpr double kSummaryPad = 6.0;     // pixels round the summary lines
    StateLayout l;
    l.summaryLineHeight = lineHeightPx;
    const double summary = summaryLines * lineHeightPx + 2 * kSummaryPad;
    const double panels = std::max(heightPx - summary, 1.0);
    const double sectionWidth = std::max(std::floor(widthPx * kSectionShare), 1.0);
    const double strainsWidth = std::max(widthPx - sectionWidth, 1.0);
    l.section = {sectionWidth * kTwipsPerPixel, panels * kTwipsPerPixel};
    l.strains = {strainsWidth * kTwipsPerPixel, panels * kTwipsPerPixel};
    l.sectionAt = {0.0, 0.0};
    l.strainsAt = {sectionWidth, 0.0};
    l.summaryAt = {kSummaryPad, panels + kSummaryPad};
    return l;
}

namespace {

// A bar's disc: filled by its stress, ringed in black once yielded, never
// smaller than kSmallestDiscPx; tagged with the bar's index.
Circle barDisc(const UltimateState& s, std::size_t k, Point at, double radius)
{
    const bool ringed = s.yielded(s.bars[k]);
    return Circle{at, radius, ringed ? kBlack : kDiscEdge, ringed ? 2.0 : 1.0, barColour(s, s.bars[k]),
                  kSmallestDiscPx, int(k)};
}

Text label(Point at, std::string text, Anchor anchor, Colour colour = kBlack)
{
    return Text{at, std::move(text), colour, anchor};
}

// The most compressed concrete point: a small black cross.
void addCross(Drawing& pic, Point e)
{
    const double arm = 4.0 * kTwipsPerPixel;
    pic.add(Line{{e.x - arm, e.y - arm}, {e.x + arm, e.y + arm}, kBlack, 2.0});
    pic.add(Line{{e.x - arm, e.y + arm}, {e.x + arm, e.y - arm}, kBlack, 2.0});
}

}  // namespace

Drawing sectionPanel(const UltimateState& s, Size box, double barRadius)
{
    SectionShapes shapes;
    shapes.outline = s.outline;
    for (const StateBar& b : s.bars) shapes.bars.push_back({b.at, b.area});
    // The section view's own drawing: outline, axes, bars, centroid cross.
    const Drawing base = drawPolygonView(shapes, box, barRadius, s.centroid);
    Drawing pic;
    pic.width = box.width;
    pic.height = box.height;
    pic.paper = base.paper;
    for (const Text& t : shapesOf<Text>(base)) pic.add(label(t.at, t.text, Anchor::TopLeft, t.colour));
    const auto fit = fitPolygonView(drawnPoints(shapes), box);
    if (!fit) return pic;
    const Fit& toBox = *fit;

    Polygon zone{compressedZone(s.outline, s), kStateZone};
    for (Point& p : zone.points) p = toBox(p);
    if (!zone.points.empty()) pic.add(zone);

    for (const Line& l : shapesOf<Line>(base)) pic.add(Line{l.from, l.to, l.colour, 2.0});
    if (const auto axis = neutralAxisSegment(s, 0.08)) {
        const Point from = toBox(axis->from), to = toBox(axis->to);
        pic.add(Line{from, to, kBlack, 2.0, Stroke::Dashed, Ends::Flat});
        // Named at its right-hand end, inside the panel.
        const Point end = from.x > to.x ? from : to;
        pic.add(label(end, say("a.n."), Anchor::BottomRight));
    }

    // FRP fibres as pieces of their strip, each coloured by its own strain.
    for (std::size_t k = 0; k < s.fibres.size(); ++k) {
        const StateFibre& f = s.fibres[k];
        // The strip's first and last fibres by place in the list, not by the
        // numbers the file gives them.
        const std::size_t n = s.fibresPerStrip > 0 ? std::size_t(s.fibresPerStrip) : 1;
        const std::size_t first = k - k % n, last = first + n - 1;
        Point half{0.0, 0.0};
        if (n > 1 && last < s.fibres.size()) {
            half = {(s.fibres[last].at.x - s.fibres[first].at.x) / (2.0 * double(n - 1)),
                    (s.fibres[last].at.y - s.fibres[first].at.y) / (2.0 * double(n - 1))};
        }
        pic.add(Line{toBox({f.at.x - half.x, f.at.y - half.y}), toBox({f.at.x + half.x, f.at.y + half.y}),
                     fibreColour(s, f), 5.0});
    }

    // Bars: the section view's circles, one per bar of positive area, in order.
    const std::vector<Circle> circles = shapesOf<Circle>(base);
    std::size_t circle = 0;
    for (std::size_t k = 0; k < s.bars.size() && circle < circles.size(); ++k) {
        if (!(s.bars[k].area > 0.0)) continue;
        const Circle& c = circles[circle++];
        pic.add(barDisc(s, k, c.centre, c.radius));
    }

    addCross(pic, toBox(s.extremeConcrete));
    stackByKind(pic);
    return pic;
}

Drawing strainPanel(const UltimateState& s, Size box, const StateUnits& units)
{
    Drawing pic;
    pic.width = box.width;
    pic.height = box.height;
    pic.paper = kStatePlotPaper;
    const Range depth = depthRange(s);
    if (!(depth.high > depth.low)) return pic;

    // Strains in reach: the plane over the depth, the concrete ultimate and
    // the steel yield strains; the steel ultimate strain only when it does
    // not squeeze the rest into a corner.
    Range strain;
    strain.take(s.h * depth.low);
    strain.take(s.h * depth.high);
    if (s.epsCu > 0.0) strain.take(s.epsCu);
    const bool steel = !s.bars.empty() && s.epsYield > 0.0;
    if (steel) strain.take(-s.epsYield);
    const double span = std::max(std::fabs(strain.low), std::fabs(strain.high));
    const bool showUltimateSteel = steel && s.epsSu > 0.0 && s.epsSu <= 2.5 * span;
    if (showUltimateSteel) strain.take(-s.epsSu);
    const double pad = 0.08 * (strain.high - strain.low);
    strain.low -= pad, strain.high += pad;
    if (!(strain.high > strain.low)) return pic;

    const double left = 0.22 * box.width, right = box.width - 0.16 * box.width;
    const double top = 0.12 * box.height, bottom = box.height - 0.12 * box.height;
    const auto X = [&](double e) { return left + (e - strain.low) / (strain.high - strain.low) * (right - left); };
    const auto Y = [&](double d) { return top + (depth.high - d) / (depth.high - depth.low) * (bottom - top); };
    const auto at = [&](double e, double d) { return Point{X(e), Y(d)}; };

    // Compressed and stretched parts between the zero line and the plane.
    const double dTop = depth.high, dBottom = depth.low;
    if (dTop > 0.0)
        pic.add(Polygon{{at(0, std::max(dBottom, 0.0)), at(0, dTop), at(s.h * dTop, dTop),
                         at(s.h * std::max(dBottom, 0.0), std::max(dBottom, 0.0))},
                        kStateZone});
    if (dBottom < 0.0)
        pic.add(Polygon{{at(0, dBottom), at(0, std::min(dTop, 0.0)), at(s.h * std::min(dTop, 0.0), std::min(dTop, 0.0)),
                         at(s.h * dBottom, dBottom)},
                        kStateZoneTension});

    constexpr Colour kGuide{150, 150, 150};
    // Zero strain, the section's two extreme fibres and the neutral axis.
    pic.add(Line{at(0, dBottom), at(0, dTop), kBlack, 1.0});
    pic.add(Line{at(strain.low, dTop), at(strain.high, dTop), kGuide, 1.0});
    pic.add(Line{at(strain.low, dBottom), at(strain.high, dBottom), kGuide, 1.0});
    if (dBottom < 0.0 && dTop > 0.0) {
        pic.add(Line{at(strain.low, 0), at(strain.high, 0), kBlack, 2.0, Stroke::Dashed, Ends::Flat});
        pic.add(label(at(strain.high, 0), say("a.n."), Anchor::BottomCentre));
    }
    // The plane of strains.
    pic.add(Line{at(s.h * dBottom, dBottom), at(s.h * dTop, dTop), kBlack, 2.0});

    // Limit strains: the concrete's named above the diagram, the steel's below.
    const auto mark = [&](double e, Colour colour, const std::string& name, bool dashed, bool above) {
        pic.add(Line{at(e, dBottom), at(e, dTop), colour, 1.0, dashed ? Stroke::Dashed : Stroke::Solid,
                     dashed ? Ends::Flat : Ends::Round});
        const std::string text = name + " " + perMille(e);
        if (above)
            pic.add(label({X(e), top - 0.02 * box.height}, text, Anchor::BottomCentre, colour));
        else
            pic.add(label({X(e), bottom + 0.015 * box.height}, text, Anchor::TopCentre, colour));
    };
    if (s.epsCu > 0.0) mark(s.epsCu, kStateCompression, "\u03b5cu", true, true);
    if (steel) mark(-s.epsYield, kStateTension, "\u03b5yd", true, false);
    if (showUltimateSteel) mark(-s.epsSu, kStateTension, "\u03b5su", false, false);

    // Values at the two extreme fibres.
    pic.add(label(at(s.h * dTop, dTop), " " + perMille(s.h * dTop), Anchor::MiddleLeft));
    pic.add(label(at(s.h * dBottom, dBottom), " " + perMille(s.h * dBottom), Anchor::MiddleLeft));

    // Bars at their strains.
    const double radius = 4.0 * kTwipsPerPixel;
    for (std::size_t k = 0; k < s.bars.size(); ++k) pic.add(barDisc(s, k, at(s.bars[k].strain, s.distance(s.bars[k].at)), radius));

    // Axis captions and the depth scale.
    const std::string length = units.length.empty() ? "" : " [" + units.length + "]";
    pic.add(label({0.02 * box.width, 0.02 * box.height}, "d" + length, Anchor::TopLeft));
    for (double d : {dTop, 0.0, dBottom})
        pic.add(label({left - 0.02 * box.width, Y(d)}, format("%.1f", d), Anchor::MiddleRight));
    pic.add(label({(left + right) / 2, box.height - 0.01 * box.height}, say("ε [‰], compressione positiva"),
                  Anchor::BottomCentre));
    // The most compressed concrete point (a cell's centre) on the plane.
    addCross(pic, at(s.epsc, s.distance(s.extremeConcrete)));
    stackByKind(pic);
    return pic;
}

std::vector<std::string> stateSummary(const UltimateState& s, const StateUnits& u)
{
    std::vector<std::string> lines;
    if (s.analysis == kServiceStateAnalysis)
        // A case run alone is case 1 of 1: its number says nothing then.
        lines.push_back(s.steps > 1 ? fillIn(say("Stato di esercizio (sezione elastica), caso %1 di %2"),
                                             {std::to_string(s.step), std::to_string(s.steps)})
                                    : say("Stato di esercizio (sezione elastica)"));
    else if (s.analysis == 2)
        lines.push_back(fillIn(say("Stato ultimo del diagramma momento-curvatura (curvatura ultima, passo %1 di %2)"),
                               {std::to_string(s.step), std::to_string(s.steps)}));
    else if (s.steps > 1)
        lines.push_back(fillIn(say("Stato ultimo: passo %1 di %2 (quello di momento risultante massimo)"),
                               {std::to_string(s.step), std::to_string(s.steps)}));
    else
        lines.push_back(say("Stato ultimo della sezione"));

    const double depth = neutralAxisDepth(s);
    const std::string curvatureUnit = u.length.empty() ? "" : "1/" + u.length;
    lines.push_back(fillIn(say("Asse neutro: profondità %1 dal punto più compresso; curvatura %2"),
                           {withUnit(summaryNumber(depth), u.length), withUnit(format("%.4e", s.h), curvatureUnit)}));

    int yielded = 0;
    for (const StateBar& b : s.bars) yielded += s.yielded(b) ? 1 : 0;
    std::string strains = "\u03b5c max " + perMille(s.epsc) + " in (" + summaryNumber(s.extremeConcrete.x) +
                          "; " + summaryNumber(s.extremeConcrete.y) + ")";
    if (!s.bars.empty())
        strains += fillIn(say("; εs min %1 (barra %2); barre snervate %3 di %4"),
                          {perMille(s.epss), std::to_string(s.epssBar), std::to_string(yielded),
                           std::to_string(s.bars.size())});
    if (!s.fibres.empty()) {
        const auto most = std::min_element(s.fibres.begin(), s.fibres.end(),
                                           [](const StateFibre& x, const StateFibre& y) { return x.strain < y.strain; });
        strains += "; FRP \u03b5f min " + perMille(most->strain);
        if (s.epsFu > 0.0) strains += " (" + format("%.2f", -most->strain / s.epsFu) + " \u03b5fu)";
    }
    lines.push_back(strains);

    const std::string moment = u.force.empty() || u.length.empty() ? "" : u.force + " " + u.length;
    const std::string area = u.length.empty() ? "" : u.length + "\u00b2";
    lines.push_back(say("Barre: arancio compresse, blu tese, chiare se elastiche, bordo nero se snervate. "
                        "FRP: grigio scarico, dal verde al rosso fino a εfu. ×: punto più compresso"));
    lines.push_back("N " + withUnit(summaryNumber(s.N), u.force) + "; Mx " + withUnit(summaryNumber(s.Mx), moment) +
                    "; My " + withUnit(summaryNumber(s.My), moment) +
                    fillIn(say("; zona compressa %1"), {withUnit(summaryNumber(s.zoneArea), area)}) + ", Nc " +
                    withUnit(summaryNumber(s.zoneN), u.force));
    return lines;
}

int barAt(const Drawing& picture, Point p, double slack) { return tagAt(picture, p, slack); }

std::string barDescription(const UltimateState& s, int bar, const StateUnits& units)
{
    if (bar < 0 || bar >= int(s.bars.size())) return {};
    const StateBar& b = s.bars[bar];
    std::string text = fillIn(say("Barra %1"), {std::to_string(b.number)}) + "\n\u03b5 = " + perMille(b.strain) +
                       "\n\u03c3 = " + withUnit(format("%.2f", b.stress), stressUnit(units));
    if (s.yielded(b)) text += "\n" + say("snervata");
    return text;
}

}  // namespace velmora
