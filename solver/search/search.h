// Ultimate-state search: offset of the neutral axis on the axial force, angle
// on the direction of the moment; the domain sweep and the curvature steps.
#pragma once
#include <iosfwd>

#include "solver/response/elastic_start.h"
#include "solver/response/column_sums.h"
#include "solver/response/strain_state.h"
#include "solver/section/tables.h"

namespace rz {

// Everything the search reads about the problem, built once by the main program.
struct Section {
    // Every member starts from its own initial value; the law 8 pieces of the
    // column sums (2 MB) are left unset, as they are built before they are read.
    Section() {}

    InputData in;        // coordinates relative to the reference point below
    double refX = 0, refY = 0;   // the section's reference point in the coordinates of 1.in
    LawLimits limits;
    FibreModel model;
    BarSums bars;
    SectionProperties props;
    double fibreArea = 0;   // inside cells x cell area
    double Nmax = 0, Nc = 0, Nmin = 0, NminFrp = 0;
    double tolN = 0;                                   // axial-force tolerance
    double tolA = 0;                                   // direction tolerance
    PreparedGrid columnSums;   // the fast evaluation's sums over this section's grid
};

// Result of the point at which a trial (or a step) stopped.
struct PointResult {
    double Mx = 0, My = 0, Mtot = 0;
    double h = 0, chi1 = 0, chi2 = 0;
};

// Result of one step of the step loop.
struct StepResult {
    PointResult point;       // final point of the step
    NeutralAxis line;        // its neutral axis
    double residual = 0;     // N of the last evaluation minus the target N
    StepStrains strains;     // extreme strains of the step
    bool directionMet = false;   // false: every sequence and trial used up
    int sequence = 0;        // last trial sequence reached (1-based)
    int trial = 0;           // last trial of that sequence (1-based)
};

// State that lives across trials and steps.
struct SearchState {
    double xP = 0, yP = 0;          // load point
    double m0 = 0, alpha0 = 0, rho0 = 0;
    ElasticState elastic;
    int extremeBar = 0;             // 0-based (-1: no bars)
    int extremeVertex = 0;          // 0-based, in the compressed zone (-1: zone empty)
    double xb = 0, yb = 0;          // extreme bar (the most stretched outline vertex without bars)
    double xv = 0, yv = 0;          // extreme zone vertex (the most compressed outline vertex without zone)
    double alphaB = 0;              // base angle of the trial sequences, degrees
    NeutralAxis line;               // current line; its h persists between steps
    double alpha = 0;               // current angle, degrees
    double h1 = 0;                  // curvature of step 1
    double carriedOffset = 0;       // offset accepted by the previous trial
    NeutralAxis trialLine;          // line of the last trial at its accepted offset
    bool trialRun = false;          // a trial has run in the current step
    PointResult trials[12 * 31];    // per-trial tables (types 1 and 2)
    PointResult domain[kDomainPoints];         // the domain points of the last step (type 3)
    // Laws 7 and 8: where each domain point of the last step was balanced
    // (depth of its compressed zone and d N / d depth), to start the same
    // point of the next step from.
    struct AxisStart {
        bool valid = false;
        double depth = 0, slope = 0;
    } domainStart[kDomainPoints];
    long long evaluations = 0;      // section evaluations made so far
    long long offsetRescues = 0;    // offsets found by the bracketed fallback
    std::ostream* console = nullptr;   // sector counter of the domain sweep, when set
};

// Limit strains of the curvature rule from the laws as they stand now (the
// live concrete eps2 for laws 7 and 8).
StrainLimits strainLimits(const Section& s);

// Preparation: load point, target direction, elastic start, extreme bar and
// extreme zone vertex, start angle.
void prepareSearch(Section& s, SearchState& st);

// The trial sequences of the next step start at the neutral axis `line` (a
// state found by another search): its angle and slope become the current
// ones, its offset (in the sequences' own normalisation of the line) the
// carried one.
void startSequencesAt(SearchState& st, const NeutralAxis& line);

// One step k (1-based). For the moment-curvature analysis the caller has set
// st.line.h for k >= 2; for concrete laws 7 and 8 it has raised s.in.concrete.eps2.
StepResult searchStep(Section& s, SearchState& st, int k);

}  // namespace rz
