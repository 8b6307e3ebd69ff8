/*
 * Draws the interaction domain: the Mx-My boundary points, read in blocks and centred in the
 * picture, together with a grid, tick labels, the check point and its capacity point. domainScale
 * sets one maximum m from every point and the check point. domainPosition, domainGrid and
 * domainTickLabels all place shapes with that scale, so they must be given the same one.
 * domainView picks the block to show with largestDomainBlock and checks the load against that
 * block with rayUtilisation. It then stacks the grid, the other blocks, the shown block, the check
 * marks, the axes and the labels, in that order. checkVerdict turns the resulting check into the
 * sentence that explains it.
 */
#include "app/pictures/domain_plot.h"

#include <algorithm>
#include <cmath>
#include <charconv>

#include "app/lang/messages.h"
#include "app/model/number_rules.h"

namespace velmora {

namespace {

// For a picture of width w, the largest |moment| lands at w/2 - 410 twips from the centre.
constexpr double kEdgeMargin = 410.0;      // twips between the largest extreme and the edge
constexpr double kPointRadius = 30.0;
// The check point's circle is larger than a boundary point's, so it stands out among them.
constexpr double kCheckRadius = 100.0;
constexpr double kBoundaryMarkHalf = 70.0;  // half the size of the M_R cross
constexpr int kPictureLineWidth = 2;
// Upper limit of the decimals checkVerdict tries before it stops widening.
constexpr int kMostVerdictDecimals = 6;
// Tick labels in the margin of kEdgeMargin twips round the picture: the Mx
// labels this far above the bottom edge, the My labels this far from the left.
constexpr double kTickLabelAboveBottom = 300.0;
constexpr double kTickLabelFromLeft = 40.0;
// Assumed width of one character, used to centre an Mx label under its grid line.
constexpr double kTickCharacterWidth = 90.0;   // a digit of the small text, twips
constexpr double kTickTextHalfHeight = 90.0;
// The step is chosen from m / 5, and tickValues keeps at most ten ticks per side.
constexpr int kMostTicks = 5;
constexpr Colour kGridColour{230, 230, 230};
// Axes at fixed places of the nominal picture.
constexpr Line kAxisX{{0.0, 2835.0}, {6120.0, 2835.0}, kBlack, kPictureLineWidth};
constexpr Line kAxisY{{3128.0, 0.0}, {3128.0, 5655.0}, kBlack, kPictureLineWidth};

// A tick value as text: k steps of a round step, without the sum's rounding
// noise (0.6, not 0.6000000000000001).
std::string tickText(double value)
{
    // Rounds to about ten significant digits. For 0.6000000000000001, log10 floors to -1, the
    // magnitude becomes 1e-10 and the value rounds back to 0.6. Adding 0.0 turns a -0 into 0.
    const double magnitude = std::abs(value) > 0.0 ? std::pow(10.0, std::floor(std::log10(std::abs(value))) - 9) : 1.0;
    return formatNumber(std::round(value / magnitude) * magnitude + 0.0);
}

// The tick values k step, k = 1, 2, ..., up to m.
std::vector<double> tickValues(double m)
{
    std::vector<double> values;
    const double step = domainTickStep(m);
    if (!(step > 0.0)) return values;
    // The 1e-9 tolerance keeps the last tick when k times step overshoots m only through rounding.
    // Example: m = 700 gives step 200 and ticks 200, 400, 600.
    for (int k = 1; k * step <= m * (1.0 + 1e-9) && k <= 2 * kMostTicks; ++k) values.push_back(k * step);
    return values;
}

double twiceArea(const std::vector<DomainRecord>& block)
{
    double sum = 0.0;
    // Shoelace sum over the closed polygon, with j trailing i and starting at the last point. Its
    // absolute value is twice the area. For an empty block the loop does not run and the result is
    // 0.
    for (std::size_t i = 0, j = block.size() - 1; i < block.size(); j = i++)
        sum += block[j].mx * block[i].my - block[i].mx * block[j].my;
    return sum;
}

// The closed outline through the points of one block.
void addOutline(Drawing& drawing, const DomainScale& scale, const std::vector<MomentPair>& points,
                Colour colour)
{
    // Starting j at the last point adds the closing segment, so n points give n lines.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        drawing.shapes.push_back(Line{domainPosition(scale, points[j]), domainPosition(scale, points[i]), colour, 1});
}

}  // namespace

DomainScale domainScale(const std::vector<MomentPair>& points, MomentPair check, double width, double height)
{
    DomainScale scale;
    for (const MomentPair& p : points) {
        scale.mxMax = std::max(scale.mxMax, std::abs(p.mx));
        scale.myMax = std::max(scale.myMax, std::abs(p.my));
    }
    scale.mxMax = std::max(scale.mxMax, std::abs(check.mx));
    scale.myMax = std::max(scale.myMax, std::abs(check.my));
    // The same m serves both axes, so the check point and every block fit inside the picture.
    scale.m = std::max(scale.mxMax, scale.myMax);
    if (scale.usable()) {
        // Example: m = 250 and a width of 6000 give sx = (3000 - 410) / 250 = 10.36 twips per
        // unit. sx and sy stay 0 unless usable() holds.
        scale.sx = (width / 2.0 - kEdgeMargin) / scale.m;
        scale.sy = (height / 2.0 - kEdgeMargin) / scale.m;
    }
    scale.labelFactor = thousandsFactor(scale.m);
    return scale;
}

Point domainPosition(const DomainScale& scale, MomentPair moments, double width, double height)
{
    // My grows upward while picture y grows downward, hence the negated sy; zero moments sit at
    // the picture's centre.
    return Fit{{width / 2.0, height / 2.0}, scale.sx, -scale.sy}(moments.mx, moments.my);
}

double domainTickStep(double m)
{
    // A zero, negative, NaN or infinite m gives 0, which makes tickValues return no ticks.
    if (!(m > 0.0) || !std::isfinite(m)) return 0.0;
    const double raw = m / kMostTicks;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    // Picks the smallest of 1, 2, 5 or 10 times a power of ten that covers m / 5. Example: m =
    // 1000 gives raw 200, so 2 times 100 is chosen.
    for (double multiple : {1.0, 2.0, 5.0, 10.0})
        if (multiple * power >= raw * (1.0 - 1e-12)) return multiple * power;
    return 10.0 * power;
}

std::vector<Text> domainTickLabels(const DomainScale& scale, double width, double height)
{
    std::vector<Text> labels;
    if (!scale.usable()) return labels;
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    const auto centred = [](const std::string& text) { return kTickCharacterWidth * text.size() / 2.0; };
    const std::vector<double> ticks = tickValues(scale.m);
    for (double v : ticks) {
        for (double signedValue : {v, -v}) {
            // Tick positions use the raw moment, while the text is divided by labelFactor, the
            // same factor domainScale took from thousandsFactor(m).
            const std::string text = tickText(signedValue / scale.labelFactor);
            // The Mx labels form a row above the bottom edge, each centred on its grid line.
            labels.push_back({{cx + scale.sx * signedValue - centred(text), height - kTickLabelAboveBottom}, text, kRed,
                              Anchor::TopLeft, kSmallTextPixels});
        }
    }
    for (double v : ticks) {
        for (double signedValue : {v, -v}) {
            const std::string text = tickText(signedValue / scale.labelFactor);
            // The My labels form a column at the left edge, raised by half a text height to centre
            // them on their line.
            labels.push_back({{kTickLabelFromLeft, cy - scale.sy * signedValue - kTickTextHalfHeight}, text, kRed,
                              Anchor::TopLeft, kSmallTextPixels});
        }
    }
    return labels;
}

std::vector<Line> domainGrid(const DomainScale& scale, double width, double height)
{
    std::vector<Line> grid;
    if (!scale.usable()) return grid;
    const double cx = width / 2.0;
    const double cy = height / 2.0;
    // Each tick gives a vertical and a horizontal line at both signs, so n ticks give 4n lines.
    for (double v : tickValues(scale.m)) {
        for (double signedValue : {v, -v}) {
            const double x = cx + scale.sx * signedValue;
            const double y = cy - scale.sy * signedValue;
            grid.push_back(Line{{x, 0.0}, {x, height}, kGridColour, 1});
            grid.push_back(Line{{0.0, y}, {width, y}, kGridColour, 1});
        }
    }
    return grid;
}

std::vector<MomentPair> domainMoments(const std::vector<DomainRecord>& block)
{
    std::vector<MomentPair> moments;
    moments.reserve(block.size());
    for (const DomainRecord& r : block) moments.push_back({r.mx, r.my});
    return moments;
}

std::size_t largestDomainBlock(const std::vector<std::vector<DomainRecord>>& blocks)
{
    // A block whose boundary crosses itself (law 8 near its largest axial
    // force, where the moment turns back as the axis turns) is taken only
    // when no block is a simple polygon enclosing an area.
    std::size_t largest = 0;
    // Starting at -1 lets the first non-empty block be taken even when its area is zero. An input
    // whose blocks are all empty returns 0.
    double largestArea = -1.0;
    bool largestSimple = false;
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        if (blocks[b].empty()) continue;
        const double area = std::abs(twiceArea(blocks[b]));
        const bool simple = area > 0.0 && !boundaryCrossesItself(domainMoments(blocks[b]));
        // A simple block displaces any non-simple one whatever its area. Between blocks of the
        // same kind the larger area wins, and a tie keeps the earlier block.
        if ((simple && !largestSimple) || (simple == largestSimple && area > largestArea)) {
            largestArea = area;
            largest = b;
            largestSimple = simple;
        }
    }
    return largest;
}

std::optional<DomainView> domainView(const std::vector<std::vector<DomainRecord>>& blocks, MomentPair check)
{
    if (blocks.empty()) return std::nullopt;
    DomainView view;
    std::vector<MomentPair> all;
    for (const auto& block : blocks)
        for (const DomainRecord& r : block) all.push_back({r.mx, r.my});
    view.scale = domainScale(all, check);
    // A scale that usable() rejects gives no view at all, not an empty picture.
    if (!view.scale.usable()) return std::nullopt;
    view.shownBlock = largestDomainBlock(blocks);
    const std::vector<MomentPair> shown = domainMoments(blocks[view.shownBlock]);
    // The check is made against the shown block only, not against the grey outlines.
    view.check = rayUtilisation(shown, check);

    Drawing& d = view.drawing;
    d.width = kDomainPictureWidth;
    d.height = kDomainPictureHeight;
    for (const Line& line : domainGrid(view.scale)) d.shapes.push_back(line);
    // With several blocks, the others are drawn in grey before the shown block is drawn in blue.
    if (blocks.size() > 1) {
        for (std::size_t b = 0; b < blocks.size(); ++b)
            if (b != view.shownBlock && !blocks[b].empty()) addOutline(d, view.scale, domainMoments(blocks[b]), kGrey);
    }
    if (!shown.empty()) addOutline(d, view.scale, shown, kBlue);
    for (const MomentPair& p : shown)
        d.shapes.push_back(Circle{domainPosition(view.scale, p), kPointRadius, kBlue, kPictureLineWidth, kBlack});

    const Point checkAt = domainPosition(view.scale, check);
    if (view.check.hasBoundary()) {
        // The ray from the origin to the farther of the check point and M_R.
        const Point origin = domainPosition(view.scale, {0.0, 0.0});
        const Point boundaryAt = domainPosition(view.scale, view.check.boundary);
        // The line goes to the check point when it lies beyond M_R (utilisation above 1), and to
        // M_R otherwise.
        const Point rayEnd = view.check.utilisation > 1.0 ? checkAt : boundaryAt;
        d.shapes.push_back(Line{origin, rayEnd, kGrey, 1});
    }
    d.shapes.push_back(Circle{checkAt, kCheckRadius, kRed, kPictureLineWidth, kBlack});
    if (view.check.hasBoundary()) {
        const Point at = domainPosition(view.scale, view.check.boundary);
        // The M_R cross is red for Outside and green for every other status that has a boundary.
        const Colour colour = view.check.status == RayCheckStatus::Outside ? kRed : kGreen;
        const double h = kBoundaryMarkHalf;
        d.shapes.push_back(Line{{at.x - h, at.y - h}, {at.x + h, at.y + h}, colour, kPictureLineWidth});
        d.shapes.push_back(Line{{at.x - h, at.y + h}, {at.x + h, at.y - h}, colour, kPictureLineWidth});
        d.shapes.push_back(Text{{at.x + h, at.y - 3 * h}, "M_R", colour, Anchor::TopLeft, kSmallTextPixels});
    }
    d.shapes.push_back(kAxisX);
    d.shapes.push_back(kAxisY);
    for (Text& label : domainTickLabels(view.scale)) d.shapes.push_back(std::move(label));
    return view;
}

std::string checkVerdict(const RayCheck& check)
{
    // Two decimals with a point whatever the machine's regional settings; more
    // where two would read 1.00 for a point not on the boundary, so that the
    // number never seems to contradict "interno" or "ESTERNO".
    char digits[32];
    std::string utilisation;
    for (int decimals = 2; decimals <= kMostVerdictDecimals; ++decimals) {
        const auto end = std::to_chars(digits, digits + sizeof digits, check.utilisation, std::chars_format::fixed,
                                       decimals).ptr;
        utilisation.assign(digits, end);
        // readsOne holds when the text is "1." followed only by zeros. Example: 0.996 reads "1.00"
        // at two decimals, so Inside continues to "0.996" at three. OnBoundary always keeps two
        // decimals.
        const bool readsOne = utilisation.rfind("1.", 0) == 0 && utilisation.find_first_not_of('0', 2) == std::string::npos;
        if (check.status == RayCheckStatus::OnBoundary || !readsOne) break;
    }
    switch (check.status) {
    case RayCheckStatus::Inside:
        return fillIn(say("interno, utilizzo %1"), {utilisation});
    case RayCheckStatus::OnBoundary:
        return fillIn(say("sul contorno, utilizzo %1"), {utilisation});
    case RayCheckStatus::Outside:
        return fillIn(say("ESTERNO, utilizzo %1"), {utilisation});
    case RayCheckStatus::AtOrigin:
        // This status and the ones after it ignore the computed digits; their texts are fixed.
        return say("nessun momento, utilizzo 0.00");
    case RayCheckStatus::OriginOutside:
        return say("ESTERNO: l'origine è fuori dal dominio, lo sforzo normale da solo supera la capacità "
                   "della sezione; nessuna coppia di momenti è verificata");
    case RayCheckStatus::NoDomain:
        return say("dominio degenere: verifica non possibile");
    case RayCheckStatus::CrossingBoundary:
        return say("il contorno del dominio si interseca a questo sforzo normale: verifica non possibile; "
                   "leggere la capacità con Momenti Ultmi lungo la direzione del carico");

    }
    // Reached only for a status outside the enumerators, and gives an empty text.
    return {};
}

}  // namespace velmora
