// The three drawings of the interaction surface window, as shapes in twips of
// a picture at its nominal size: the surface in 3D (a wireframe of its
// levels and directions, turned and zoomed), the Mx-My slice at one N, and
// the N-M diagram of one moment direction; each with the load cases as
// points and a heading that says what the drawing belongs to. Plain C++: no
// toolkit types.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/results/load_cases.h"
#include "app/drawing/drawing.h"
#include "app/results/surface_data.h"

namespace velmora {

// Nominal size of the surface pictures, twips.
inline constexpr double kSurfacePictureWidth = 9000.0;
inline constexpr double kSurfacePictureHeight = 7200.0;

// A load case placed on the surface: its demand and the verdict of the
// load-case table ("Verifiche") on it.
struct SurfaceCase {
    std::string name;
    double n = 0.0;
    double mx = 0.0;
    double my = 0.0;
    Verdict verdict = Verdict::Pending;
    double utilisation = 0.0;   // for Ok and NotOk
};

// The colour of a case's point: green when it holds, red when not (N
// beyond the capacities too), grey without a verdict.
Colour caseColour(Verdict verdict);
// The case that uses the section most (N beyond the capacities first, then
// the largest utilisation); nothing when no case has a verdict.
std::optional<std::size_t> worstCase(const std::vector<SurfaceCase>& cases);
// "Caso più gravoso: C7 (utilizzo 1.23)"; empty without a worst case.
std::string worstCaseText(const std::vector<SurfaceCase>& cases);
// The hover text of a case: its name, demand and utilisation.
std::string caseTipText(const SurfaceCase& loadCase);

// What a drawing belongs to, shown at its top: project name ("senza nome"
// when unsaved), the unit pair, the date and time of the solver run.
struct SurfaceHeading {
    std::string project;
    std::string units;   // the model's unit pair, as typed ("kN, m")
    std::string runTime; // "13/12/2026 07:40"
};
std::string headingText(const SurfaceHeading& heading);

// Where a case was drawn, for the window's hover.
struct CaseMark {
    Point at;
    std::size_t index = 0;   // into the cases given
};

struct SurfaceDrawing {
    Drawing drawing;
    std::vector<CaseMark> marks;
};

// The view of the 3D drawing: turned by `yaw` degrees about the N axis, then
// tilted by `pitch` degrees towards the viewer; `zoom` 1 fits the surface.
struct Orbit {
    double yaw = -35.0;
    double pitch = 25.0;
    double zoom = 1.0;
};
// A direction in the picture: x to the right, y upwards, depth towards the
// viewer.
struct ScreenVector {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
};
// Where the unit vectors of Mx, My and N go under the orbit: an orthonormal
// triple whatever the angles (an orthographic view keeps lengths and right
// angles; the picture shows their x and y).
std::array<ScreenVector, 3> orbitAxes(const Orbit& orbit);

// The 3D wireframe: every level as a closed curve, the directions every
// 15 degrees as lines from level to level, the level at `currentN` (the main
// window's N, when within the surface) in red, the axes Mx, My and N labelled
// with `heading.units`, and the cases.
SurfaceDrawing surfaceWireframe(const InteractionSurface& surface, const Orbit& orbit, std::optional<double> currentN,
                                const std::vector<SurfaceCase>& cases, const SurfaceHeading& heading);

// The slice at N = `n`: the Mx-My curve (isotropic), the cases whose N is
// within `band` of `n`, axes and tick labels.
SurfaceDrawing sliceDrawing(const InteractionSurface& surface, double n, double band,
                            const std::vector<SurfaceCase>& cases, const SurfaceHeading& heading);

// The N-M diagram of the direction `angle`: N upwards, M to the right, the
// capacity along the direction on the right and along the opposite one on
// the left, joined into one closed curve; the cases at (M along the
// direction, N).
SurfaceDrawing nmDrawing(const InteractionSurface& surface, double angle, const std::vector<SurfaceCase>& cases,
                         const SurfaceHeading& heading);

// The moment unit of the unit pair ("kN m"), empty when it says nothing.
std::string momentUnit(const std::string& units);

}  // namespace velmora
