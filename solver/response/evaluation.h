// One trial strain state of the section: the single road by which the search
// evaluates a neutral axis. The four entry points are named by what they
// leave behind, from the cheapest (the axial force alone) to every fibre's
// state; keeping every evaluation behind them lets a faster evaluation
// replace the plain passes without touching the search.
#pragma once
#include "solver/search/search.h"

namespace rz {

// Distances, curvature (when setCurvature), strains and stresses of the
// trial line, and the axial force they carry (compression positive). Fills
// `extremes`. The per-fibre state left behind is NOT guaranteed: a fast path
// may skip fibres whose state does not change the axial force. Use
// evaluateEveryFibre before reading fibre strains or stresses.
double evaluateAxialForce(Section& s, NeutralAxis& line, bool setCurvature,
                       const StrainLimits& limits, ExtremeRecords& extremes);

// The same evaluation with every fibre's distance, strain and stress written,
// and the axial force and both moments about the origin returned. Use it at
// the accepted offset, before sectionMoments, extremeStrains or the FRP
// fibre lines read the fibre state.
Resultants evaluateEveryFibre(Section& s, NeutralAxis& line, bool setCurvature,
                               const StrainLimits& limits, ExtremeRecords& extremes);

// The fibre state the records of a step read at its accepted line, and the
// extreme strains of the step: the bars and FRP fibres with their strains
// and stresses (the FRP fibre lines), the largest concrete strain. The Fast
// mode evaluates the bars, the FRP fibres and the most compressed cell only,
// leaving the concrete cells' arrays as they were; the Baseline mode writes
// every fibre's state, as evaluateEveryFibre.
StepStrains evaluateStepFibres(Section& s, NeutralAxis& line, bool setCurvature,
                          const StrainLimits& limits, ExtremeRecords& extremes);

// The axial force and both moments about the origin of the trial line, for
// a trial whose fibre state nobody reads: summed by columns like
// evaluateAxialForce (the concrete cells' state left as it was), cell by cell
// in the Baseline mode. Follow it with evaluateEveryFibre of the line whose
// fibre state is read.
Resultants evaluateResultants(Section& s, NeutralAxis& line, bool setCurvature,
                                  const StrainLimits& limits, ExtremeRecords& extremes);

// How evaluateAxialForce works, for the whole solver: Fast (the default) sums
// the concrete grid by columns (solver/response/column_sums.h); Baseline visits every
// cell, and stays as the reference the fast evaluation is measured and
// tested against. Both give the same response to rounding.
enum class EvaluationMode { Fast, Baseline };
void setEvaluationMode(EvaluationMode mode);
EvaluationMode evaluationMode();

// Section evaluations (every kind above) made since the program started.
long long evaluationCount();

}  // namespace rz
