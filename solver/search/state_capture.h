// stato.out: the accepted strain state of a run, for the engineer who wants to
// see the failure state itself: the neutral axis, the curvature, the most
// compressed concrete point, the resultant of the compressed concrete zone, the
// outline, and the strain and stress of every bar and FRP fibre. Written for the ultimate
// moments (the reported step) and for the first step of the moment-curvature
// analysis, at its ultimate curvature; a domain run leaves an earlier file in place. The layout is
// in README.md and in exchange/state_file.cpp beside its writer.
#pragma once
#include <string>

#include "exchange/state_file.h"

#include "solver/search/search.h"
#include "solver/section/tables.h"

namespace rz {

using velmora::kStateFileName;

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

// The values of a state's leading records, in the coordinates of 1.in.
struct StatePicture {
    int analysis = 0, step = 0, steps = 0;
    double a = 0, b = 0, c = 0, q = 1, h = 0;   // strain = h * q * (a x + b y + c)
    double epsC = 0, epsY = 0, epsS = 0, epsF = 0;   // limit strains
    double epsc = 0, xc = 0, yc = 0;   // largest concrete strain and where
    double epss = 0;                   // smallest bar strain
    int bar = 0;                       // and its bar (1-based; 0 without bars)
    double N = 0, Mx = 0, My = 0;      // the whole state about the concrete centroid
    double xG = 0, yG = 0;             // the concrete centroid
    double zoneN = 0, zoneMx = 0, zoneMy = 0, zoneArea = 0;   // the compressed concrete
};

// Appends the whole stato.out text of `picture`: its leading records, then
// the outline, and every bar and FRP fibre with the strain and stress the
// fibre model holds now (the state's record, exchange/state_file.h).
void appendStateRecords(std::string& out, const Section& s, const StatePicture& picture);

// Whether runs write stato.out (on unless switched off); the switch lets a
// check compare the other result files of runs with and without it.
void setStateFileWriting(bool on);
bool stateFileWriting();

}  // namespace rz
