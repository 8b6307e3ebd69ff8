// Small sections and laws for the solver's tests, in N and mm (compression
// positive): outlines, bar layouts, FRP strips and the usual laws.
#pragma once
#include "solver/section/tables.h"

namespace rzcheck {

// Outline from n vertices (counter-clockwise), closed by repeating vertex 1.
void setOutline(rz::InputData& in, const double* x, const double* y, int n);
void setRectangle(rz::InputData& in, double width, double height);
// Circle of diameter D centred on the origin, 98 vertices as Velmora writes it.
void setCircle(rz::InputData& in, double D);
void addBar(rz::InputData& in, double x, double y, double area);
void addStrip(rz::InputData& in, double t, double x1, double y1, double x2, double y2);

// Concrete laws (fc 20 N/mm2 unless noted) and steel laws (fy 434.8 N/mm2).
rz::MaterialLaw concreteBilinear();        // law 3, eps1 0.00175, eps2 0.0035, E2 0
rz::MaterialLaw concreteElasticPlastic();  // law 2, eps1 0.002, eps2 0.0035
rz::MaterialLaw concreteParabolaRectangle();   // law 6, eps1 0.002, eps2 0.0035
rz::MaterialLaw concreteParabolaLinear();  // law 7, eps1 0.002, eps2 0.0035, E2 -2000
rz::MaterialLaw concreteMander();          // law 8, eps0 0.002, f'cc 30, Ec 27000, eps2 0.006
rz::MaterialLaw steelElasticPlastic(double epsU = 0.01);   // law 2
rz::MaterialLaw steelHardening();          // law 3, E2 2000, eps2 0.01
rz::MaterialLaw frpLinear();               // law 1, epsU 0.01, Ef 230000

// The published beam: 300 x 600 rectangle, four bars of 490.9 mm2 at 62.5 mm
// above the bottom edge, concrete law 3 (fc 20), steel law 2 (fy 434.8,
// eps2 = 1), at axial force N and eccentricities (ex, ey).
rz::InputData publishedBeam(double N, double ex, double ey, int nd);

// The sections of the agreement tables (N and mm), nd x nd grid, tolerance
// 1e-5, analysis type 1: a 300 x 500 rectangle with 3 bars at the bottom and
// 2 at the top; a circle of D 400 with 8 bars; an L (400 wide flange, 150
// wide web); the rectangle with a 1.2 mm FRP strip under its bottom face; a
// T (600 x 120 flange on a 250 x 480 web, 4 bars at the bottom, 2 in the
// flange).
enum class Shape { Rectangle, Circle, NonConvex, WithFrp, Tee };
rz::InputData tableSection(Shape shape, const rz::MaterialLaw& concrete, const rz::MaterialLaw& steel,
                           int nd);

// Eccentricities of a load direction in degrees from +y towards +x, the
// larger of the two of magnitude 1.
void loadDirection(double degrees, double& ex, double& ey);

}  // namespace rzcheck
