// Service stresses: the linear elastic section under a given N, Mx, My.
// Concrete is linear with Ec = Es / n and carries tension only while the
// section stays uncracked (the largest tension of the uncracked section not
// above fct); once cracked it carries none. Bars are linear with Es (the
// steel law's E1) over their own area, the concrete they displace not
// deducted; FRP strips are linear with Ef (the FRP law's E1) and carry
// tension only. The outline and the strips are integrated exactly (the
// compressed part of the outline as a polygon, the stretched part of a strip
// as a segment), so the stresses give back N, Mx, My to rounding.
//
// Strain plane (compression positive), coordinates relative to the concrete
// centroid G: eps(x, y) = e0 + kx * (x - xG) + ky * (y - yG). The generalised
// forces it balances are N = integral of s, Mx = integral of s * (y - yG),
// My = integral of s * (x - xG).
#pragma once
#include "solver/search/search.h"

namespace rz {

struct ServiceParameters {
    double n = 15;     // modular ratio Es / Ec
    double fct = 0;    // concrete tensile strength (0: cracked by any tension)
};

struct ServicePlane {
    double e0 = 0, kx = 0, ky = 0;
};

// The section as the service analysis integrates it, every coordinate
// relative to the concrete centroid. Built once, read by every case.
struct ServiceSection {
    int nVertices = 0;                       // outline, closed by row nVertices
    double vx[kMaxVertexRows] = {}, vy[kMaxVertexRows] = {};
    int nBars = 0;
    double bx[kMaxBars] = {}, by[kMaxBars] = {}, ba[kMaxBars] = {};
    int nStrips = 0;
    double sx1[kMaxStrips] = {}, sy1[kMaxStrips] = {};
    double sx2[kMaxStrips] = {}, sy2[kMaxStrips] = {};
    double st[kMaxStrips] = {};              // thickness
    double Ec = 0, Es = 0, Ef = 0, fct = 0;
    double xG = 0, yG = 0;                   // the concrete centroid in the section's coordinates
    double extent = 0;                       // the larger side of the outline's box
    PolygonProps gross;                      // the whole outline about G
    double barK[6] = {};                     // Es * sums of A, A x, A y, A x^2, A x y, A y^2 about G
};

// The section of a built Section (coordinates relative to its reference
// point, as the Section holds them).
void buildServiceSection(const Section& s, const ServiceParameters& p, ServiceSection& out);

struct ServiceResult {
    bool balanced = false;    // a plane balances the case
    bool cracked = false;     // concrete in tension beyond fct: tension dropped
    ServicePlane plane;
    int iterations = 0;
    double N = 0, Mx = 0, My = 0;   // the stresses integrated back
    bool hasDepth = false;    // false: no neutral axis (a uniform strain)
    double depth = 0;         // depth of the compressed zone, across the neutral axis
    double sigmaC = 0;        // largest concrete stress (compression positive)
    int vertexC = 0;          // its outline vertex (0-based)
    double sigmaSMin = 0, sigmaSMax = 0;   // bar stresses (no bars: 0)
    int barMin = -1, barMax = -1;          // 0-based; -1 without bars
    double sigmaFMin = 0;     // smallest FRP stress (tension negative; no FRP: 0)
    double zoneArea = 0, zoneN = 0, zoneMx = 0, zoneMy = 0;   // the stressed concrete
};

// Solves one case. Not balanced when no plane carries it: a tension beyond
// what the bars and strips can take with no concrete, a resultant outside
// what the compressed concrete and the bars can give, or a section whose
// stiffness is singular there.
ServiceResult solveServiceCase(const ServiceSection& sec, double N, double Mx, double My);

// Strain of the plane at (x, y) relative to the centroid.
inline double planeStrain(const ServicePlane& p, double x, double y) {
    return p.e0 + p.kx * x + p.ky * y;
}

}  // namespace rz
