// The plain evaluation: strain state, laws, resultants, one pass each; and
// the switch to the fast evaluation by column sums.
#include "solver/response/evaluation.h"

#include <atomic>

#include "solver/response/column_sums.h"
#include "solver/laws/laws.h"

namespace rz {

namespace {

// The mode is set before any evaluation runs and only read while they run;
// the count is kept by evaluations running on several threads at once, each
// on a section of its own.
EvaluationMode mode = EvaluationMode::Fast;
std::atomic<long long> evaluations{0};

// Whether the section's column sums were built from its present grid.
bool preparedFor(const Section& s) {
    const PreparedGrid& prepared = s.columnSums;
    const ConcreteGrid& g = s.model.concrete;
    if (prepared.model != &s.model || prepared.nd != g.nd ||
        prepared.insideCount != g.insideCount || prepared.nVertices != s.in.nVertices ||
        prepared.xmin != g.xmin || prepared.xmax != g.xmax || prepared.ymin != g.ymin ||
        prepared.ymax != g.ymax)
        return false;
    for (int k = 0; k < s.in.nVertices; ++k)
        if (prepared.vx[k] != s.in.vx[k] || prepared.vy[k] != s.in.vy[k]) return false;
    return true;
}

// The section's column sums, built first where they are missing or stale.
FastSection& columnSums(Section& s) {
    PreparedGrid& prepared = s.columnSums;
    if (preparedFor(s)) return prepared.sums;
    const ConcreteGrid& g = s.model.concrete;
    prepared.model = &s.model;
    prepared.nd = g.nd;
    prepared.insideCount = g.insideCount;
    prepared.nVertices = s.in.nVertices;
    prepared.xmin = g.xmin;
    prepared.xmax = g.xmax;
    prepared.ymin = g.ymin;
    prepared.ymax = g.ymax;
    for (int k = 0; k < s.in.nVertices; ++k) {
        prepared.vx[k] = s.in.vx[k];
        prepared.vy[k] = s.in.vy[k];
    }
    prepareFastSection(g, prepared.sums);
    return prepared.sums;
}

// Every fibre's strain and stress, cell by cell, and the resultants.
Resultants plainResultants(Section& s, NeutralAxis& line, bool setCurvature,
                           const StrainLimits& limits, ExtremeRecords& extremes) {
    strainState(s.model, line, setCurvature, limits, extremes);
    applyLaws(s.model, s.in.concrete, s.in.steel, s.in.frp);
    return sectionMoments(s.model);
}

Resultants columnResultants(Section& s, NeutralAxis& line, bool setCurvature,
                            const StrainLimits& limits, ExtremeRecords& extremes, bool withMoments) {
    const SectionLaws laws{s.in.concrete, s.in.steel, s.in.frp};
    return fastEvaluation(s.model, columnSums(s), line, setCurvature, limits, laws, extremes,
                          withMoments);
}

}  // namespace

void setEvaluationMode(EvaluationMode m) { mode = m; }
EvaluationMode evaluationMode() { return mode; }
long long evaluationCount() { return evaluations.load(std::memory_order_relaxed); }

double evaluateAxialForce(Section& s, NeutralAxis& line, bool setCurvature,
                       const StrainLimits& limits, ExtremeRecords& extremes) {
    evaluations.fetch_add(1, std::memory_order_relaxed);
    if (mode == EvaluationMode::Fast)
        return columnResultants(s, line, setCurvature, limits, extremes, false).N;
    strainState(s.model, line, setCurvature, limits, extremes);
    applyLaws(s.model, s.in.concrete, s.in.steel, s.in.frp);
    return axialForce(s.model);
}

Resultants evaluateResultants(Section& s, NeutralAxis& line, bool setCurvature,
                                  const StrainLimits& limits, ExtremeRecords& extremes) {
    evaluations.fetch_add(1, std::memory_order_relaxed);
    if (mode == EvaluationMode::Fast) return columnResultants(s, line, setCurvature, limits, extremes, true);
    return plainResultants(s, line, setCurvature, limits, extremes);
}

Resultants evaluateEveryFibre(Section& s, NeutralAxis& line, bool setCurvature,
                               const StrainLimits& limits, ExtremeRecords& extremes) {
    evaluations.fetch_add(1, std::memory_order_relaxed);
    return plainResultants(s, line, setCurvature, limits, extremes);
}

StepStrains evaluateStepFibres(Section& s, NeutralAxis& line, bool setCurvature,
                          const StrainLimits& limits, ExtremeRecords& extremes) {
    if (mode == EvaluationMode::Baseline) {
        evaluateEveryFibre(s, line, setCurvature, limits, extremes);
        return extremeStrains(s.model);
    }
    evaluations.fetch_add(1, std::memory_order_relaxed);
    const SectionLaws laws{s.in.concrete, s.in.steel, s.in.frp};
    return fastFibreState(s.model, columnSums(s), line, setCurvature, limits, laws, extremes);
}

}  // namespace rz
