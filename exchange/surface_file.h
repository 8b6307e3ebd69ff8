// superficie.out, the N-Mx-My interaction surface (analysis 5): the point
// record, the solver's writer, and the layout the surface's reader checks a
// file against. Plain C++.
#pragma once

#include <cstddef>
#include <string>

namespace velmora {

inline constexpr const char* kSurfaceFileName = "superficie.out";

// Fields of a line: level, N, angle, Mx, My, converged.
inline constexpr std::size_t kSurfaceFields = 6;

// One point of the surface: the ultimate moment along `angle` degrees of the
// moment vector (0 = +Mx, 90 = +My) at the level's N.
struct SurfaceRecord {
    int level = 0;   // 1 to the number of levels
    double N = 0, angle = 0;
    bool converged = false;   // false: no ultimate state along the angle, Mx and My not written
    double Mx = 0, My = 0;
};

// The header line, CR LF ended.
std::string surfaceHeader();

// One line: level, N, angle, Mx, My, converged (1 or 0), tab-separated,
// numbers with 9 significant digits, CR LF ended; Mx and My empty where the
// point did not converge.
void appendSurfaceLine(std::string& out, const SurfaceRecord& r);

}  // namespace velmora
