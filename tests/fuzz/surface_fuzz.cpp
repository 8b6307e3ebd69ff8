// superficie.out: the interaction surface's reader never crashes, refuses a
// file with no surface left behind, and a surface it takes is complete (the
// same evenly spaced directions at every level, the levels in order of N);
// its slices, N-M diagrams and load-case checks give finite moments.
#include <cmath>

#include "tests/fuzz/fuzz_check.h"
#include "app/results/surface_data.h"

namespace {

void requireFinite(double value, const char* what)
{
    velmora::fuzz::require(std::isfinite(value), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const SurfaceReading reading = readSurface(fuzz::asText(data, size));
    const InteractionSurface& surface = reading.surface;
    if (!reading.problem.empty()) {
        fuzz::require(surface.empty(), "a refused file gives no surface");
        return 0;
    }
    fuzz::require(!surface.empty(), "a surface read has levels");
    const std::size_t count = surface.levels.front().points.size();
    fuzz::require(count >= 3, "at least three directions");
    for (std::size_t l = 0; l < surface.levels.size(); ++l) {
        const SurfaceLevel& level = surface.levels[l];
        fuzz::require(level.points.size() == count, "every level the same directions");
        fuzz::require(l == 0 || level.n > surface.levels[l - 1].n, "levels in order of N");
        for (std::size_t k = 0; k < count; ++k)
            fuzz::require(std::fabs(level.points[k].angle - 360.0 * double(k) / double(count)) < 1e-5,
                          "directions evenly spaced from 0");
    }
    requireFinite(surface.largestMoment(), "largest moment finite");

    // Slices at every level and halfway between, the first level's moments
    // as load cases, and the N-M diagram along a few directions.
    std::vector<double> ns;
    for (std::size_t l = 0; l < surface.levels.size(); ++l) {
        ns.push_back(surface.levels[l].n);
        if (l + 1 < surface.levels.size()) ns.push_back(0.5 * surface.levels[l].n + 0.5 * surface.levels[l + 1].n);
    }
    for (const double n : ns) {
        const SliceCurve slice = sliceAt(surface, n);
        fuzz::require(slice.points.size() <= count, "a slice has no more points than directions");
        for (const SurfacePoint& p : slice.points) {
            requireFinite(p.mx, "slice Mx finite");
            requireFinite(p.my, "slice My finite");
        }
        for (const double angle : {0.0, 37.5, 180.0, 359.0}) {
            if (const auto r = radiusAlong(slice.points, angle)) requireFinite(*r, "slice radius finite");
        }
        const SurfacePoint& p = surface.levels.front().points.front();
        (void)surfaceCheck(surface, n, p.mx, p.my);
        (void)surfaceCheck(surface, n, 1.0, -1.0);
        (void)nearestLevel(surface, n);
    }
    for (const double angle : {0.0, 45.0, 90.0, 212.5}) {
        const NmDiagram diagram = nmDiagram(surface, angle);
        for (const NmPoint& p : diagram.positive) requireFinite(p.m, "N-M diagram M+ finite");
        for (const NmPoint& p : diagram.negative) requireFinite(p.m, "N-M diagram M- finite");
        (void)nmText(diagram);
    }
    (void)surfaceText(surface);
    return 0;
}
