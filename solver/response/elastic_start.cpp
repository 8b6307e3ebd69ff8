// Elastic cracked-section pass: concrete without tensile strength, bars
// homogenised with n = 10, a plane stress field balancing the load. Inside
// this pass compression is negative (it works with -N).
#include "solver/response/elastic_start.h"

#include <cmath>

#include "solver/section/fibre_model.h"

namespace rz {

namespace {

constexpr int kMaxElasticIterations = 1000;

// Area, centroid and second moments about the origin of the current
// homogenised section.
struct ElasticSection {
    double area = 0;
    double xG = 0, yG = 0;
    double Ixx = 0, Ixy = 0, Iyy = 0;   // integrals of x^2, x*y, y^2
};

// Second moments about the section's own centroid.
struct CentralMoments {
    double Jxx = 0, Jxy = 0, Jyy = 0;
};

CentralMoments central(const ElasticSection& sec) {
    return {sec.Ixx - sec.xG * sec.xG * sec.area, sec.Ixy - sec.xG * sec.yG * sec.area,
            sec.Iyy - sec.yG * sec.yG * sec.area};
}

// The plane that carries Nt, M1t and M2t on the current section. Returns
// false, leaving `e` unchanged, when the section cannot carry a plane (no
// area, or second moments collapsed to a line: Delta = 0).
bool crackedPlane(const ElasticSection& sec, double Nt, double M1t, double M2t, ElasticState& e) {
    const CentralMoments j = central(sec);
    const double delta = j.Jyy * j.Jxx - j.Jxy * j.Jxy;
    if (!(sec.area > 0) || delta == 0 || !std::isfinite(delta)) return false;
    const double M1 = M1t - sec.yG * Nt;
    const double M2 = sec.xG * Nt + M2t;
    e.s0 = Nt / sec.area;
    e.A = -(j.Jxy * M1 + j.Jyy * M2) / delta;
    e.B = (j.Jxx * M1 + j.Jxy * M2) / delta;
    e.xG = sec.xG;
    e.yG = sec.yG;
    return true;
}

// The homogenised section of the zone: its concrete plus every bar, compressed
// or stretched, with n times its area.
ElasticSection zoneSection(const ElasticState& e, const BarSums& bars) {
    ElasticSection sec;
    if (e.zoneCount >= 3) {
        const PolygonProps p = polygonProperties(e.zx, e.zy, e.zoneCount, bars);
        sec = {p.A, p.xG, p.yG, p.Ixx, p.Ixy, p.Iyy};
    } else {
        sec.area = bars.nA;
        sec.Ixx = bars.nAxx;
        sec.Ixy = bars.nAxy;
        sec.Iyy = bars.nAyy;
        if (bars.nA > 0) {
            sec.xG = bars.nAx / bars.nA;
            sec.yG = bars.nAy / bars.nA;
        }
    }
    return sec;
}

}  // namespace

// The compressed part of the outline (s <= 0), with the points where s = 0
// on the edges it crosses, closed by repeating its first vertex. A vertex
// exactly on s = 0 joins once and adds no crossing point.
int clipToNegativeSide(const double* x, const double* y, int n, double s0, double A, double B,
                       double xG, double yG, double* zx, double* zy) {
    const auto stress = [&](double px, double py) { return s0 + A * (px - xG) + B * (py - yG); };
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const double xi = x[i], yi = y[i];
        const double xj = x[i + 1], yj = y[i + 1];
        const double si = stress(xi, yi);
        const double sj = stress(xj, yj);
        if (si <= 0) {
            zx[count] = xi;
            zy[count] = yi;
            ++count;
        }
        if (si * sj < 0) {
            zx[count] = xi - (xj - xi) * si / (sj - si);
            zy[count] = yi - (yj - yi) * si / (sj - si);
            ++count;
        }
    }
    if (count > 0) {
        zx[count] = zx[0];
        zy[count] = zy[0];
    }
    return count;
}

void clipCompressedZone(const InputData& in, ElasticState& e) {
    e.zoneCount = clipToNegativeSide(in.vx, in.vy, in.nVertices, e.s0, e.A, e.B, e.xG, e.yG, e.zx, e.zy);
}

ElasticState elasticStart(const InputData& in, const SectionProperties& props,
                          const BarSums& bars, double fibreArea, double N, double xP,
                          double yP, double tolN) {
    const double Nt = -N;
    const double M1t = N != 0 ? -yP * N : -yP;
    const double M2t = N != 0 ? xP * N : xP;

    ElasticSection sec{fibreArea, props.xGh, props.yGh, props.Ixx, props.Ixy, props.Iyy};
    ElasticState e;
    e.xG = sec.xG;
    e.yG = sec.yG;
    for (int it = 1; it <= kMaxElasticIterations; ++it) {
        e.iterations = it;
        if (!crackedPlane(sec, Nt, M1t, M2t, e)) break;   // keep the last sound plane
        clipCompressedZone(in, e);
        sec = zoneSection(e, bars);

        // Resultants of the plane on the new section.
        const CentralMoments j = central(sec);
        const double Nres = e.s0 * sec.area;
        const double Me1 = sec.yG * Nres + j.Jyy * e.B + j.Jxy * e.A;
        const double Me2 = -(j.Jxx * e.A) - j.Jxy * e.B - sec.xG * Nres;
        if (std::abs(Me1 - M1t) < tolN && std::abs(Me2 - M2t) < tolN && std::abs(Nres - Nt) < tolN)
            break;
    }
    // The plane is read about the centroid of the last section, as the search
    // picks its extremes from it.
    e.xG = sec.xG;
    e.yG = sec.yG;
    return e;
}

}  // namespace rz
