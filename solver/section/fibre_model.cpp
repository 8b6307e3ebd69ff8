// Fibre discretisation of the section and its geometric properties.
#include "solver/section/fibre_model.h"

#include <cmath>
#include <utility>

namespace rz {
namespace {

constexpr double kRadiansPerDegree = 0.017453292519;
// A cell is inside when its winding angle reaches a full turn within this.
constexpr double kWindingTolerance = double(0.0001f);
// A cell centre nearer to an edge than this fraction of the edge's length is
// classified by the winding angle itself (see windingByCrossings).
constexpr double kNearEdgeFraction = double(0.000001f);

// Twice the signed area of the closed polygon x[0..n]: positive counter-clockwise.
double twiceSignedArea(const double* x, const double* y, int n) {
    double sum = 0;
    for (int k = 0; k < n; ++k) sum += x[k] * y[k + 1] - x[k + 1] * y[k];
    return sum;
}

// nd point fibres at the midpoints of nd equal pieces of every strip.
void buildFrpFibres(const InputData& in, FrpFibres& frp) {
    const int nd = in.nd;
    frp.present = in.frpFlag != 0 && in.nStrips > 0;
    frp.nStrips = frp.present ? in.nStrips : 0;
    frp.perStrip = nd;
    frp.count = frp.nStrips * nd;
    frp.Af = 0;
    for (int s = 0; s < frp.nStrips; ++s) {
        const double runX = in.stripX2[s] - in.stripX1[s];
        const double runY = in.stripY2[s] - in.stripY1[s];
        const double dxs = runX / nd, dys = runY / nd;
        const double length = std::sqrt(runX * runX + runY * runY);
        const double fibreArea = length * in.stripT[s] / nd;
        frp.stripFibreArea[s] = fibreArea;
        frp.Af += fibreArea;
        double x = in.stripX1[s] + dxs / 2, y = in.stripY1[s] + dys / 2;
        for (int j = 0; j < nd; ++j) {
            const int f = s * nd + j;
            frp.x[f] = x;
            frp.y[f] = y;
            frp.area[f] = fibreArea;
            frp.d[f] = frp.strain[f] = frp.stress[f] = 0;
            x += dxs;
            y += dys;
        }
    }
    frp.Af *= nd;
}

void buildBarFibres(const InputData& in, Fibre<kMaxBars>& bars) {
    bars.count = in.nBars;
    for (int k = 0; k < in.nBars; ++k) {
        bars.x[k] = in.barX[k];
        bars.y[k] = in.barY[k];
        bars.area[k] = in.barArea[k];
        bars.d[k] = bars.strain[k] = bars.stress[k] = 0;
    }
}

// The nd x nd grid over the outline's bounding box (vertices 1 to n).
void buildGrid(const InputData& in, ConcreteGrid& grid) {
    const int n = in.nVertices, nd = in.nd;
    grid.xmin = grid.xmax = in.vx[0];
    grid.ymin = grid.ymax = in.vy[0];
    for (int k = 1; k < n; ++k) {
        grid.xmin = std::fmin(grid.xmin, in.vx[k]);
        grid.xmax = std::fmax(grid.xmax, in.vx[k]);
        grid.ymin = std::fmin(grid.ymin, in.vy[k]);
        grid.ymax = std::fmax(grid.ymax, in.vy[k]);
    }
    grid.nd = nd;
    grid.count = nd * nd;
    grid.dx = (grid.xmax - grid.xmin) / nd;
    grid.dy = (grid.ymax - grid.ymin) / nd;
    grid.dA = grid.dx * grid.dy;
    for (int i = 0; i < nd; ++i) {
        for (int j = 0; j < nd; ++j) {
            const int c = i * nd + j;
            grid.x[c] = grid.xmin + (i + 0.5) * grid.dx;
            grid.y[c] = grid.ymax - (j + 0.5) * grid.dy;
            grid.area[c] = grid.dA;   // all cells share dA; the sums use dA itself
            grid.d[c] = grid.strain[c] = grid.stress[c] = 0;
        }
    }
}

// True when P lies exactly on one of the outline's edges.
bool onOutline(const InputData& in, double xp, double yp) {
    for (int k = 0; k < in.nVertices; ++k) {
        const double x0 = in.vx[k], y0 = in.vy[k], x1 = in.vx[k + 1], y1 = in.vy[k + 1];
        const bool onLine = (x1 - x0) * (yp - y0) - (y1 - y0) * (xp - x0) == 0;
        const bool withinEdge = xp >= std::fmin(x0, x1) && xp <= std::fmax(x0, x1) &&
                                yp >= std::fmin(y0, y1) && yp <= std::fmax(y0, y1);
        if (onLine && withinEdge) return true;
    }
    return false;
}

// Whether the cell centre P lies inside the outline, by the winding angle:
// the turns of the direction from P to each vertex, edge by edge, in degrees.
//
// An edge with an end level with P in x or in y (a difference exactly zero)
// is left out of the sum, so a point on the outline winds about half a turn
// and counts as outside. Leaving such edges out would also drop a whole row or
// column of cells that are level with a vertex yet lie strictly inside (the
// centre of a diamond, the foot of an L under its re-entrant corner); for a
// point that is level with a vertex but not on the outline every edge counts,
// which gives its true winding angle.
bool insideOutline(const InputData& in, double xp, double yp) {
    const int n = in.nVertices;
    double angle[kMaxVertexRows];
    bool level[kMaxVertexRows];
    for (int k = 0; k <= n; ++k) {
        const double ddx = in.vx[k] - xp, ddy = in.vy[k] - yp;
        level[k] = ddx == 0 || ddy == 0;
        angle[k] = std::atan2(ddy, ddx) / kRadiansPerDegree;
    }
    double counted = 0, all = 0;
    bool levelSeen = false;
    for (int k = 0; k < n; ++k) {
        double d = angle[k] - angle[k + 1];
        if (d < -180) d += 360;
        if (d >= 180) d -= 360;
        all += d;
        if (level[k] || level[k + 1]) levelSeen = true;
        else counted += d;
    }
    const double sum = (levelSeen && !onOutline(in, xp, yp)) ? all : counted;
    return std::fabs(sum) - 360 >= -kWindingTolerance;
}

// The winding number of the outline about P, counted by the edges crossing
// the ray from P towards +x (upwards +1, downwards -1): the winding angle
// divided by a full turn, without a single arctangent. The two agree wherever
// no edge's angle seen from P lies within rounding of half a turn, which
// needs P on or very near an edge; such a P, and one level with a vertex
// (where the winding angle leaves edges out), is left undecided (false) for
// insideOutline to classify. A cell decided here is inside exactly when the
// winding angle reaches a full turn: the angle sums to the winding number
// times 360 degrees.
//
// Only the edges listed in `edges` are visited, and P must not be level with
// any vertex (the caller knows that per grid row and column): the others
// neither cross the ray (it lies outside their span in y) nor pass near P.
bool windingByCrossings(const InputData& in, double xp, double yp, const int* edges, int count,
                        int& winding) {
    winding = 0;
    for (int e = 0; e < count; ++e) {
        const int k = edges[e];
        const double x0 = in.vx[k], y0 = in.vy[k], x1 = in.vx[k + 1], y1 = in.vy[k + 1];
        const double ex = x1 - x0, ey = y1 - y0;
        const double length2 = ex * ex + ey * ey;
        if (length2 == 0) continue;   // a repeated vertex turns nothing
        const double left = ex * (yp - y0) - ey * (xp - x0);   // > 0: P left of the edge
        const double along = ex * (xp - x0) + ey * (yp - y0);
        if (along >= 0 && along <= length2 && std::fabs(left) <= kNearEdgeFraction * length2) return false;
        if (y0 < yp && y1 > yp && left > 0) ++winding;
        if (y0 > yp && y1 < yp && left < 0) --winding;
    }
    return true;
}

// Whether `v` equals one of the n + 1 values of `vertex` (the closing row too).
bool levelWithAVertex(const double* vertex, int n, double v) {
    for (int k = 0; k <= n; ++k)
        if (vertex[k] == v) return true;
    return false;
}

// The edges a cell centre at height y may cross or lie near: those whose
// span in y, widened by the near-edge band and a margin for rounding,
// holds y. An edge of length L passes within kNearEdgeFraction * L of a
// point only if that point lies within that distance of the edge's span.
int edgesAtHeight(const InputData& in, double y, int* edges) {
    int count = 0;
    for (int k = 0; k < in.nVertices; ++k) {
        const double y0 = in.vy[k], y1 = in.vy[k + 1];
        const double length = std::hypot(in.vx[k + 1] - in.vx[k], y1 - y0);
        const double band = 2 * kNearEdgeFraction * length + 1e-9 * (std::fabs(y0) + std::fabs(y1) + length);
        if (y >= std::fmin(y0, y1) - band && y <= std::fmax(y0, y1) + band) edges[count++] = k;
    }
    return count;
}

void markInsideCells(const InputData& in, ConcreteGrid& grid) {
    grid.insideCount = 0;
    const int nd = grid.nd, n = in.nVertices;
    // Rows and columns level with a vertex, and per row the edges that count.
    bool columnLevel[kMaxNd], rowLevel[kMaxNd];
    int rowEdges[kMaxNd][kMaxVertices];
    int rowEdgeCount[kMaxNd];
    for (int k = 0; k < nd; ++k) {
        columnLevel[k] = levelWithAVertex(in.vx, n, grid.x[k * nd]);
        rowLevel[k] = levelWithAVertex(in.vy, n, grid.y[k]);
        rowEdgeCount[k] = edgesAtHeight(in, grid.y[k], rowEdges[k]);
    }
    for (int c = 0; c < grid.count; ++c) {
        // A centre exactly on an edge is outside: its winding angle falls
        // half a turn short, but the edge it lies on turns by exactly half a
        // turn, and rounding in the two arctangents may flip that half turn's
        // sign and count a whole one (the cells on a diamond's sides).
        const int i = c / nd, j = c % nd;
        int winding = 0;
        const double x = grid.x[c], y = grid.y[c];
        const bool decided = !columnLevel[i] && !rowLevel[j] &&
                             windingByCrossings(in, x, y, rowEdges[j], rowEdgeCount[j], winding);
        const bool inside = decided ? winding != 0 : !onOutline(in, x, y) && insideOutline(in, x, y);
        grid.inside[c] = inside ? 1.0 : 0.0;
        grid.insideCount += inside ? 1 : 0;
    }
}

}  // namespace

void orientCounterClockwise(InputData& in) {
    const int n = in.nVertices;
    if (n < 3 || twiceSignedArea(in.vx, in.vy, n) >= 0) return;
    // Keep vertex 1 first and reverse the order of the others.
    for (int lo = 1, hi = n - 1; lo < hi; ++lo, --hi) {
        std::swap(in.vx[lo], in.vx[hi]);
        std::swap(in.vy[lo], in.vy[hi]);
    }
    in.vx[n] = in.vx[0];
    in.vy[n] = in.vy[0];
}

void buildFibreModel(const InputData& in, FibreModel& model) {
    buildFrpFibres(in, model.frp);
    buildBarFibres(in, model.bars);
    buildGrid(in, model.concrete);
    markInsideCells(in, model.concrete);
}

BarSums barSums(const InputData& in) {
    BarSums s;
    for (int k = 0; k < in.nBars; ++k) {
        const double A = in.barArea[k], x = in.barX[k], y = in.barY[k];
        s.As += A;
        s.nA += A;
        s.nAx += A * x;
        s.nAy += A * y;
        s.nAxx += A * x * x;
        s.nAxy += A * x * y;
        s.nAyy += A * y * y;
    }
    s.nA *= kHomogenisation;
    s.nAx *= kHomogenisation;
    s.nAy *= kHomogenisation;
    s.nAxx *= kHomogenisation;
    s.nAxy *= kHomogenisation;
    s.nAyy *= kHomogenisation;
    return s;
}

PolygonProps polygonProperties(const double* x, const double* y, int n, const BarSums& bars) {
    PolygonProps p;
    for (int k = 0; k < n; ++k) {
        const double xk = x[k], yk = y[k], xn = x[k + 1], yn = y[k + 1];
        const double g = xk * yn - xn * yk;
        p.A += g / 2;
        p.Sx += (xk + xn) * g / 6;
        p.Sy += (yk + yn) * g / 6;
        p.Ixx += (xk * xn + xk * xk + xn * xn) * g / 12;
        p.Ixy += ((yn * xk + xn * yk) / 2 + yn * xn + xk * yk) * g / 12;
        p.Iyy += (yk * yn + yn * yn + yk * yk) * g / 12;
    }
    p.A += bars.nA;
    p.Sx += bars.nAx;
    p.Sy += bars.nAy;
    p.Ixx += bars.nAxx;
    p.Ixy += bars.nAxy;
    p.Iyy += bars.nAyy;
    // A polygon without area (an empty compressed zone without bars) has no
    // centroid; it stays at the origin rather than becoming not-a-number.
    if (p.A != 0) {
        p.xG = p.Sx / p.A;
        p.yG = p.Sy / p.A;
    }
    return p;
}

SectionProperties sectionProperties(const InputData& in, const FibreModel& model) {
    const PolygonProps outline = polygonProperties(in.vx, in.vy, in.nVertices, BarSums{});
    const BarSums bars = barSums(in);
    const PolygonProps homogenised = polygonProperties(in.vx, in.vy, in.nVertices, bars);
    return SectionProperties{
        .Ac = outline.A, .xGc = outline.xG, .yGc = outline.yG,
        .Ah = homogenised.A, .Shx = homogenised.Sx, .Shy = homogenised.Sy,
        .Ixx = homogenised.Ixx, .Ixy = homogenised.Ixy, .Iyy = homogenised.Iyy,
        .xGh = homogenised.xG, .yGh = homogenised.yG,
        .As = bars.As, .Af = model.frp.Af};
}

}  // namespace rz
