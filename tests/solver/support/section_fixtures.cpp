/*
 * Builds the solver's test sections by filling the count-indexed arrays of rz::InputData directly:
 * the outline helpers write the vertex arrays, addBar and addStrip append at the current count,
 * and the law factories return fixed rz::MaterialLaw values. publishedBeam and tableSection
 * combine these into complete inputs. loadDirection turns an angle into the eccentricity pair.
 * Each builder starts from a default-constructed InputData, so bar and strip order follows call
 * order.
 */
#include "tests/solver/support/section_fixtures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace rzcheck {

// Writes n + 1 entries, with the first vertex copied to index n to close the outline, so the
// arrays must hold n + 1 values and n must be at least 1.
void setOutline(rz::InputData& in, const double* x, const double* y, int n) {
    in.nVertices = n;
    for (int i = 0; i < n; ++i) {
        in.vx[i] = x[i];
        in.vy[i] = y[i];
    }
    in.vx[n] = x[0];
    in.vy[n] = y[0];
}

void setRectangle(rz::InputData& in, double width, double height) {
    const double x[] = {0, width, width, 0};
    const double y[] = {0, 0, height, height};
    setOutline(in, x, y, 4);
}

void setCircle(rz::InputData& in, double D) {
    constexpr int kVertices = 98;
    constexpr double kStep = 0.032057068;
    double x[kVertices], y[kVertices];
    // Vertex i lies at angle 2 * i * kStep. Each coordinate is rounded to three decimals: with D =
    // 400 and a cosine of 0.99794, the x value is 199.588.
    for (int i = 1; i <= kVertices; ++i) {
        const double angle = 2 * i * kStep;
        // Velmora writes the coordinates with three decimals.
        x[i - 1] = std::round(D * std::cos(angle) / 2 * 1000) / 1000;
        y[i - 1] = std::round(D * std::sin(angle) / 2 * 1000) / 1000;
    }
    setOutline(in, x, y, kVertices);
}

// Appends at index nBars, then advances it, so the next bar goes into the following slot.
void addBar(rz::InputData& in, double x, double y, double area) {
    in.barX[in.nBars] = x;
    in.barY[in.nBars] = y;
    in.barArea[in.nBars] = area;
    ++in.nBars;
}

// Any strip switches frpFlag on, so a caller only has to set the FRP law.
void addStrip(rz::InputData& in, double t, double x1, double y1, double x2, double y2) {
    in.frpFlag = 1;
    in.stripT[in.nStrips] = t;
    in.stripX1[in.nStrips] = x1;
    in.stripY1[in.nStrips] = y1;
    in.stripX2[in.nStrips] = x2;
    in.stripY2[in.nStrips] = y2;
    ++in.nStrips;
}

// For laws 3 and 2 the third value is the slope fc / eps1: 20 / 0.00175 ≈ 11428.6 and 20 / 0.002 =
// 10000, so both curves reach 20 at eps1.
rz::MaterialLaw concreteBilinear() { return {3, 0.00175, 20 / 0.00175, 0.0035, 0, 0, 0}; }
rz::MaterialLaw concreteElasticPlastic() { return {2, 0.002, 10000, 0.0035, 0, 0, 0}; }
rz::MaterialLaw concreteParabolaRectangle() { return {6, 0.002, 20, 0.0035, 0, 0, 0}; }
rz::MaterialLaw concreteParabolaLinear() { return {7, 0.002, 20, 0.0035, -2000, 0, 0}; }
rz::MaterialLaw concreteMander() { return {8, 0.002, 30, 0.006, 27000, 0, 0}; }
// The first strain is fy / Es = 434.8 / 200000 ≈ 0.002174.
rz::MaterialLaw steelElasticPlastic(double epsU) { return {2, 434.8 / 200000, 200000, epsU, 0, 0, 0}; }
rz::MaterialLaw steelHardening() { return {3, 434.8 / 200000, 200000, 0.01, 2000, 0, 0}; }
rz::MaterialLaw frpLinear() { return {1, 0.01, 230000, 0, 0, 0, 0}; }

rz::InputData publishedBeam(double N, double ex, double ey, int nd) {
    rz::InputData in;
    in.N = N;
    in.ex = ex;
    in.ey = ey;
    setRectangle(in, 300, 600);
    in.concrete = concreteBilinear();
    // An ultimate strain of 1 keeps steel from limiting the section.
    in.steel = steelElasticPlastic(1);
    for (double x : {50.0, 116.667, 183.333, 250.0}) addBar(in, x, 62.5, 490.9);
    in.frp = {1, 0, 0, 0, 0, 0, 0};
    in.tolerance = 1e-4;
    in.nd = nd;
    in.analysisType = 1;
    return in;
}

rz::InputData tableSection(Shape shape, const rz::MaterialLaw& concrete, const rz::MaterialLaw& steel,
                           int nd) {
    rz::InputData in;
    in.concrete = concrete;
    in.steel = steel;
    in.frp = {1, 0, 0, 0, 0, 0, 0};
    in.tolerance = 1e-5;
    in.nd = nd;
    in.analysisType = 1;
    switch (shape) {
        case Shape::Rectangle:   // 300 x 500, 3 bars at the bottom, 2 at the top
            setRectangle(in, 300, 500);
            for (double x : {45.0, 150.0, 255.0}) addBar(in, x, 45, 314);
            for (double x : {45.0, 255.0}) addBar(in, x, 455, 201);
            break;
        case Shape::Circle: {    // D 400, 8 bars on a circle of radius 150
            setCircle(in, 400);
            // Eight bars at equal angle steps on radius 150, the first at (150, 0).
            for (int k = 0; k < 8; ++k)
                addBar(in, 150 * std::cos(k * 0.785398163), 150 * std::sin(k * 0.785398163), 201);
            break;
        }
        case Shape::NonConvex: {   // an L: 400 wide flange at the bottom, 150 wide web on the left
            const double x[] = {0, 400, 400, 150, 150, 0};
            const double y[] = {0, 0, 150, 150, 500, 500};
            setOutline(in, x, y, 6);
            for (double x : {40.0, 200.0, 360.0}) addBar(in, x, 40, 314);
            addBar(in, 40, 460, 201);
            addBar(in, 110, 460, 201);
            break;
        }
        case Shape::WithFrp:     // the rectangle with a 1.2 mm strip under its bottom face
            setRectangle(in, 300, 500);
            for (double x : {45.0, 255.0}) addBar(in, x, 45, 201);
            for (double x : {45.0, 255.0}) addBar(in, x, 455, 201);
            // The strip runs along the bottom edge y = 0 across the full 300 width.
            addStrip(in, 1.2, 0, 0, 300, 0);
            in.frp = frpLinear();
            break;
        case Shape::Tee: {       // 600 x 120 flange on a 250 x 480 web
            const double x[] = {175, 425, 425, 600, 600, 0, 0, 175};
            const double y[] = {0, 0, 480, 480, 600, 600, 480, 480};
            setOutline(in, x, y, 8);
            for (double x : {205.0, 255.0, 345.0, 395.0}) addBar(in, x, 40, 314);
            for (double x : {60.0, 540.0}) addBar(in, x, 560, 113);
            break;
        }
    }
    return in;
}

void loadDirection(double degrees, double& ex, double& ey) {
    // Example: 45 degrees gives sin = cos ≈ 0.7071. Scaling by the larger magnitude makes ex = ey
    // = 1.
    const double r = degrees * 3.14159265358979 / 180;
    ex = std::sin(r);
    ey = std::cos(r);
    const double scale = std::max(std::abs(ex), std::abs(ey));
    ex /= scale;
    ey /= scale;
    // Clears rounding residue: at 90 degrees cos gives about 6e-17, which becomes exactly 0.
    if (std::abs(ex) < 1e-9) ex = 0;
    if (std::abs(ey) < 1e-9) ey = 0;
}

}  // namespace rzcheck
