#include "solver/response/service_stress.h"

#include <algorithm>
#include <cmath>

#include "solver/response/elastic_start.h"
#include "solver/section/fibre_model.h"

namespace rz {

namespace {

// Newton steps before a case is given up: an ordinary case needs a handful.
constexpr int kMaxIterations = 100;
// Equilibrium accepted within this fraction of the load.
constexpr double kBalanceTolerance = 1e-11;
// A step that lowers the energy by less than this (relative) is no step.
constexpr double kEnergySlack = 1e-13;
constexpr double kSmallestStep = 1.0 / 1048576;
// A curvature whose strain change across the section is below this fraction
// of the strains is none: the strain is uniform, no neutral axis.
constexpr double kUniformStrain = 1e-9;

// Symmetric 3 x 3 stiffness for u = (1, x, y): integrals of E u u^T.
struct Stiffness {
    double k00 = 0, k01 = 0, k02 = 0, k11 = 0, k12 = 0, k22 = 0;

    void add(double E, const PolygonProps& p) {
        k00 += E * p.A;
        k01 += E * p.Sx;
        k02 += E * p.Sy;
        k11 += E * p.Ixx;
        k12 += E * p.Ixy;
        k22 += E * p.Iyy;
    }
    void add(const double (&k)[6]) {
        k00 += k[0];
        k01 += k[1];
        k02 += k[2];
        k11 += k[3];
        k12 += k[4];
        k22 += k[5];
    }
    // (N, My, Mx) of the plane.
    void forces(const ServicePlane& p, double& N, double& My, double& Mx) const {
        N = k00 * p.e0 + k01 * p.kx + k02 * p.ky;
        My = k01 * p.e0 + k11 * p.kx + k12 * p.ky;
        Mx = k02 * p.e0 + k12 * p.kx + k22 * p.ky;
    }
    // The plane that these stiffnesses turn into (N, My, Mx); false when
    // they are singular.
    bool solve(double N, double My, double Mx, ServicePlane& p) const {
        const double c00 = k11 * k22 - k12 * k12;
        const double c01 = k02 * k12 - k01 * k22;
        const double c02 = k01 * k12 - k02 * k11;
        const double det = k00 * c00 + k01 * c01 + k02 * c02;
        const double scale = std::fabs(k00 * k11 * k22);
        if (!(std::fabs(det) > 1e-12 * scale) || !std::isfinite(det)) return false;
        const double c11 = k00 * k22 - k02 * k02;
        const double c12 = k01 * k02 - k00 * k12;
        const double c22 = k00 * k11 - k01 * k01;
        p.e0 = (c00 * N + c01 * My + c02 * Mx) / det;
        p.kx = (c01 * N + c11 * My + c12 * Mx) / det;
        p.ky = (c02 * N + c12 * My + c22 * Mx) / det;
        return std::isfinite(p.e0) && std::isfinite(p.kx) && std::isfinite(p.ky);
    }
};

enum class Concrete { Whole, CompressedOnly };
enum class Frp { BothWays, TensionOnly };

struct Target {
    double N = 0, My = 0, Mx = 0;
};

// The state of a plane: the stiffness of what carries stress under it, and
// the concrete's own share.
struct PlaneState {
    Stiffness total, concrete;
    double zoneArea = 0;
};

void addStrip(const ServiceSection& sec, int k, const ServicePlane& p, Frp frp, Stiffness& K) {
    double x1 = sec.sx1[k], y1 = sec.sy1[k], x2 = sec.sx2[k], y2 = sec.sy2[k];
    const double e1 = planeStrain(p, x1, y1), e2 = planeStrain(p, x2, y2);
    if (frp == Frp::TensionOnly) {
        if (e1 >= 0 && e2 >= 0) return;
        // Only the stretched part of the strip carries stress.
        if (e1 >= 0 || e2 >= 0) {
            const double t = e1 / (e1 - e2);
            const double xt = x1 + t * (x2 - x1), yt = y1 + t * (y2 - y1);
            if (e1 >= 0) {
                x1 = xt;
                y1 = yt;
            } else {
                x2 = xt;
                y2 = yt;
            }
        }
    }
    // Integral of u u^T along the segment, u linear: L ((u1 u1 + u2 u2) / 3 + (u1 u2 + u2 u1) / 6).
    const double w = sec.Ef * sec.st[k] * std::hypot(x2 - x1, y2 - y1);
    const double u1[3] = {1, x1, y1}, u2[3] = {1, x2, y2};
    const auto term = [&](int i, int j) {
        return w * ((u1[i] * u1[j] + u2[i] * u2[j]) / 3 + (u1[i] * u2[j] + u2[i] * u1[j]) / 6);
    };
    K.k00 += term(0, 0);
    K.k01 += term(0, 1);
    K.k02 += term(0, 2);
    K.k11 += term(1, 1);
    K.k12 += term(1, 2);
    K.k22 += term(2, 2);
}

PlaneState planeState(const ServiceSection& sec, const ServicePlane& p, Concrete concrete, Frp frp) {
    PlaneState s;
    if (concrete == Concrete::Whole) {
        s.concrete.add(sec.Ec, sec.gross);
        s.zoneArea = sec.gross.A;
    } else {
        // The compressed part: where -eps <= 0.
        double zx[kMaxVertexRows * 2 + 1], zy[kMaxVertexRows * 2 + 1];
        const int count = clipToNegativeSide(sec.vx, sec.vy, sec.nVertices, -p.e0, -p.kx, -p.ky, 0, 0,
                                             zx, zy);
        if (count >= 3) {
            const PolygonProps zone = polygonProperties(zx, zy, count, BarSums{});
            s.concrete.add(sec.Ec, zone);
            s.zoneArea = zone.A;
        }
    }
    s.total = s.concrete;
    s.total.add(sec.barK);
    for (int k = 0; k < sec.nStrips; ++k) addStrip(sec, k, p, frp, s.total);
    return s;
}

// Potential energy of the plane under the load: half the work of its own
// stresses less the work of the load. Convex in the plane (every material
// is linear or one-sided linear), its least value is the balanced plane.
double energy(const PlaneState& s, const ServicePlane& p, const Target& t) {
    double N, My, Mx;
    s.total.forces(p, N, My, Mx);
    return 0.5 * (N * p.e0 + My * p.kx + Mx * p.ky) - (t.N * p.e0 + t.My * p.kx + t.Mx * p.ky);
}

bool isBalanced(const PlaneState& s, const ServicePlane& p, const Target& t, double L) {
    double N, My, Mx;
    s.total.forces(p, N, My, Mx);
    const double force = std::max({std::fabs(t.N), std::fabs(t.Mx) / L, std::fabs(t.My) / L});
    const double tol = kBalanceTolerance * force;
    return std::fabs(N - t.N) <= tol && std::fabs(My - t.My) <= tol * L &&
           std::fabs(Mx - t.Mx) <= tol * L;
}

// Newton's method on the energy, each step the plane that the stiffness of
// the present state turns into the load, shortened until the energy falls.
bool balance(const ServiceSection& sec, const Target& t, Concrete concrete, Frp frp,
             ServicePlane& p, int& iterations) {
    PlaneState state = planeState(sec, p, concrete, frp);
    double current = energy(state, p, t);
    for (int it = 0; it < kMaxIterations; ++it, ++iterations) {
        if (isBalanced(state, p, t, sec.extent)) return true;
        ServicePlane next;
        if (!state.total.solve(t.N, t.My, t.Mx, next)) return false;
        for (double step = 1;; step *= 0.5) {
            if (step < kSmallestStep) return false;
            ServicePlane q{p.e0 + step * (next.e0 - p.e0), p.kx + step * (next.kx - p.kx),
                           p.ky + step * (next.ky - p.ky)};
            const PlaneState qs = planeState(sec, q, concrete, frp);
            const double e = energy(qs, q, t);
            if (!std::isfinite(e)) return false;
            if (e <= current + kEnergySlack * std::fabs(current)) {
                p = q;
                state = qs;
                current = e;
                break;
            }
        }
    }
    return isBalanced(state, p, t, sec.extent);
}

// Fills the stresses a case reports from its balanced plane.
void describe(const ServiceSection& sec, const PlaneState& s, ServiceResult& r) {
    const ServicePlane& p = r.plane;
    s.total.forces(p, r.N, r.My, r.Mx);
    s.concrete.forces(p, r.zoneN, r.zoneMy, r.zoneMx);
    r.zoneArea = s.zoneArea;

    // The most compressed (or least stretched) vertex.
    double epsMax = -HUGE_VAL, largest = 0;
    for (int v = 0; v < sec.nVertices; ++v) {
        const double eps = planeStrain(p, sec.vx[v], sec.vy[v]);
        if (eps > epsMax) {
            epsMax = eps;
            r.vertexC = v;
        }
        largest = std::max(largest, std::fabs(eps));
    }
    r.sigmaC = sec.Ec * (r.cracked ? std::max(epsMax, 0.0) : epsMax);
    const double curvature = std::hypot(p.kx, p.ky);
    r.hasDepth = curvature * sec.extent > kUniformStrain * largest;
    r.depth = r.hasDepth ? std::max(epsMax, 0.0) / curvature : 0;

    for (int k = 0; k < sec.nBars; ++k) {
        const double sigma = sec.Es * planeStrain(p, sec.bx[k], sec.by[k]);
        if (r.barMin < 0 || sigma < r.sigmaSMin) {
            r.sigmaSMin = sigma;
            r.barMin = k;
        }
        if (r.barMax < 0 || sigma > r.sigmaSMax) {
            r.sigmaSMax = sigma;
            r.barMax = k;
        }
    }
    r.sigmaFMin = 0;
    for (int k = 0; k < sec.nStrips; ++k)
        for (double eps : {planeStrain(p, sec.sx1[k], sec.sy1[k]), planeStrain(p, sec.sx2[k], sec.sy2[k])})
            r.sigmaFMin = std::min(r.sigmaFMin, sec.Ef * std::min(eps, 0.0));
}

}  // namespace

void buildServiceSection(const Section& s, const ServiceParameters& params, ServiceSection& out) {
    const InputData& in = s.in;
    out = ServiceSection{};
    out.xG = s.props.xGc;
    out.yG = s.props.yGc;
    out.Es = in.steel.E1;
    out.Ec = out.Es / params.n;
    out.Ef = in.frp.E1;
    out.fct = params.fct;
    out.nVertices = in.nVertices;
    for (int i = 0; i <= in.nVertices; ++i) {
        out.vx[i] = in.vx[i] - out.xG;
        out.vy[i] = in.vy[i] - out.yG;
    }
    const ConcreteGrid& g = s.model.concrete;
    out.extent = std::max(g.xmax - g.xmin, g.ymax - g.ymin);
    out.gross = polygonProperties(out.vx, out.vy, out.nVertices, BarSums{});
    out.nBars = in.nBars;
    for (int k = 0; k < in.nBars; ++k) {
        const double x = in.barX[k] - out.xG, y = in.barY[k] - out.yG, EA = out.Es * in.barArea[k];
        out.bx[k] = x;
        out.by[k] = y;
        out.ba[k] = in.barArea[k];
        const double terms[6] = {EA, EA * x, EA * y, EA * x * x, EA * x * y, EA * y * y};
        for (int j = 0; j < 6; ++j) out.barK[j] += terms[j];
    }
    out.nStrips = s.model.frp.present ? in.nStrips : 0;
    for (int k = 0; k < out.nStrips; ++k) {
        out.sx1[k] = in.stripX1[k] - out.xG;
        out.sy1[k] = in.stripY1[k] - out.yG;
        out.sx2[k] = in.stripX2[k] - out.xG;
        out.sy2[k] = in.stripY2[k] - out.yG;
        out.st[k] = in.stripT[k];
    }
}

ServiceResult solveServiceCase(const ServiceSection& sec, double N, double Mx, double My) {
    ServiceResult r;
    const Target t{N, My, Mx};
    if (N == 0 && Mx == 0 && My == 0) {
        r.balanced = true;
        describe(sec, planeState(sec, r.plane, Concrete::Whole, Frp::TensionOnly), r);
        return r;
    }
    // The uncracked section: the whole outline, the strips carrying both
    // ways for the first plane, then tension only.
    ServicePlane p;
    if (!planeState(sec, p, Concrete::Whole, Frp::BothWays).total.solve(t.N, t.My, t.Mx, p)) return r;
    if (!balance(sec, t, Concrete::Whole, Frp::TensionOnly, p, r.iterations)) return r;
    double tension = 0, largest = 0;
    for (int v = 0; v < sec.nVertices; ++v) {
        const double sigma = sec.Ec * planeStrain(p, sec.vx[v], sec.vy[v]);
        tension = std::max(tension, -sigma);
        largest = std::max(largest, std::fabs(sigma));
    }
    r.cracked = tension > sec.fct + 1e-12 * largest;
    if (r.cracked && !balance(sec, t, Concrete::CompressedOnly, Frp::TensionOnly, p, r.iterations))
        return r;
    r.balanced = true;
    r.plane = p;
    describe(sec, planeState(sec, p, r.cracked ? Concrete::CompressedOnly : Concrete::Whole,
                             Frp::TensionOnly),
             r);
    return r;
}

}  // namespace rz
