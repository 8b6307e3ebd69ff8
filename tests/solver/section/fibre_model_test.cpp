// The fibre model (grid, inside cells, bars, FRP fibres) and the section
// properties of the outline, alone and homogenised with the bars.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <utility>

#include "solver/section/fibre_model.h"

namespace rz {
namespace {

using Point = std::pair<double, double>;

// A problem holding only an outline (closing row added) and nd.
std::unique_ptr<InputData> section(std::initializer_list<Point> vertices, int nd) {
    // Vertices fill rows 0 to k-1; row k repeats the first vertex, so loops over edge k to k+1 (as
    // referenceInside does) close the outline without wrapping, while nVertices counts only the
    // distinct vertices.
    auto in = std::make_unique<InputData>();
    int k = 0;
    for (const Point& v : vertices) {
        in->vx[k] = v.first;
        in->vy[k] = v.second;
        ++k;
    }
    in->nVertices = k;
    in->vx[k] = in->vx[0];
    in->vy[k] = in->vy[0];
    in->nd = nd;
    return in;
}

void addBar(InputData& in, double x, double y, double area) {
    in.barX[in.nBars] = x;
    in.barY[in.nBars] = y;
    in.barArea[in.nBars] = area;
    ++in.nBars;
}

// Setting frpFlag here can be overridden afterwards, which is how the flag and the strip count are
// made to disagree below.
void addStrip(InputData& in, double t, double x1, double y1, double x2, double y2) {
    const int s = in.nStrips++;
    in.stripT[s] = t;
    in.stripX1[s] = x1;
    in.stripY1[s] = y1;
    in.stripX2[s] = x2;
    in.stripY2[s] = y2;
    in.frpFlag = 1;
}

std::unique_ptr<FibreModel> build(const InputData& in) {
    auto model = std::make_unique<FibreModel>();
    buildFibreModel(in, *model);
    return model;
}

// A 30 x 50 rectangle with nd 10 gives dx = 30/10 = 3, dy = 50/10 = 5, dA = 15, and all 100 cells
// inside.
TEST(FibreModel, RectangleIsCoveredByInsideCellsOfTheRightSize) {
    const auto in = section({{0, 0}, {30, 0}, {30, 50}, {0, 50}}, 10);
    const auto model = build(*in);
    const ConcreteGrid& g = model->concrete;
    EXPECT_EQ(g.count, 100);
    EXPECT_DOUBLE_EQ(g.dx, 3);
    EXPECT_DOUBLE_EQ(g.dy, 5);
    EXPECT_DOUBLE_EQ(g.dA, 15);
    EXPECT_EQ(g.insideCount, 100);
    // Cell (1, 1) is top left; cell (i, j) is entry (i-1)*nd + (j-1).
    EXPECT_DOUBLE_EQ(g.x[0], 1.5);
    EXPECT_DOUBLE_EQ(g.y[0], 47.5);
    EXPECT_DOUBLE_EQ(g.x[(3 - 1) * 10 + (4 - 1)], 7.5);
    EXPECT_DOUBLE_EQ(g.y[(3 - 1) * 10 + (4 - 1)], 32.5);

    const SectionProperties p = sectionProperties(*in, *model);
    EXPECT_DOUBLE_EQ(p.Ac, 1500);
    EXPECT_DOUBLE_EQ(p.xGc, 15);
    EXPECT_DOUBLE_EQ(p.yGc, 25);
    // Without bars the homogenised section is the outline.
    EXPECT_DOUBLE_EQ(p.Ah, p.Ac);
    EXPECT_DOUBLE_EQ(p.xGh, p.xGc);
    EXPECT_DOUBLE_EQ(p.yGh, p.yGc);
    // Second moments are taken about the origin, not the centroid, so the rectangle's corner at
    // (0, 0) gives the /3 forms.
    EXPECT_DOUBLE_EQ(p.Ixx, 30.0 * 30 * 30 * 50 / 3);   // integral of x^2
    EXPECT_DOUBLE_EQ(p.Iyy, 30.0 * 50 * 50 * 50 / 3);   // integral of y^2
    EXPECT_DOUBLE_EQ(p.Ixy, 30.0 * 30 / 2 * 50 * 50 / 2);
}

// With dx = dy = 3, centres sit at 1.5 + 3i, so x + y = 3 + 3(i + j): the 10 cells with i + j = 9
// lie exactly on the hypotenuse and are left out, and the 45 with i + j < 9 are in.
TEST(FibreModel, RightTriangleLeavesTheCellsOnAndBeyondTheHypotenuseOutside) {
    const auto in = section({{0, 0}, {30, 0}, {0, 30}}, 10);
    const auto model = build(*in);
    const ConcreteGrid& g = model->concrete;
    EXPECT_DOUBLE_EQ(g.dA, 9);
    EXPECT_EQ(g.insideCount, 45);
    int onHypotenuse = 0;
    for (int c = 0; c < g.count; ++c) {
        const double sum = g.x[c] + g.y[c];
        EXPECT_EQ(g.inside[c], sum < 30 ? 1.0 : 0.0) << "cell centre " << g.x[c] << ", " << g.y[c];
        onHypotenuse += sum == 30 ? 1 : 0;
    }
    EXPECT_EQ(onHypotenuse, 10);
    const SectionProperties p = sectionProperties(*in, *model);
    // Ac is the outline's exact area, 30*30/2 = 450, not the inside-cell total 45*9 = 405, and the
    // centroid is the triangle's (10, 10).
    EXPECT_DOUBLE_EQ(p.Ac, 450);
    EXPECT_DOUBLE_EQ(p.xGc, 10);
    EXPECT_DOUBLE_EQ(p.yGc, 10);
}

TEST(FibreModel, CellsLevelWithAVertexAreInsideUnlessOnTheOutline) {
    // Centres level with a vertex in x or y: strictly inside they are concrete,
    // on an edge they are not.
    struct Case {
        const char* what;
        std::unique_ptr<InputData> in;
        double x, y;
        double inside;
    };
    // The diamond with nd 5 has centres at 1, 3, 5, 7, 9, so (5, 5) is level with all four
    // vertices; the L with nd 2 has centres at x 20, 60 and y 15, 45, putting (20, 45) on the
    // stem's edge x = 20.
    Case cases[] = {
        {"centre of a diamond", section({{0, 5}, {5, 0}, {10, 5}, {5, 10}}, 5), 5, 5, 1},
        {"foot of an L under its re-entrant corner",
         section({{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 60}, {0, 60}}, 2), 20, 15, 1},
        {"on the inner edge of the L's stem",
         section({{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 60}, {0, 60}}, 2), 20, 45, 0},
        {"L beyond its foot", section({{0, 0}, {80, 0}, {80, 20}, {20, 20}, {20, 60}, {0, 60}}, 2),
         60, 45, 0},
    };
    for (const Case& c : cases) {
        const auto model = build(*c.in);
        const ConcreteGrid& g = model->concrete;
        int found = -1;
        // Centres are matched by exact equality, so each listed centre must come out of the grid
        // with exactly these values.
        for (int k = 0; k < g.count; ++k)
            if (g.x[k] == c.x && g.y[k] == c.y) found = k;
        ASSERT_GE(found, 0) << c.what << ": no cell centred at " << c.x << ", " << c.y;
        EXPECT_EQ(g.inside[found], c.inside) << c.what;
    }
}

// Bars count ten times their area: nA = 10*4 = 40, nAxy = 10*(50 + 250) = 3000, Ah = 1500 + 40 =
// 1540, and Iyy gains 10*(2*25 + 2*25) = 1000 = 40*25; xGh stays 15 because the bars are symmetric
// about x = 15.
TEST(FibreModel, BarsAreHomogenisedTenTimes) {
    auto in = section({{0, 0}, {30, 0}, {30, 50}, {0, 50}}, 10);
    addBar(*in, 5, 5, 2);
    addBar(*in, 25, 5, 2);
    const auto model = build(*in);
    EXPECT_EQ(model->bars.count, 2);
    EXPECT_EQ(model->bars.x[1], 25);
    EXPECT_EQ(model->bars.area[1], 2);

    const BarSums sums = barSums(*in);
    EXPECT_DOUBLE_EQ(sums.As, 4);
    EXPECT_DOUBLE_EQ(sums.nA, 40);
    EXPECT_DOUBLE_EQ(sums.nAxy, 10 * (2 * 5 * 5 + 2 * 25 * 5));

    const SectionProperties p = sectionProperties(*in, *model);
    EXPECT_DOUBLE_EQ(p.As, 4);
    EXPECT_DOUBLE_EQ(p.Ac, 1500);
    EXPECT_DOUBLE_EQ(p.yGc, 25);
    EXPECT_DOUBLE_EQ(p.Ah, 1540);
    EXPECT_DOUBLE_EQ(p.Shy, 1500 * 25 + 40 * 5);
    EXPECT_DOUBLE_EQ(p.xGh, 15);
    EXPECT_DOUBLE_EQ(p.yGh, (1500.0 * 25 + 40 * 5) / 1540);
    EXPECT_DOUBLE_EQ(p.Iyy, 30.0 * 50 * 50 * 50 / 3 + 40 * 25);
}

// The bottom strip (length 30, t 0.1) splits into pieces of 3 with midpoints 1.5 + 3(j-1) and area
// 0.3; the right strip (length 50, t 0.2) splits into pieces of 5 with midpoints 2.5 + 5(j-1) and
// area 1.0, giving Af = 3 + 10.
TEST(FibreModel, FrpStripIsCutIntoNdFibresAtTheMidpointsOfEqualPieces) {
    auto in = section({{0, 0}, {30, 0}, {30, 50}, {0, 50}}, 10);
    addStrip(*in, 0.1, 0, 0, 30, 0);
    addStrip(*in, 0.2, 30, 0, 30, 50);
    const auto model = build(*in);
    const FrpFibres& frp = model->frp;
    EXPECT_TRUE(frp.present);
    EXPECT_EQ(frp.count, 20);
    EXPECT_EQ(frp.perStrip, 10);
    for (int j = 1; j <= 10; ++j) {
        // Fibre j of strip s is entry (s-1)*perStrip + (j-1).
        const int first = (1 - 1) * 10 + (j - 1), second = (2 - 1) * 10 + (j - 1);
        EXPECT_NEAR(frp.x[first], 1.5 + 3 * (j - 1), 1e-12) << "fibre " << j;
        EXPECT_EQ(frp.y[first], 0) << "fibre " << j;
        EXPECT_NEAR(frp.area[first], 0.3, 1e-15) << "fibre " << j;
        EXPECT_EQ(frp.x[second], 30) << "fibre " << j;
        EXPECT_NEAR(frp.y[second], 2.5 + 5 * (j - 1), 1e-12) << "fibre " << j;
        EXPECT_NEAR(frp.area[second], 1.0, 1e-15) << "fibre " << j;
    }
    EXPECT_NEAR(frp.stripFibreArea[0], 0.3, 1e-15);
    EXPECT_NEAR(frp.Af, 3 + 10, 1e-12);
    EXPECT_NEAR(sectionProperties(*in, *model).Af, 13, 1e-12);
}

TEST(FibreModel, StripsCountOnlyWhenTheFlagAndTheCountBothSaySo) {
    struct Case {
        int flag;
        bool withStrip;
        bool present;
    };
    // The cases are flag and strip (10 fibres, one per nd), flag 0 with a strip, and flag 1 with
    // no strip; only the first yields fibres.
    const Case cases[] = {{1, true, true}, {0, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        auto in = section({{0, 0}, {30, 0}, {30, 50}, {0, 50}}, 10);
        if (c.withStrip) addStrip(*in, 0.1, 0, 0, 30, 0);
        in->frpFlag = c.flag;
        const auto model = build(*in);
        EXPECT_EQ(model->frp.present, c.present) << "flag " << c.flag;
        EXPECT_EQ(model->frp.count, c.present ? 10 : 0) << "flag " << c.flag;
        if (!c.present) {
            EXPECT_EQ(model->frp.Af, 0) << "flag " << c.flag;
        }
    }
}

TEST(FibreModel, ClockwiseOutlineIsTheSameSectionAsTheCounterClockwiseOne) {
    // A non-convex L with a bar, once counter-clockwise and once clockwise.
    auto ccw = section({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 60}, {0, 60}}, 20);
    auto cw = section({{0, 0}, {0, 60}, {10, 60}, {10, 10}, {40, 10}, {40, 0}}, 20);
    addBar(*ccw, 5, 5, 3);
    addBar(*cw, 5, 5, 3);
    // The reoriented clockwise outline keeps (0, 0) both as its first vertex and in its closing
    // row at index 6.
    orientCounterClockwise(*ccw);
    orientCounterClockwise(*cw);
    EXPECT_EQ(cw->vx[0], 0);
    EXPECT_EQ(cw->vy[0], 0);
    EXPECT_EQ(cw->vx[6], 0);
    EXPECT_EQ(cw->vy[6], 0);

    const auto a = build(*ccw), b = build(*cw);
    EXPECT_EQ(a->concrete.insideCount, b->concrete.insideCount);
    for (int c = 0; c < a->concrete.count; ++c)
        ASSERT_EQ(a->concrete.inside[c], b->concrete.inside[c]) << "cell " << c;

    const SectionProperties pa = sectionProperties(*ccw, *a), pb = sectionProperties(*cw, *b);
    // The L's area is the 40 x 10 foot plus the 10 x 50 stem, 900.
    EXPECT_DOUBLE_EQ(pb.Ac, 40 * 10 + 10 * 50);
    // Member pointers let one loop compare every listed property of the two orientations.
    const double SectionProperties::*fields[] = {
        &SectionProperties::Ac,  &SectionProperties::xGc, &SectionProperties::yGc,
        &SectionProperties::Ah,  &SectionProperties::Shx, &SectionProperties::Shy,
        &SectionProperties::Ixx, &SectionProperties::Ixy, &SectionProperties::Iyy,
        &SectionProperties::xGh, &SectionProperties::yGh};
    for (auto field : fields) EXPECT_DOUBLE_EQ(pa.*field, pb.*field);
}

TEST(FibreModel, NonConvexOutlineHoldsExactlyTheCellsCentredInIt) {
    // With nd 20 the 40 x 60 box gives dx = 2 and dy = 3, so centres have odd x and y = 1.5 + 3j;
    // none lands on the lines x = 10 or y = 10.
    const auto in = section({{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 60}, {0, 60}}, 20);
    const auto model = build(*in);
    const ConcreteGrid& g = model->concrete;
    int expected = 0;
    for (int c = 0; c < g.count; ++c) {
        const bool inL = g.y[c] < 10 || g.x[c] < 10;   // foot or stem
        EXPECT_EQ(g.inside[c], inL ? 1.0 : 0.0) << "cell centre " << g.x[c] << ", " << g.y[c];
        expected += inL ? 1 : 0;
    }
    // The foot has 3 rows (y 1.5, 4.5, 7.5) of 20 cells, and the stem above it has 5 columns (x 1
    // to 9) of 17 rows: 60 + 85 = 145.
    EXPECT_EQ(expected, 20 * 3 + 5 * 17);
    EXPECT_EQ(g.insideCount, expected);
}

// Reference classification of a cell centre, edge by edge with every edge
// counted: on an edge it is outside; elsewhere it is inside when the outline
// winds about it (its winding angle reaches a full turn).
bool referenceInside(const InputData& in, double x, double y) {
    double turn = 0;
    for (int k = 0; k < in.nVertices; ++k) {
        // Each edge k to k+1 depends on the closing row at index nVertices, expressed relative to
        // the point.
        const double x0 = in.vx[k] - x, y0 = in.vy[k] - y, x1 = in.vx[k + 1] - x, y1 = in.vy[k + 1] - y;
        const double cross = x0 * y1 - x1 * y0;
        // A zero cross product with both coordinate products non-positive puts the point on the
        // segment between the two vertices.
        const bool onEdge = cross == 0 && x0 * x1 <= 0 && y0 * y1 <= 0;
        if (onEdge) return false;
        // atan2 of cross and dot is the signed angle the edge subtends; summed over a closed
        // outline it is 2 pi times the winding number.
        turn += std::atan2(cross, x0 * x1 + y0 * y1);
    }
    // A threshold of pi accepts any non-zero winding in either direction, so a clockwise outline
    // and the star's twice-wound middle both count as inside.
    return std::abs(turn) > 3.14159265358979;   // a multiple of a full turn, not zero
}

// The inside flags of every cell against the reference, over outlines whose
// cells meet the outline's special places: centres level with vertices (the
// diamond, the L under its re-entrant corner), centres on an edge (the
// triangle's hypotenuse), the 98 sides of a circle as the desktop program
// writes it, a clockwise outline and a star whose middle the outline winds
// about twice.
TEST(FibreModel, InsideCellsAreThoseTheOutlineWindsAbout) {
    auto circle = std::make_unique<InputData>();
    constexpr int kCircleSides = 98;
    // k % 98 sends the last row back to the first vertex, closing the outline; coordinates are
    // rounded to thousandths.
    for (int k = 0; k <= kCircleSides; ++k) {
        const double angle = 2 * ((k % kCircleSides) + 1) * 0.032057068;
        circle->vx[k] = std::round(250 * std::cos(angle) * 1000) / 1000;
        circle->vy[k] = std::round(250 * std::sin(angle) * 1000) / 1000;
    }
    circle->nVertices = kCircleSides;
    circle->nd = 100;
    auto star = std::make_unique<InputData>();
    for (int k = 0; k <= 5; ++k) {
        // Points 144 degrees apart make each edge skip a point, so the outline crosses itself; k =
        // 5 wraps to the first point as the closing row.
        const double angle = (90 + 144 * (k % 5)) * 3.14159265358979 / 180;
        star->vx[k] = 100 * std::cos(angle);
        star->vy[k] = 100 * std::sin(angle);
    }
    star->nVertices = 5;
    star->nd = 60;
    struct Case {
        const char* what;
        std::unique_ptr<InputData> in;
    };
    Case cases[] = {
        {"diamond", section({{0, 20}, {20, 0}, {40, 20}, {20, 40}}, 10)},
        {"L-section", section({{0, 0}, {600, 0}, {600, 200}, {200, 200}, {200, 800}, {0, 800}}, 100)},
        {"right triangle", section({{0, 0}, {30, 0}, {0, 30}}, 10)},
        {"clockwise rectangle", section({{0, 0}, {0, 50}, {30, 50}, {30, 0}}, 37)},
        {"circle of 98 sides", std::move(circle)},
        {"five-pointed star", std::move(star)},
    };
    for (const Case& c : cases) {
        auto model = build(*c.in);
        const ConcreteGrid& g = model->concrete;
        int inside = 0;
        for (int cell = 0; cell < g.count; ++cell) {
            const bool expected = referenceInside(*c.in, g.x[cell], g.y[cell]);
            EXPECT_EQ(g.inside[cell], expected ? 1.0 : 0.0)
                << c.what << ": cell at (" << g.x[cell] << ", " << g.y[cell] << ")";
            inside += expected ? 1 : 0;
        }
        // The grid's own count must equal the number of cells the reference accepts.
        EXPECT_EQ(g.insideCount, inside) << c.what;
    }
}

}  // namespace
}  // namespace rz
