// The drawing of the interaction domain view: the domain points around the
// origin, the check point, fixed axes and red tick labels, in twips of the
// picture area at its nominal size. Beyond the points the drawing joins the
// domain into its closed boundary and marks where the check point's ray meets
// it (M_R). Plain C++: no toolkit types.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/results/domain_check.h"
#include "app/drawing/drawing.h"
#include "exchange/domain_file.h"

namespace velmora {

// Nominal outer size of the picture area, twips.
inline constexpr double kDomainPictureWidth = 6255.0;
inline constexpr double kDomainPictureHeight = 5655.0;

// Extremes and scale of one drawing: Mxmax and Mymax the largest |Mx| and |My|
// of the points drawn and of the check point, m the larger of the two, and
// one scale for both directions so that m reaches 410 twips short of the edge.
struct DomainScale {
    double mxMax = 0.0;
    double myMax = 0.0;
    double m = 0.0;
    double sx = 0.0;   // twips per moment unit, (W/2 - 410) / m
    double sy = 0.0;   // (H/2 - 410) / m
    // Tick labels show moments divided by thousandsFactor(m).
    double labelFactor = 1.0;
    bool usable() const { return m > 0.0; }
};


DomainScale domainScale(const std::vector<MomentPair>& points, MomentPair check,
                        double width = kDomainPictureWidth, double height = kDomainPictureHeight);

// Where a pair of moments is drawn: (W/2 + sx Mx, H/2 - sy My).
Point domainPosition(const DomainScale& scale, MomentPair moments,
                         double width = kDomainPictureWidth, double height = kDomainPictureHeight);

// The step between ticks: 1, 2 or 5 x 10^k, the smallest that puts at most
// five ticks on a half-axis of m. The same step on both axes, as the scale is.
double domainTickStep(double m);

// The red tick labels at +-step, +-2 step, ... up to m on each axis, each
// value divided by the label factor: Mx along the bottom edge, My along the
// left edge of the picture, in the margin that the domain never reaches, so
// no label sits on the curve. Order: +x, -x for each tick, then +y, -y.
std::vector<Text> domainTickLabels(const DomainScale& scale,
                                       double width = kDomainPictureWidth, double height = kDomainPictureHeight);

// The light grid through the ticks, across the whole picture.
std::vector<Line> domainGrid(const DomainScale& scale, double width = kDomainPictureWidth,
                                 double height = kDomainPictureHeight);

// The Mx-My pairs of one block of domain records.
std::vector<MomentPair> domainMoments(const std::vector<DomainRecord>& block);

// The block with the largest enclosed area among those whose boundary does
// not cross itself, or among all when every one does (laws 7 and 8 write one
// domain per value of the concrete eps2); 0 for a single block.
std::size_t largestDomainBlock(const std::vector<std::vector<DomainRecord>>& blocks);

// One drawing of the domain view.
struct DomainView {
    DomainScale scale;
    std::size_t shownBlock = 0;   // the block drawn strong and listed in the table
    RayCheck check;               // the check point judged against the shown block
    Drawing drawing;
};

// The view of `blocks` (at least one) with the check point `check`: the other
// blocks, when there are several, as faint grey outlines; the shown block as
// a thin blue outline under its blue point circles; the red check circle; M_R
// as a small green (inside) or red (outside) cross on the boundary; the fixed
// axes and the tick labels. Nothing when the scale is unusable (m = 0).
std::optional<DomainView> domainView(const std::vector<std::vector<DomainRecord>>& blocks, MomentPair check);

// The line under "VERIFICA" saying what the check found, in Italian:
// "interno, utilizzo 0.83", "ESTERNO, utilizzo 1.12", "sul contorno, utilizzo
// 1.00", and sentences for no moment, the origin outside and no domain.
std::string checkVerdict(const RayCheck& check);

}  // namespace velmora
