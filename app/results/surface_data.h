// The N-Mx-My interaction surface of the section as the solver writes it in
// superficie.out (analysis 5): levels of N, each with the ultimate moment
// along every 5 degrees of moment direction. Read back, sliced at any N
// between the levels (each direction interpolated between the two levels
// around it), cut along one moment direction into the N-M diagram, and used
// to judge load cases. Plain C++: no toolkit types.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/results/domain_check.h"
#include "exchange/surface_file.h"

namespace velmora {

inline constexpr const char* kSurfaceFile = kSurfaceFileName;

struct SurfacePoint {
    double angle = 0.0;   // degrees, 0 = +Mx, 90 = +My
    double mx = 0.0;
    double my = 0.0;
    bool converged = false;
    // |M| along the angle; 0 when not converged.
    double radius() const;
};

struct SurfaceLevel {
    double n = 0.0;
    std::vector<SurfacePoint> points;   // in order of angle, evenly spaced from 0
};

struct InteractionSurface {
    std::vector<SurfaceLevel> levels;   // in order of N, lowest first
    bool empty() const { return levels.empty(); }
    double nLow() const { return levels.empty() ? 0.0 : levels.front().n; }
    double nHigh() const { return levels.empty() ? 0.0 : levels.back().n; }
    // The largest |Mx| and |My| of any converged point (0 when none).
    double largestMoment() const;
};

// superficie.out read: a header line, then one line a point (level, N,
// angle, Mx, My, converged), tab-separated, CR LF or LF, no number larger
// than 1e30 in size. `problem` names the line and field of the first line
// that is not such a point, or says that the levels are not complete (every
// level the same angles, evenly spaced, the levels in order of N); the
// surface of a refused file is empty.
struct SurfaceReading {
    InteractionSurface surface;
    std::string problem;   // Italian, UTF-8; empty when read
};
SurfaceReading readSurface(std::string_view text);

// The Mx-My curve of the surface at axial force `n`, one point a direction
// (in the directions' order) where both levels around `n` have converged,
// its radius interpolated in N by the cubic through the four levels of that
// direction around `n` (linearly where one of them has no point). Empty
// outside [nLow, nHigh].
struct SliceCurve {
    double n = 0.0;
    std::vector<SurfacePoint> points;
    std::vector<MomentPair> polygon() const;
};
SliceCurve sliceAt(const InteractionSurface& surface, double n);

// The capacity |M| of a curve along `angle` degrees, interpolated linearly
// between the two computed directions around it; nothing when either of the
// two did not converge.
std::optional<double> radiusAlong(const std::vector<SurfacePoint>& points, double angle);

// The N-M diagram of one moment direction: at each level, the capacity along
// the direction (M > 0) and along the opposite one (M < 0), the moment taken
// as its component along the direction. Levels where one sense has no point
// leave it out of that branch.
struct NmPoint {
    double n = 0.0;
    double m = 0.0;
};
struct NmDiagram {
    double angle = 0.0;
    std::vector<NmPoint> positive;   // levels in order of N
    std::vector<NmPoint> negative;
};
NmDiagram nmDiagram(const InteractionSurface& surface, double angle);

// A moment pair's component along the direction `angle` degrees and across it.
double momentAlong(double mx, double my, double angle);

// How a load case (N, Mx, My) sits on the surface: its moment against the
// slice at its N (rayUtilisation). Outside [nLow, nHigh] the status is
// NoDomain.
RayCheck surfaceCheck(const InteractionSurface& surface, double n, double mx, double my);

// The level of the surface nearest to `n` (index), for the highlighted level.
std::size_t nearestLevel(const InteractionSurface& surface, double n);

// Tab-separated texts for the clipboard, header first, LF line ends, numbers
// with 9 significant digits.
std::string surfaceText(const InteractionSurface& surface);   // level, N, angle, Mx, My, converged
std::string sliceText(const SliceCurve& slice);               // angle, Mx, My
std::string nmText(const NmDiagram& diagram);                 // N, M+, M-

// The 1.in of a surface run (analysis 5) from the model's 1.in of any
// analysis: the surface does not depend on N, ex and ey, which are written
// as 0, 0, 1, so that two models of the same section, laws, tolerance and nd
// give the same bytes.
std::string surfaceInput(std::string_view modelInput);
// Whether a surface computed from the 1.in `runInput` belongs to the model
// whose 1.in is `modelInput` (for any analysis and any load).
bool surfaceBelongsTo(std::string_view runInput, std::string_view modelInput);

// A number with 9 significant digits, as the solver writes them.
std::string nineDigits(double value);

}  // namespace velmora
