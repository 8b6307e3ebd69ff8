// The picture of the solver's accepted state (stato.out): the section as the
// section view draws it with the neutral axis dashed, the compressed concrete
// zone shaded, the bars filled by their stress and the FRP fibres coloured by
// their strain ratio; beside it the strain diagram across the section, normal
// to the neutral axis, with the limit strains marked. Plain C++: the shapes
// are computed here in twips (15 to a pixel) and a widget only paints them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/pictures/section_picture.h"
#include "exchange/state_file.h"

namespace velmora {

using StateBar = BasicStateBar<Point>;
using StateFibre = BasicStateFibre<Point>;

// The records of stato.out (strains and stresses positive in compression)
// in the picture's points.
struct UltimateState : BasicStateRecord<Point> {
    // Signed distance from the neutral axis, positive on the compressed side.
    double distance(Point p) const;
    double strainAt(Point p) const { return h * distance(p); }
    // Beyond the steel's yield strain (its elastic range ends at Eps 1).
    bool yielded(const StateBar& bar) const;
};

// The state from the text of stato.out; nothing when the text is not a whole
// state file (parseStateRecord).
std::optional<UltimateState> readUltimateState(std::string_view text);

// The outline clipped to the compressed side of the neutral axis: one
// polygon (for a non-convex outline cut twice, its pieces joined along the
// axis, which fills the same). Empty when nothing is compressed.
std::vector<Point> compressedZone(const std::vector<Point>& outline, const UltimateState& s);

// Distance of the most compressed outline vertex from the neutral axis: the
// depth of the compressed zone (0 when no vertex is compressed).
double neutralAxisDepth(const UltimateState& s);

// The stretch of the neutral axis across the outline's bounding box widened
// by `widen` of its size on every side; nothing when it misses that box.
struct Segment {
    Point from, to;
};
std::optional<Segment> neutralAxisSegment(const UltimateState& s, double widen);

// ---------------------------------------------------------------------------
// The picture

inline constexpr Colour kStateCompression{225, 80, 20};   // bars, diagram
inline constexpr Colour kStateTension{20, 90, 220};
inline constexpr Colour kStateZone{255, 205, 130};        // compressed concrete
inline constexpr Colour kStateZoneTension{190, 210, 245}; // stretched side of the diagram
inline constexpr Colour kStateFrpIdle{170, 170, 170};     // FRP carrying nothing
inline constexpr Colour kStatePlotPaper{255, 255, 255};
inline constexpr Colour kDiscEdge{70, 70, 70};            // a bar still elastic
// Bars are drawn at least this large, in pixels, whatever their area.
inline constexpr double kSmallestDiscPx = 3.0;

// The panels are drawings of the size of their part of the window (twips,
// 15 to a pixel): polygons under lines under bars (circles tagged with the
// bar's index) under texts, on their own paper.

// Force and length labels of the model's unit pair ("N   , mm" gives N, mm).
struct StateUnits {
    std::string force, length;
};
StateUnits stateUnits(std::string_view unitPair);

// Where the two panels and the summary lines go in a widget of the given
// size in pixels: boxes in twips and their top-left corners in pixels.
struct StateLayout {
    Size section, strains;
    Point sectionAt, strainsAt, summaryAt;   // pixels
    double summaryLineHeight = 0.0;              // pixels
};
StateLayout layoutStatePanels(double widthPx, double heightPx, int summaryLines, double lineHeightPx);

// The section panel: the polygon view of the outline, bars and centroid
// (bars of radius `barRadius` at the largest area), the compressed zone
// shaded under it, the neutral axis dashed, bars filled by stress (lighter
// while elastic, full and ringed once yielded), FRP fibres from grey (no
// tension) through green and yellow to red at rupture, the most compressed
// concrete point marked.
Drawing sectionPanel(const UltimateState& s, Size box, double barRadius);

// The strain diagram: the distance from the neutral axis upward, the strain
// (per mille) across; the plane of strains over the section's depth, the
// compressed and stretched parts shaded, the bars at their strains, the
// neutral axis dashed, and the concrete ultimate, steel yield and (when in
// reach of the picture) steel ultimate strains as marked verticals.
Drawing strainPanel(const UltimateState& s, Size box, const StateUnits& units);

// The lines under the panels: which state this is, the neutral axis depth
// and curvature, the extreme strains and yielded bars, the colours, N and the
// moments.
std::vector<std::string> stateSummary(const UltimateState& s, const StateUnits& units);

// The bar under a point of the picture (twips), or -1: the disc whose centre
// is nearest, within its radius or `slack` twips.
int barAt(const Drawing& picture, Point p, double slack);

// Hover text of a bar: its number, strain and stress.
std::string barDescription(const UltimateState& s, int bar, const StateUnits& units);

}  // namespace velmora
