// The solver's fixed tables: sizes, the input of one problem, the fibre model
// and the section properties. Everything is sized from the limits of the input
// file so that nothing is allocated while the solver computes.
//
// Indexing: the tables are 0-based. Vertex k of the outline is row k-1; the
// closing row (a copy of vertex 1) is row n. Concrete cell (i, j) of the grid
// (i along x from the left, j along y from the top, both from 1) is entry
// (i-1)*nd + (j-1), so i is the outer and j the inner index. FRP fibre j of
// strip s (both from 1) is entry (s-1)*nd + (j-1).
#pragma once

#include "exchange/limits.h"

namespace rz {

// Limits of the data model.
constexpr int kMaxVertices = exchange::kMaxVertices;  // outline vertices n
constexpr int kMaxVertexRows = kMaxVertices + 1;    // with the closing row
constexpr int kMaxBars = exchange::kMaxBars;
constexpr int kMaxStrips = exchange::kMaxStrips;
constexpr int kMaxNd = exchange::kMaxNd;              // grid divisions per side
constexpr int kMaxCells = kMaxNd * kMaxNd;
constexpr int kMaxFrpFibres = kMaxStrips * kMaxNd;  // nd fibres per strip
constexpr int kSteps = exchange::kSteps;              // curvature steps
constexpr int kDomainPoints = exchange::kDomainPoints;

// Homogenisation coefficient of the bars (steel to concrete modulus ratio).
constexpr double kHomogenisation = 10;

// One stress-strain law: the type code (kept as read, 2.0 is law 2) and its
// six parameters. Compression is positive.
struct MaterialLaw {
    double lawType = 0;
    double eps1 = 0;
    double E1 = 0;
    double eps2 = 0;
    double E2 = 0;
    double eps3 = 0;
    double E3 = 0;
};

// The problem as read from 1.in.
struct InputData {
    double N = 0;     // axial force, compression positive
    double ex = 0;    // eccentricities of the load point from the concrete centroid
    double ey = 0;

    int nVertices = 0;                 // n; the table holds n+1 rows
    double vx[kMaxVertexRows] = {};
    double vy[kMaxVertexRows] = {};

    MaterialLaw concrete;
    MaterialLaw steel;
    MaterialLaw frp;                   // lawType, eps1 = epsU, E1 = Ef

    int nBars = 0;
    double barX[kMaxBars] = {};
    double barY[kMaxBars] = {};
    double barArea[kMaxBars] = {};

    int frpFlag = 0;                   // 1 when the section has FRP strips
    int nStrips = 0;
    double stripT[kMaxStrips] = {};    // thickness
    double stripX1[kMaxStrips] = {};
    double stripY1[kMaxStrips] = {};
    double stripX2[kMaxStrips] = {};
    double stripY2[kMaxStrips] = {};

    double tolerance = 0;              // a fraction of the largest axial force
    int nd = 0;                        // grid divisions per side
    int analysisType = 0;              // 1 ultimate moments, 2 moment-curvature, 3 domain
};

// Limit values derived from the concrete and steel laws.
struct LawLimits {
    double epsCu = 0;   // concrete ultimate strain
    double fc = 0;      // concrete limit stress
    double epsSu = 0;   // steel ultimate strain
    double fs = 0;      // steel limit stress
    double ratio = 0;   // |epsCu / epsSu|
};

// The fibres of one family as a structure of arrays. Position and area are
// set once by the fibre model; distance, strain and stress are the state of
// the current trial neutral axis.
template <int Capacity>
struct Fibre {
    int count = 0;
    double x[Capacity] = {};
    double y[Capacity] = {};
    double area[Capacity] = {};
    double d[Capacity] = {};       // signed distance, positive on the compressed side
    double strain[Capacity] = {};
    double stress[Capacity] = {};
};

// The nd x nd concrete grid laid over the outline's bounding box. All cells
// share the area dA; `inside` is 1.0 for a cell whose centre lies inside the
// outline, else 0.0. `area` of the family is not used for cells.
struct ConcreteGrid : Fibre<kMaxCells> {
    int nd = 0;
    double inside[kMaxCells] = {};
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double dx = 0, dy = 0, dA = 0;
    int insideCount = 0;
};

// nd point fibres on each FRP strip; every fibre of strip s has the area
// stripFibreArea[s] (also copied into `area`).
struct FrpFibres : Fibre<kMaxFrpFibres> {
    bool present = false;    // the section has FRP strips
    int nStrips = 0;
    int perStrip = 0;        // nd
    double stripFibreArea[kMaxStrips] = {};
    double Af = 0;           // total FRP area, sum of L * t
};

// The whole fibre model: concrete cells, steel bars, FRP fibres.
struct FibreModel {
    ConcreteGrid concrete;
    Fibre<kMaxBars> bars;
    FrpFibres frp;
};

// Sums over the bars: As plain, the others multiplied by kHomogenisation.
struct BarSums {
    double As = 0;
    double nA = 0, nAx = 0, nAy = 0, nAxx = 0, nAxy = 0, nAyy = 0;
};

// Area, first moments (integrals of x and y), second moments about the origin
// (integrals of x^2, x*y, y^2) and centroid of a closed polygon, with the
// homogenised bar sums added where asked.
struct PolygonProps {
    double A = 0;
    double Sx = 0, Sy = 0;
    double Ixx = 0, Ixy = 0, Iyy = 0;
    double xG = 0, yG = 0;
};

// Properties of the outline alone and homogenised with the bars.
struct SectionProperties {
    double Ac = 0;                      // area of the outline
    double xGc = 0, yGc = 0;            // centroid of the outline
    double Ah = 0;                      // homogenised area
    double Shx = 0, Shy = 0;            // homogenised first moments
    double Ixx = 0, Ixy = 0, Iyy = 0;   // homogenised second moments about the origin
    double xGh = 0, yGh = 0;            // homogenised centroid
    double As = 0;                      // sum of the bar areas
    double Af = 0;                      // total FRP area
};

// A trial neutral axis a*x + b*y + c = 0 with its side sign and curvature.
struct NeutralAxis {
    double m = 0;   // slope parameter, tan(alpha)
    double a = 0, b = 0, c = 0;
    double q = 1;   // +1 or -1: which side is compressed
    double h = 0;   // curvature, strain = h * signed distance
};

// Extreme records of the last strain state (1-based indices as the engineer reads them).
struct ExtremeRecords {
    double Dc = 0; int cellI = 0, cellJ = 0;        // largest cell distance
    double Ds = 0; int bar = 0;                     // smallest bar distance
    double Df = 0; int fibre = 0, strip = 0;        // smallest FRP fibre distance
};

// Resultants of one evaluation about the origin.
struct Resultants {
    double N = 0;
    double M1 = 0;   // sum of stress * y * area
    double M2 = 0;   // sum of stress * x * area
};

}  // namespace rz
