// Domain sweep of the ultimate states: the neutral axis turned by 6 degrees
// per point, four sectors from the corners of the grid box.
#include "solver/search/domain_sweep.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iterator>
#include <ostream>

#include "solver/search/direction_engine.h"

namespace rz::search_detail {

namespace {

// Domain sweep: four sectors of 15 points, 6 degrees apart.
constexpr int kSectors = 4;
constexpr int kPointsPerSector = 15;
constexpr double kSectorTurn = 90;
constexpr double kDomainStep = 6;

// Unit normal of the line towards its compressed side.
void compressedNormal(const NeutralAxis& line, double& nx, double& ny) {
    const double w = normalLength(line);
    nx = line.q * line.a / w;
    ny = line.q * line.b / w;
}

// Signed distance of the homogenised centroid from the line (positive on
// its compressed side).
double centroidDistance(const Section& s, const NeutralAxis& line) {
    return line.q * (line.a * s.props.xGh + line.b * s.props.yGh + line.c) / normalLength(line);
}

// Tilts of the axis, in radians, at which a domain point is tried again when
// no offset balances N at its own angle: on an axis parallel to the grid's
// rows or diagonals a whole row of cells enters a law's branch at once (law
// 8 jumps from zero to 0.6 f'cc), and N steps across the target.
constexpr double kDomainRetryTilts[] = {0.001, -0.001, 0.003, -0.003};

// Laws 7 and 8 solve each point on its axis by the direction engine's inner
// root (a bracketed root on the depth, warm-started from the point before):
// law 8's axial force steps across N on axes along the grid's rows, where
// the damped offset iteration spent its 220 iterations and the retries
// theirs, at every one of the 20 steps.
bool solvedOnAxis(const Section& s) { return s.in.concrete.lawType == 7 || s.in.concrete.lawType == 8; }

// Laws 7 and 8: the most axes in a row, 6 degrees apart, that may carry no N
// in a step that is written (each repeats a balanced neighbour).
constexpr int kLongestGap = 2;

PointResult pointOf(const DirectionResult& r) {
    PointResult p;
    p.Mx = r.Mx;
    p.My = r.My;
    p.Mtot = r.Mtot;
    p.h = r.h;
    p.chi1 = r.chi1;
    p.chi2 = r.chi2;
    return p;
}

}  // namespace

// Domain: four sectors of 15 points with the load point at the corners of the
// grid box. The compressed side of a sector's first point faces its corner;
// each further point keeps the side of the point before it as the axis turns
// by 6 degrees (the side of the corner alone flips where the corner crosses
// the turning axis, and the point then lands on the opposite side of the
// domain, repeating a point of another sector). Each point's offset
// iteration starts from the previous point's position relative to the
// homogenised centroid, which does not depend on where the coordinates have
// their origin. A point whose axis no offset balances is tried again with
// the axis tilted by 0.001 and 0.003 rad; one that still fails takes the
// nearest balanced point of its own sector, the one before it or else the
// one after it.
void domainSweep(Trial& tr, StepResult& out) {
    Section& s = tr.s;
    SearchState& st = tr.st;
    const ConcreteGrid& g = s.model.concrete;
    const double alphaD = std::atan2(g.ymax - s.props.yGc, s.props.xGc - g.xmin) / kDegree;
    const double cornerX[kSectors] = {g.xmin, g.xmin, g.xmax, g.xmax};
    const double cornerY[kSectors] = {g.ymax, g.ymin, g.ymin, g.ymax};
    bool carried = false;
    double carriedDistance = 0;
    const bool onAxis = solvedOnAxis(s);
    bool balancedPoint[kDomainPoints] = {};
    DirectionStart warm;
    for (int j = 1; j <= kSectors; ++j) {
        if (st.console) *st.console << std::setw(4) << (kSectors - j) << std::endl;
        st.alpha = j % 2 == 1 ? alphaD : alphaD + kSectorTurn;
        double nxBefore = 0, nyBefore = 0;
        for (int t = 1; t <= kPointsPerSector; ++t) {
            const int point = (j - 1) * kPointsPerSector + (t - 1);
            double residual = 0;
            PointResult r;
            double nx = 0, ny = 0;
            bool balanced = false;
            // The trial line at angle alpha, its compressed side kept from
            // the point before.
            const auto placeLine = [&](double alpha) {
                trialLine(tr, std::tan(alpha * kDegree), cornerX[j - 1], cornerY[j - 1]);
                compressedNormal(st.line, nx, ny);
                if (t > 1 && nx * nxBefore + ny * nyBefore < 0) {
                    st.line.q = -st.line.q;
                    nx = -nx;
                    ny = -ny;
                }
            };
            const auto record = [&] {
                st.domain[point] = r;
                out.point = r;
                out.residual = residual;
            };
            if (onAxis) {
                placeLine(st.alpha);
                // The same point of the step before, else the point before.
                SearchState::AxisStart& start = st.domainStart[point];
                if (start.valid) warm = {true, 0, start.depth, start.slope};
                const DirectionResult d = ultimateStateOnAxis(s, s.in.N, std::atan2(ny, nx), &warm);
                if (d.converged) start = {true, d.depth, d.next.slope};
                st.evaluations += d.evaluations;
                r = pointOf(d);
                residual = d.N - s.in.N;
                // The step's records read the fibre state of its last point.
                st.line = st.trialLine = d.line;
                st.trialRun = true;
                balanced = d.converged;
                record();
            }
            for (int attempt = 0; !onAxis && attempt <= int(std::size(kDomainRetryTilts)) && !balanced; ++attempt) {
                const double alpha = st.alpha + (attempt == 0 ? 0.0 : kDomainRetryTilts[attempt - 1] / kDegree);
                placeLine(alpha);
                if (carried) st.carriedOffset = st.line.c + st.line.q * carriedDistance * normalLength(st.line);
                r = solveTrialLine(tr, alpha, residual);
                balanced = std::abs(residual) < s.tolN;
                if (attempt == 0 || balanced) record();
            }
            if (balanced && !onAxis) {
                carried = true;
                carriedDistance = centroidDistance(s, st.trialLine);
            }
            balancedPoint[point] = balanced;
            nxBefore = nx;
            nyBefore = ny;
            out.sequence = j;
            out.trial = t;
            st.alpha -= kDomainStep;
        }
    }
    // Points no offset balances take a balanced neighbour of their sector.
    for (int j = 1; j <= kSectors; ++j) {
        const int first = (j - 1) * kPointsPerSector;
        for (int t = 0; t < kPointsPerSector; ++t) {
            if (balancedPoint[first + t]) continue;
            int from = -1;
            for (int k = t - 1; k >= 0 && from < 0; --k)
                if (balancedPoint[first + k]) from = k;
            for (int k = t + 1; k < kPointsPerSector && from < 0; ++k)
                if (balancedPoint[first + k]) from = k;
            if (from >= 0) st.domain[first + t] = st.domain[first + from];
        }
    }
    // A step at which N is out of reach on every axis of a sector has no
    // domain at this N: its points are written as zero moments rather than
    // as states that do not carry N. For laws 7 and 8, whose other steps
    // give the domain, so is a step whose sweep meets more than
    // kLongestGap axes in a row that carry no N: the polygon would run
    // straight across directions in which that step has no state (near the
    // largest axial force, four corner states drew a square).
    bool complete = true;
    for (int j = 0; j < kSectors; ++j)
        complete = complete && std::any_of(balancedPoint + j * kPointsPerSector,
                                           balancedPoint + (j + 1) * kPointsPerSector, [](bool b) { return b; });
    if (onAxis) {
        int gap = 0;
        for (int k = 0; k < 2 * kDomainPoints && complete; ++k) {
            gap = balancedPoint[k % kDomainPoints] ? 0 : gap + 1;
            complete = gap <= kLongestGap;
        }
    }
    if (!complete)
        for (PointResult& p : st.domain) p = PointResult{};
    out.directionMet = true;
}

}  // namespace rz::search_detail
