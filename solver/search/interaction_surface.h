// Analysis code 5 of 1.in: the N-Mx-My interaction surface. The ultimate
// moment along 72 directions of the moment (every 5 degrees; angle 0 is +Mx,
// 90 is +My: (Mx, My) = |M| (cos angle, sin angle)) at 25 levels of N from
// just above Nmin to just below Nmax, written to superficie.out.
#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

#include "exchange/surface_file.h"
#include "solver/search/direction_engine.h"
#include "solver/search/search.h"

namespace rz {

inline constexpr int kInteractionSurface = 5;
using velmora::kSurfaceFileName;
inline constexpr int kSurfaceLevels = 25;
inline constexpr int kSurfaceDirections = 72;
// The end levels lie this fraction of Nmax - Nmin inside the capacities: at
// Nmax and Nmin themselves the section is strained uniformly and its moment
// has no direction.
inline constexpr double kSurfaceEndInset = 0.005;

// N of level 1 .. kSurfaceLevels, in order of N.
double surfaceLevelForce(const Section& s, int level);

// Angle in degrees of direction 1 .. kSurfaceDirections: 0, 5, ... 355.
double surfaceAngle(int direction);

// The ultimate states of one level: the direction `angle` (degrees, 0 = +Mx,
// 90 = +My) at axial force N. Each solve starts from its neighbour's answer;
// once no axis all round balances N, the rest of the level is out of reach.
// `states` holds kSurfaceDirections results.
void surfaceLevel(Section& s, double N, DirectionResult* states);

// The header line of superficie.out, CR LF ended.
using velmora::surfaceHeader;

// The line of superficie.out of one point (exchange/surface_file.h). A point
// without a finite ultimate state along its direction is written as not
// converged.
void appendSurfaceLine(std::string& out, int level, double N, double angle, const DirectionResult& r);

// Runs the analysis on the built section `s` (its tolerances set) in the
// working folder, the levels on as many threads as the machine has cores,
// and replaces superficie.out. Returns the exit status of the run.
int runInteractionSurface(Section& s, const std::filesystem::path& folder, std::ostream& console);

}  // namespace rz
