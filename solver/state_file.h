// stato.out: the accepted strain state of a run, for the engineer who wants to
// see the failure state itself: the neutral axis, the curvature, the most
// compressed concrete point, the resultant of the compressed concrete zone, the
// outline, and the strain and stress of every bar and FRP fibre. Written for the ultimate
// moments (the reported step) and for the first step of the moment-curvature
// analysis, at its ultimate curvature; a domain run leaves an earlier file in place. The layout is given
// in README.md and by the format strings beside each writer.
#pragma once
#include <string>

#include "search.h"
#include "tables.h"

namespace rz {

inline constexpr const char* kStateFileName = "stato.out";

// What a step leaves behind to rebuild its accepted state at the end of the
// run: the line of its last trial with the curvature the search gave it, and
// the concrete eps2 in force (raised step by step for laws 7 and 8).
struct StepState {
    NeutralAxis line;
    double concreteEps2 = 0;
    bool evaluated = false;   // a trial ran: the line holds an accepted offset
};

struct StateCapture {
    StepState steps[kSteps];
};

// Keeps step k's (1-based) accepted line, right after its search.
void captureStepState(StateCapture& capture, const Section& s, const SearchState& st, int k);

// Appends the whole stato.out text for step `step` (1-based) of a run of
// `steps` steps. Rebuilds that step's fibre state cell by cell on the section
// (its fibre arrays and the concrete eps2 are rewritten, then eps2 restored),
// so call it after every other record of the run has been formed.
void appendStateFile(std::string& out, Section& s, const StateCapture& capture, int step,
                     int steps);

// Whether runs write stato.out (on unless switched off); the switch lets a
// check compare the other result files of runs with and without it.
void setStateFileWriting(bool on);
bool stateFileWriting();

}  // namespace rz
