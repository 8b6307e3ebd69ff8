// Fast section evaluation: the axial force (and the moments) of a trial
// neutral axis without visiting every concrete cell.
//
// Along one column i of the regular grid the signed distance of the cell
// centres, and so their strain, is linear in the row index j. For a given line
// and curvature the cells of a column whose strain falls in one branch of a
// piecewise-polynomial concrete law (laws 1 to 7, degree at most 2 in the
// strain) therefore form one contiguous range of j. With per-column prefix
// sums of inside-flag * j^k (k = 0..3), built once per fibre model, the
// resultants of a column become a few look-ups per branch: an evaluation costs
// O(nd * branches) instead of O(nd^2). Law 8 (a real power) is summed cell by
// cell over the cells strained beyond its start strain, from cubic pieces of
// the curve built once per law.
//
// The strain of each cell at a branch boundary is computed exactly as the
// cell-by-cell evaluation computes it, so every cell falls in the same branch;
// the sums differ from the cell-by-cell ones by summation order only (and,
// for law 8, by the pieces' departure from the curve, of rounding size).
#pragma once
#include "solver/laws/laws.h"
#include "solver/response/strain_state.h"
#include "solver/section/tables.h"

namespace rz {

// Concrete law 8 (Mander) as cubic pieces over equal strain steps: a real
// power per cell would cost more than all the rest of an evaluation. Each
// piece is the cubic Hermite interpolant of the curve and its slope at the
// piece's ends; with 65536 pieces over 15 * eps0 above the start strain it
// departs from the curve by about 1e-16 of f'cc for the usual shapes of the
// law (r = Ec / (Ec - Esec) up to 3) and by 1e-13 for a very steep one
// (r = 16). Strains beyond the last piece take the curve itself.
constexpr int kManderPieces = 65536;
constexpr double kManderSpanOverEps0 = ConcreteLawBounds::kManderSpanOverEps0;

struct ManderPieces {
    double fcc = 0, eps0 = 0, Ec = 0;   // the law the pieces were built for
    bool forLaw = false;                // false until built for a law
    int built = 0;                      // pieces 0 .. built - 1 are built
    double r = 0;                       // Ec / (Ec - f'cc / eps0)
    double start = 0;                   // strain at the start of piece 0
    double perStrain = 0;               // pieces per unit of strain
    struct Cubic {
        double c0, c1, c2, c3;          // stress = c0 + t (c1 + t (c2 + t c3)), t in [0, 1)
    };
    Cubic piece[kManderPieces];

    // Stress at piece coordinate u = (strain - start) * perStrain, u < kManderPieces.
    double at(double u) const {
        const int k = u > 0 ? int(u) : 0;
        const double t = u - k;
        const Cubic& p = piece[k];
        return p.c0 + t * (p.c1 + t * (p.c2 + t * p.c3));
    }
};

// Sums over the inside cells of each grid column, built once per fibre model
// (after buildFibreModel); they depend on the grid's inside cells only. The
// Mander pieces follow the concrete law of the evaluations and are built as
// far as its strains reach.
struct FastSection {
    // Sums of inside * j^k for k = 0..3 (j the 0-based row index).
    struct Powers {
        double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
    };
    int nd = 0;
    Powers prefix[kMaxNd][kMaxNd + 1];   // prefix[i][j]: rows 0 .. j-1 of column i
    int firstInside[kMaxNd] = {};        // first inside row of column i, -1 when none
    int lastInside[kMaxNd] = {};         // last inside row of column i, -1 when none
    int lastOutside[kMaxNd] = {};        // last outside row of column i, -1 when none
    ManderPieces mander;                 // built at the first evaluation with law 8
};

// The column sums of one section with what identifies the grid they were
// built from: the model, its box and inside count, and the outline. Held by
// the section and rebuilt whenever an evaluation finds that the grid no
// longer matches (a fibre model rebuilt in place, a section copied).
struct PreparedGrid {
    const FibreModel* model = nullptr;
    int nd = -1, insideCount = 0, nVertices = 0;
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double vx[kMaxVertexRows] = {}, vy[kMaxVertexRows] = {};
    FastSection sums;
};

// Widest vector of doubles the law 8 sums may use: 4 lanes where the
// processor has 256-bit vectors, else 2. Asking for more than the processor
// has gives the widest it has. Returns the width in use before; the tests
// hold each width against the cell-by-cell evaluation.
int setManderVectorWidth(int lanes);

// Builds the column sums of `grid`.
void prepareFastSection(const ConcreteGrid& grid, FastSection& fast);

// The stress the column sums give a cell of strain eps under the concrete
// law: the polynomial of the branch holding eps (zero outside every branch),
// Mander's curve for law 8. The single-cell form the tests hold against the
// laws themselves.
double columnLawStress(const MaterialLaw& concrete, double eps);

// The three laws of one evaluation.
struct SectionLaws {
    const MaterialLaw& concrete;
    const MaterialLaw& steel;
    const MaterialLaw& frp;
};

// One evaluation of the trial line with the meaning of strainState, applyLaws
// and axialForce (and, with `withMoments`, sectionMoments): fills the
// extreme records, sets the curvature of the line when `setCurvature`, leaves
// every bar and FRP fibre in its state, and returns N (compression positive)
// and, with `withMoments`, M1 and M2 about the origin. The concrete cells'
// distance, strain and stress arrays are left as they were: a caller that
// reads them (sectionMoments, extremeStrains) runs the cell-by-cell
// evaluation for that line.
Resultants fastEvaluation(FibreModel& model, FastSection& fast, NeutralAxis& line,
                          bool setCurvature, const StrainLimits& limits, const SectionLaws& laws,
                          ExtremeRecords& extremes, bool withMoments);

// The fibre state the records of a step read: the extreme records and the
// curvature as fastEvaluation sets them, every bar and FRP fibre with its
// strain and stress, and the extreme strains, the most compressed cell
// standing for the grid (the cell-by-cell scan gives the same strain; of
// cells tied on it, this is the last rather than the first). The concrete
// cells' arrays are left as they were.
StepStrains fastFibreState(FibreModel& model, FastSection& fast, NeutralAxis& line,
                           bool setCurvature, const StrainLimits& limits, const SectionLaws& laws,
                           ExtremeRecords& extremes);

}  // namespace rz
