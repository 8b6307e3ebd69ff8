// The help drawings, laid out in pixels of their fixed-size windows.
#include "app/pictures/help_pictures.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/lang/messages.h"

namespace velmora {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180.0;

constexpr Colour kInk{30, 30, 30};
constexpr Colour kHelpConcrete{215, 215, 215};
constexpr Colour kAction{200, 0, 0};
constexpr Colour kGuide{120, 120, 120};
constexpr Colour kAccepted{0, 150, 0};
constexpr Colour kToleranceBand{220, 240, 220};
constexpr Colour kFrp{0, 90, 200};
constexpr Colour kLawConcrete{200, 200, 200};
constexpr Colour kLawLine{200, 0, 0};
constexpr Colour kLawFrame{160, 160, 160};
constexpr Colour kMarks{0, 70, 160};
constexpr Colour kPictogramGrey{160, 160, 164};   // the toolkit's grey
constexpr Colour kSky{24, 48, 84};
constexpr Colour kTitleConcrete{196, 196, 190};
constexpr Colour kCompressed{230, 150, 60};
constexpr Colour kSteel{40, 40, 40};
constexpr Colour kIconFill{225, 236, 250};

// The band under a help drawing that holds its explanation.
constexpr int kCaptionBand = 70;
constexpr int kCaptionPixels = 13;

struct Px {
    double x = 0.0, y = 0.0;
};

// A drawing laid out in pixels: every coordinate given here is in pixels of
// the window and lands in twips, as a drawing keeps them. Lines have square
// ends unless said otherwise.
class Sheet {
public:
    Sheet(double width, double height, std::optional<Colour> paper = kWhite)
    {
        d_.width = width * kTwipsPerPixel;
        d_.height = height * kTwipsPerPixel;
        d_.paper = paper;
    }
    static Point at(Px p) { return {p.x * kTwipsPerPixel, p.y * kTwipsPerPixel}; }

    void line(Px from, Px to, Colour colour, double width = 1.0, Stroke stroke = Stroke::Solid,
              Ends ends = Ends::Square)
    {
        d_.add(Line{at(from), at(to), colour, width, stroke, ends});
    }
    void polygon(const std::vector<Px>& points, std::optional<Colour> fill, std::optional<Colour> edge,
                 double width = 1.0)
    {
        Polygon p{{}, fill, edge, width};
        for (const Px& q : points) p.points.push_back(at(q));
        d_.add(std::move(p));
    }
    void rect(double x, double y, double w, double h, std::optional<Colour> fill, std::optional<Colour> edge,
              double width = 1.0)
    {
        polygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, fill, edge, width);
    }
    void polyline(const std::vector<Px>& points, Colour colour, double width)
    {
        Polygon p{{}, std::nullopt, colour, width, false, Ends::Square};
        for (const Px& q : points) p.points.push_back(at(q));
        d_.add(std::move(p));
    }
    void dot(Px centre, double radius, std::optional<Colour> fill, std::optional<Colour> edge = std::nullopt,
             double width = 1.0)
    {
        d_.add(Circle{at(centre), radius * kTwipsPerPixel, edge, width, fill});
    }
    void text(Px anchorPoint, std::string words, Colour colour, Anchor anchor = Anchor::Baseline,
              int pixels = kWindowTextPixels, bool bold = false, double wrap = 0.0)
    {
        d_.add(Text{at(anchorPoint), std::move(words), colour, anchor, pixels, bold, wrap * kTwipsPerPixel});
    }
    // A line with an open head of two strokes of 8 pixels at 25 degrees.
    void arrow(Px from, Px to, Colour colour, double width)
    {
        line(from, to, colour, width);
        const double back = std::atan2(-(from.y - to.y), from.x - to.x);
        for (double turn : {25.0, -25.0}) {
            const double a = back + turn * kDegree;
            line(to, {to.x + 8.0 * std::cos(a), to.y - 8.0 * std::sin(a)}, colour, width);
        }
    }
    // An arc of the circle about `centre`, angles in degrees counter-clockwise
    // from three o'clock.
    void arc(Px centre, double radius, double startDegrees, double spanDegrees, Colour colour, double width)
    {
        constexpr int kPieces = 48;
        std::vector<Px> points;
        for (int i = 0; i <= kPieces; ++i) {
            const double a = (startDegrees + spanDegrees * i / kPieces) * kDegree;
            points.push_back({centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)});
        }
        polyline(points, colour, width);
    }
    Drawing take() { return std::move(d_); }

private:
    Drawing d_;
};

// The explanation in the band at the bottom of a help window `width` x
// `height`, words wrapped, centred in the band's height.
void caption(Sheet& sheet, double width, double height, const std::string& words)
{
    const double bottom = height - 1.0;
    const double top = bottom - kCaptionBand;
    const double bandHeight = kCaptionBand - 8.0;
    sheet.text({14.0, top + bandHeight / 2.0}, words, kInk, Anchor::MiddleLeft, kCaptionPixels, false, width - 28.0);
}

bool inside(const std::vector<Px>& polygon, Px p)
{
    bool in = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Px& a = polygon[i];
        const Px& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Strain to the right, stress upwards, origin at `origin` inside the box.
void lawAxes(Sheet& sheet, double left, double top, double right, double bottom, Px origin)
{
    sheet.line({left, origin.y}, {right, origin.y}, kInk);
    sheet.line({origin.x, bottom}, {origin.x, top}, kInk);
    sheet.text({right - 10, origin.y + 14}, "\u03b5", kInk);
    sheet.text({origin.x + 4, top + 10}, "\u03c3", kInk);
}

// One law shape as a polyline of (strain, stress) fractions of the plot in
// a cell; `at` places the origin as fractions of the plot (concrete: low left).
void lawSketch(Sheet& sheet, double x, double y, double w, double h, const std::string& title,
               const std::vector<Px>& shape, Px at = {0.18, 0.78})
{
    const double left = x + 14, top = y + 24, right = x + w - 10, bottom = y + h - 10;
    const Px origin{left + at.x * (right - left), top + at.y * (bottom - top)};
    sheet.rect(x + 3, y + 3, w - 6, h - 6, std::nullopt, kLawFrame);
    sheet.text({x + 8, y + 6}, title, kInk, Anchor::TopLeft);
    lawAxes(sheet, left, top, right, bottom, origin);
    const double sx = 0.8 * (right - left);
    const double sy = 0.75 * (bottom - top);
    std::vector<Px> points;
    for (const Px& p : shape) points.push_back({origin.x + p.x * sx, origin.y - p.y * sy});
    if (!points.empty()) sheet.polyline(points, kLawLine, 2);
}

// Stress of the parabola of the concrete laws 6 and 7, as a fraction of fc,
// at a fraction t of the strain 0.002 where it peaks.
double parabolaFraction(double t) { return 2.0 * t - t * t; }

std::vector<Px> parabolaThen(Px end)
{
    std::vector<Px> shape;
    constexpr int kSteps = 16;
    constexpr double kPeakStrain = 0.6;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        shape.push_back({kPeakStrain * t, parabolaFraction(t)});
    }
    shape.push_back(end);
    return shape;
}

// Confined concrete after Mander: sigma / f'cc for x = eps / eps0.
double manderFraction(double x, double r) { return x * r / (r - 1.0 + std::pow(x, r)); }
constexpr double kShapeRatio = 2.2;   // r = Ec / (Ec - Esec), drawn for a typical case

}  // namespace

std::string toleranceHelp()
{
    return say("Questo valore rappresenta il limite massimo al di sotto del quale la differenza fra i "
               "valori reali e quelli trovati dal programma è accettabile");
}

std::string eccentricityHelp() { return say("Non è possibile eseguire il calcolo con entrambe le eccentricità nulle."); }

Drawing tolerancePicture()
{
    // Axial force found at each trial, closing on the target N; the trials
    // stop once they fall inside the band of half-width tolerance x N.
    constexpr double W = 440, H = 360;
    Sheet sheet(W, H);
    const double left = 50, top = 30, right = W - 30, bottom = top + H - kCaptionBand - 60;
    const double target = (top + bottom) / 2.0, height = bottom - top;
    const double band = 28;
    sheet.rect(left, target - band, right - left, 2 * band, kToleranceBand, std::nullopt);
    sheet.line({left, target - band}, {right, target - band}, kGuide, 1, Stroke::Dashed);
    sheet.line({left, target + band}, {right, target + band}, kGuide, 1, Stroke::Dashed);
    sheet.line({left, target}, {right, target}, kInk, 1.5);
    sheet.arrow({left, bottom}, {left, top}, kInk, 1.5);
    sheet.arrow({left, bottom}, {right, bottom}, kInk, 1.5);
    sheet.text({left - 40, top + 4}, say("N calc"), kInk);
    sheet.text({right - 60, bottom + 18}, say("tentativi"), kInk);
    sheet.text({right - 30, target - 4}, "N", kInk);
    sheet.text({right - 110, target - band - 6}, say("N + toll. · N"), kInk);
    sheet.text({right - 110, target + band + 16}, say("N - toll. · N"), kInk);

    const double offsets[] = {-1.0, 0.75, -0.5, 0.3, -0.12};
    Px previous;
    for (int i = 0; i < 5; ++i) {
        const Px point{left + (i + 1) * (right - left) / 6.5, target - offsets[i] * height * 0.45};
        if (i > 0) sheet.line(previous, point, kGuide);
        const bool accepted = std::abs(point.y - target) <= band;
        sheet.dot(point, 5, accepted ? kAccepted : kAction);
        previous = point;
    }
    caption(sheet, W, H, toleranceHelp());
    return sheet.take();
}

Drawing discretisationPicture()
{
    // An outline on its bounding box, cut into nd x nd cells: the cells whose
    // centre lies inside the outline carry the concrete; every FRP strip is cut
    // into nd fibres.
    constexpr int kCells = 8;
    constexpr double cell = 30;
    Sheet sheet(440, 360);
    const Px o{60, 40};
    const std::vector<Px> outline{{o.x, o.y},
                                  {o.x + 8 * cell, o.y},
                                  {o.x + 8 * cell, o.y + 3 * cell},
                                  {o.x + 5 * cell, o.y + 3 * cell},
                                  {o.x + 5 * cell, o.y + 8 * cell},
                                  {o.x, o.y + 8 * cell}};
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j) {
            const double x = o.x + i * cell, y = o.y + j * cell;
            if (inside(outline, {x + cell / 2, y + cell / 2}))
                sheet.rect(x + 1, y + 1, cell - 2, cell - 2, kHelpConcrete, std::nullopt);
        }
    for (int i = 0; i <= kCells; ++i) {
        sheet.line({o.x + i * cell, o.y}, {o.x + i * cell, o.y + kCells * cell}, kGuide, 1, Stroke::Dotted);
        sheet.line({o.x, o.y + i * cell}, {o.x + kCells * cell, o.y + i * cell}, kGuide, 1, Stroke::Dotted);
    }
    sheet.polygon(outline, std::nullopt, kInk, 2);
    // An FRP strip along the bottom, with its fibres.
    const Px strip{o.x, o.y + kCells * cell + 8};
    sheet.line(strip, {strip.x + 5 * cell, strip.y}, kFrp, 4);
    for (int i = 1; i < kCells; ++i) {
        const double x = strip.x + i * 5 * cell / kCells;
        sheet.line({x, strip.y - 2}, {x, strip.y + 2}, kWhite);
    }
    sheet.text({o.x + 8 * cell + 12, o.y + 4 * cell}, say("nd celle"), kInk);
    sheet.text({o.x + 3 * cell, o.y - 10}, say("nd celle"), kInk);
    sheet.text({o.x + 5 * cell + 10, strip.y + 5}, say("fibra FRP: nd tratti"), kInk);
    sheet.text({o.x, strip.y + 30}, "nd \u2264 100", kInk);
    return sheet.take();
}

Drawing eccentricityPicture()
{
    // The load point P seen from the centroid G: the angle is measured from the
    // y axis towards x, and the larger eccentricity is scaled to 1.
    constexpr double W = 440, H = 360;
    Sheet sheet(W, H);
    const double left = 110, top = 30, right = 310, bottom = 260;
    const Px g{(left + right) / 2, (top + bottom) / 2};
    sheet.rect(left, top, right - left, bottom - top, kHelpConcrete, kInk, 2);
    sheet.arrow({left - 30, g.y}, {right + 40, g.y}, kInk, 1);
    sheet.arrow({g.x, bottom + 20}, {g.x, top - 20}, kInk, 1);
    sheet.text({right + 44, g.y + 4}, "x", kInk);
    sheet.text({g.x + 6, top - 10}, "y", kInk);
    sheet.text({g.x - 16, g.y + 16}, "G", kInk);

    const Px load{g.x + 60, g.y - 90};
    sheet.line(load, {load.x, g.y}, kGuide, 1, Stroke::Dashed);
    sheet.line(load, {g.x, load.y}, kGuide, 1, Stroke::Dashed);
    sheet.line(g, load, kAction, 3);
    sheet.dot(load, 4, kAction, kAction, 3);
    sheet.text({load.x + 8, load.y - 6}, "P (N)", kInk);
    sheet.text({g.x + 22, g.y + 16}, "ex", kInk);
    sheet.text({g.x - 26, (g.y + load.y) / 2}, "ey", kInk);
    // The angle from the y axis, clockwise to the load, in sixteenths of a
    // degree as an arc is measured.
    const double sweep = std::atan2(load.x - g.x, g.y - load.y) / kDegree;
    sheet.arc(g, 40, 90, int(-sweep * 16) / 16.0, kInk, 1);
    sheet.text({g.x + 8, g.y - 40 - 4}, "\u03b8", kInk);
    caption(sheet, W, H, eccentricityHelp());
    return sheet.take();
}

Drawing outlineHelpPicture()
{
    // An L-shaped outline with its vertices numbered counter-clockwise.
    constexpr double W = 460, H = 340;
    Sheet sheet(W, H);
    const std::vector<Px> outline{{0, 0}, {4, 0}, {4, 1.2}, {1.4, 1.2}, {1.4, 3}, {0, 3}};
    const double scale = 70.0;
    const Px origin{90, H - 1 - 60};
    const auto at = [&](Px v) { return Px{origin.x + v.x * scale, origin.y - v.y * scale}; };
    std::vector<Px> polygon;
    for (const Px& v : outline) polygon.push_back(at(v));
    sheet.polygon(polygon, kLawConcrete, kInk, 2);
    sheet.line({origin.x - 30, origin.y}, {W - 1 - 20, origin.y}, kInk);
    sheet.line({origin.x, origin.y + 30}, {origin.x, 20}, kInk);
    sheet.text({W - 1 - 30, origin.y + 18}, "X", kInk);
    sheet.text({origin.x - 18, 30}, "Y", kInk);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Px v = at(outline[i]);
        sheet.dot(v, 4, kMarks);
        sheet.text({v.x + 6, v.y - 20}, std::to_string(i + 1), kMarks, Anchor::TopLeft, kWindowTextPixels, true);
    }
    // The sense of numbering: a counter-clockwise arrow in the middle.
    const double r = 0.4 * scale;
    const Px centre{at({2.2, 0.2}).x + r, at({2.2, 1.0}).y + r};
    sheet.arc(centre, r, -60, 300, kLawLine, 2);
    // Arrow head where the arc ends (240 degrees), along its counter-clockwise tangent.
    const double end = 240.0 * kDegree;
    const Px tip{centre.x + r * std::cos(end), centre.y - r * std::sin(end)};
    const double heading = std::atan2(-std::cos(end), -std::sin(end));   // screen y grows downwards
    for (double side : {-0.5, 0.5}) {
        const double back = heading + kPi + side;
        sheet.line(tip, {tip.x + 10 * std::cos(back), tip.y + 10 * std::sin(back)}, kLawLine, 2);
    }
    return sheet.take();
}

Drawing concreteLawsPicture()
{
    constexpr double W = 900, H = 330;
    Sheet sheet(W, H);
    const std::vector<std::vector<Px>> shapes{
        {{-0.08, -0.1}, {0.7, 0.85}},
        {{-0.15, -0.2}, {0.45, 0.7}, {1.0, 0.7}},
        {{0, 0}, {0.4, 0.6}, {1.0, 0.85}},
        {{0.03, 0}, {0.3, 0.5}, {0.65, 0.5}, {1.0, 0.85}},
        {{0.03, 0}, {0.3, 0.45}, {0.65, 0.7}, {1.0, 0.9}},
        parabolaThen({1.0, 1.0}),
        parabolaThen({1.0, 0.7}),
        {},
    };
    // Zero stress up to a strain of 0.001, then the curve after Mander.
    std::vector<Px> confined{{0, 0}, {0.033, 0}};
    for (int i = 1; i <= 30; ++i) {
        const double x = 0.1 * i;
        confined.push_back({0.33 * x, 0.9 * manderFraction(x, kShapeRatio)});
    }
    const char* const titles[] = {
        "1  lineare",           "2  elastico - costante",
        "3  bilineare",         "4  elastico - costante - lineare",
        "5  trilineare",        "6  parabola - rettangolo",
        "7  parabola - lineare", "8  cls confinato (Mander)",
    };
    constexpr int kColumns = 4;
    const double w = W / kColumns;
    const double h = H / 2.0;
    for (int k = 0; k < 8; ++k)
        lawSketch(sheet, (k % kColumns) * w, (k / kColumns) * h, w, h, say(titles[k]), k == 7 ? confined : shapes[k]);
    return sheet.take();
}

Drawing steelLawsPicture()
{
    // Steel laws are odd in the strain: each shape runs through the origin
    // and repeats, turned over, in tension (fy = E1 * Eps 1).
    constexpr double W = 1000, H = 260;
    constexpr double kHalfHeight = 0.6;   // both halves fit the plot around the centre
    Sheet sheet(W, H);
    const auto odd = [](const std::vector<Px>& compression) {
        std::vector<Px> shape;
        for (auto it = compression.rbegin(); it != compression.rend(); ++it)
            shape.push_back({-it->x, -kHalfHeight * it->y});
        shape.push_back({0, 0});
        for (const Px& point : compression) shape.push_back({point.x, kHalfHeight * point.y});
        return shape;
    };
    const std::vector<std::vector<Px>> shapes{
        odd({{0.45, 0.8}}),
        odd({{0.2, 0.6}, {0.45, 0.6}}),
        odd({{0.2, 0.6}, {0.45, 0.8}}),
        odd({{0.15, 0.5}, {0.3, 0.5}, {0.45, 0.8}}),
        odd({{0.12, 0.45}, {0.28, 0.65}, {0.45, 0.85}}),
    };
    const char* const titles[] = {
        "1  lineare",
        "2  elasto-plastico",
        "3  bilineare con incrudimento",
        "4  elastico - costante - lineare",
        "5  trilineare",
    };
    constexpr int kLaws = 5;
    const double w = W / kLaws;
    for (int k = 0; k < kLaws; ++k) lawSketch(sheet, k * w, 0, w, H, say(titles[k]), shapes[k], {0.5, 0.5});
    return sheet.take();
}

Drawing confinedConcretePicture()
{
    constexpr double W = 420, H = 320;
    Sheet sheet(W, H);
    const double left = 50, top = 40, right = W - 30, bottom = H - 50;
    const Px origin{left, bottom};
    lawAxes(sheet, left - 20, top - 20, right, bottom + 20, origin);
    constexpr double kStrainSpan = 3.0;   // strain axis up to three times eps0
    const auto at = [&](double x, double s) {
        return Px{origin.x + x / kStrainSpan * (right - left), origin.y - s * 0.85 * (bottom - top)};
    };
    std::vector<Px> curve{at(0, 0)};
    for (int i = 1; i <= 120; ++i) {
        const double x = kStrainSpan * i / 120.0;
        curve.push_back(at(x, manderFraction(x, kShapeRatio)));
    }
    sheet.polyline(curve, kLawLine, 2);
    // Tangent modulus at the origin, the peak and the strain at the peak.
    const double tangentSlope = kShapeRatio / (kShapeRatio - 1.0);
    const Px tangent = at(0.75 / tangentSlope, 0.75);
    sheet.line(at(0, 0), tangent, kMarks, 1, Stroke::Dashed);
    sheet.line(at(0, 1), at(1, 1), kMarks, 1, Stroke::Dashed);
    sheet.line(at(1, 0), at(1, 1), kMarks, 1, Stroke::Dashed);
    sheet.text({tangent.x - 30, tangent.y - 6}, "Ec", kMarks);
    sheet.text({at(0, 1).x - 40, at(0, 1).y + 4}, "f'cc", kMarks);
    sheet.text({at(1, 0).x - 14, at(1, 0).y + 18}, "Eps0", kMarks);
    return sheet.take();
}

Drawing directionPicture(double endX, double endY)
{
    constexpr double W = 90, H = 108;
    Sheet sheet(W, H);
    sheet.rect(0, 0, W - 1, H - 1, std::nullopt, kPictogramGrey);
    // Inside the frame, the section 14 pixels in from it.
    const double innerLeft = 1, innerTop = 1, innerWidth = W - 2, innerHeight = H - 2;
    const double left = innerLeft + 14, top = innerTop + 14, right = innerLeft + innerWidth - 14,
                 bottom = innerTop + innerHeight - 14;
    const Px centre{(left + right) / 2, (top + bottom) / 2};

    // The fixed pictogram: outline, corner bars, centroid cross with its red
    // "G", and the dotted reference direction (0 degrees) up to the top edge.
    sheet.rect(left, top, right - left, bottom - top, std::nullopt, kBlack, 1.5);
    const double bar = 6;
    for (const Px& corner : {Px{left + 4, top + 4}, Px{right - 4 - bar, top + 4}, Px{left + 4, bottom - 4 - bar},
                             Px{right - 4 - bar, bottom - 4 - bar}})
        sheet.rect(corner.x, corner.y, bar, bar, kPictogramGrey, std::nullopt);
    sheet.line(centre, {centre.x, top}, kPictogramGrey, 1, Stroke::Dotted);
    sheet.line({centre.x - 5, centre.y}, {centre.x + 5, centre.y}, kBlack);
    sheet.line({centre.x, centre.y - 5}, {centre.x, centre.y + 5}, kBlack);
    sheet.text({centre.x + 4, centre.y + 14}, "G", kRed);

    // The direction of the external action.
    sheet.line({innerLeft + 0.5 * innerWidth, innerTop + 0.5 * innerHeight},
               {innerLeft + endX * innerWidth, innerTop + endY * innerHeight}, kRed, 3, Stroke::Solid, Ends::Round);
    return sheet.take();
}

Drawing titlePicture()
{
    Sheet sheet(560, 330, kSky);
    // Cross-section: a 30 x 50 beam with four corner bars, the neutral axis
    // inclined by the biaxial bending and the compressed zone above it.
    const double left = 48, top = 60, right = 198, bottom = 290;
    sheet.rect(left, top, right - left, bottom - top, kTitleConcrete, std::nullopt);
    sheet.polygon({{left, top}, {right, top}, {right, top + 60}, {left, top + 120}}, kCompressed, std::nullopt);
    sheet.rect(left, top, right - left, bottom - top, std::nullopt, kWhite, 2);
    sheet.line({left - 20, top + 130}, {right + 20, top + 50}, kWhite, 1.5, Stroke::Dashed);
    const double cover = 16;
    for (const Px& bar : {Px{left + cover, top + cover}, Px{right - cover, top + cover},
                          Px{right - cover, bottom - cover}, Px{left + cover, bottom - cover},
                          Px{(left + right) / 2, bottom - cover}})
        sheet.dot(bar, 7, kSteel);

    // The name and what the program does.
    sheet.text({230, 110}, "Velmora", kWhite, Anchor::MiddleLeft, 54, true);
    sheet.text({232, 150},
               say("Sezioni in cemento armato\npressoflessione deviata\nmomenti ultimi · dominio Mx-My · "
                   "momento-curvatura"),
               kWhite, Anchor::TopLeft, 17, false, 320);
    return sheet.take();
}

Drawing helpIconPicture()
{
    constexpr double kSize = 22;
    Sheet sheet(kSize, kSize, std::nullopt);
    sheet.dot({kSize / 2, kSize / 2}, kSize / 2 - 1, kIconFill, kMarks, 1.5);
    sheet.text({kSize / 2, kSize / 2}, "?", kMarks, Anchor::Centre, 14, true);
    return sheet.take();
}

int widthInPixels(const Drawing& drawing) { return int(std::lround(drawing.width / kTwipsPerPixel)); }
int heightInPixels(const Drawing& drawing) { return int(std::lround(drawing.height / kTwipsPerPixel)); }

}  // namespace velmora
