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
// cell, but only over the cells strained beyond its start strain.
//
// The strain of each cell at a branch boundary is computed exactly as the
// cell-by-cell evaluation computes it, so every cell falls in the same branch;
// the sums differ from the cell-by-cell ones by summation order only.
#pragma once
#include "section_response.h"
#include "tables.h"

namespace rz {

// Sums over the inside cells of each grid column, built once per fibre model
// (after buildFibreModel); they depend on the grid's inside cells only.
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
};

// Builds the column sums of `grid`.
void prepareFastSection(const ConcreteGrid& grid, FastSection& fast);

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
Resultants fastEvaluation(FibreModel& model, const FastSection& fast, NeutralAxis& line,
                          bool setCurvature, const StrainLimits& limits, const SectionLaws& laws,
                          ExtremeRecords& extremes, bool withMoments);

}  // namespace rz
