/*
 * Finds the section's interaction surface: for each of kSurfaceLevels axial forces between Nmin
 * and Nmax, it solves the ultimate state along kSurfaceDirections evenly spaced moment directions
 * with the direction engine. Levels run side by side, each on its own section from
 * runOnSectionThreads, each writing only its own slot of a shared array. The surface file is built
 * and replaced only after every level is solved.
 */
#include "solver/search/interaction_surface.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

#include "exchange/working_folder.h"
#include "solver/run.h"
#include "solver/result_files.h"
#include "solver/section/section_threads.h"

namespace rz {

namespace {

constexpr double kDegree = 0.017453292519943295;
constexpr double kAngleStep = 360.0 / kSurfaceDirections;

struct SurfaceLevelStates {
    DirectionResult states[kSurfaceDirections];
};

}  // namespace

double surfaceLevelForce(const Section& s, int level) {
    // t runs from kSurfaceEndInset at level 1 to 1 - kSurfaceEndInset at the last level, so
    // neither end reaches Nmin or Nmax exactly.
    const double t = kSurfaceEndInset + (1 - 2 * kSurfaceEndInset) * (level - 1) / (kSurfaceLevels - 1);
    return s.Nmin + t * (s.Nmax - s.Nmin);
}

// Direction 1 sits at 0 degrees.
double surfaceAngle(int direction) { return (direction - 1) * kAngleStep; }

void surfaceLevel(Section& s, double N, DirectionResult* states) {
    // The engine's moment (My, Mx) follows sign(N) (ex, ey).
    const double side = N < 0 ? -1.0 : 1.0;
    DirectionStart from;
    for (int d = 1; d <= kSurfaceDirections; ++d) {
        // No axis all round balanced N: no other direction of this level
        // can (laws 7 and 8 near Nmax, whose crushed concrete carries less
        // than fc), and each would scan all round again for nothing.
        if (d > 1 && states[d - 2].failure == DirectionFailure::AxialForceOutOfReach) {
            // The failed state is repeated, so it also counts as not converged when the file is
            // written.
            states[d - 1] = states[d - 2];
            continue;
        }
        const double angle = surfaceAngle(d) * kDegree;
        // With side equal to sign(N), the engine's (My, Mx) points along (sin, cos): angle 0 loads
        // Mx alone, and 90 degrees loads My alone.
        const double mx = std::cos(angle), my = std::sin(angle);
        DirectionResult r = ultimateAlongDirection(s, N, side * my, side * mx, from.valid ? &from : nullptr);
        // A warm start that led nowhere is no reason to give up the point.
        if (!r.converged && from.valid) r = ultimateAlongDirection(s, N, side * my, side * mx);
        // Each direction warm-starts the next, even after a failure, as long as the engine gave a
        // start.
        if (r.next.valid) from = r.next;
        states[d - 1] = r;
    }
}

void appendSurfaceLine(std::string& out, int level, double N, double angle, const DirectionResult& r) {
    // A state with non-finite moments is written as not converged, though it is only counted here
    // when the engine itself did not converge.
    const bool converged = r.converged && std::isfinite(r.Mx) && std::isfinite(r.My);
    velmora::appendSurfaceLine(out, {level, N, angle, converged, r.Mx, r.My});
}

int runInteractionSurface(Section& s, const std::filesystem::path& folder, std::ostream& console) {
    ResultFile out{velmora::findExchangeFile(folder, kSurfaceFileName), {}};
    std::string error;
    if (!openForUpdate(out.path, error)) {
        console << error << std::endl;
        return kExitFileError;
    }
    // Indexed by level - 1, so threads never share a slot.
    auto levels = std::make_unique<SurfaceLevelStates[]>(kSurfaceLevels);
    runOnSectionThreads(
        s, kSurfaceLevels,
        [&](Section& mine, std::size_t k) {
            surfaceLevel(mine, surfaceLevelForce(mine, int(k) + 1), levels[k].states);
        },
        console);

    out.text = surfaceHeader();
    int notConverged = 0;
    for (int level = 1; level <= kSurfaceLevels; ++level) {
        const double N = surfaceLevelForce(s, level);
        for (int d = 1; d <= kSurfaceDirections; ++d) {
            const DirectionResult& r = levels[level - 1].states[d - 1];
            appendSurfaceLine(out.text, level, N, surfaceAngle(d), r);
            if (!r.converged) ++notConverged;
        }
    }
    // If the replacement fails, the error is reported and the count of unconverged points is never
    // printed.
    if (!replaceTogether({&out}, error)) {
        console << error << std::endl;
        return kExitFileError;
    }
    if (notConverged > 0)
        console << notConverged << " of " << kSurfaceLevels * kSurfaceDirections
                << " points of the surface without an ultimate state along their direction (converged 0)"
                << std::endl;
    return kExitNormal;
}

}  // namespace rz
