#include "section_fixtures.h"

#include <cmath>
#include <initializer_list>

namespace rzcheck {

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
    for (int i = 1; i <= kVertices; ++i) {
        const double angle = 2 * i * kStep;
        // Velmora writes the coordinates with three decimals.
        x[i - 1] = std::round(D * std::cos(angle) / 2 * 1000) / 1000;
        y[i - 1] = std::round(D * std::sin(angle) / 2 * 1000) / 1000;
    }
    setOutline(in, x, y, kVertices);
}

void addBar(rz::InputData& in, double x, double y, double area) {
    in.barX[in.nBars] = x;
    in.barY[in.nBars] = y;
    in.barArea[in.nBars] = area;
    ++in.nBars;
}

void addStrip(rz::InputData& in, double t, double x1, double y1, double x2, double y2) {
    in.frpFlag = 1;
    in.stripT[in.nStrips] = t;
    in.stripX1[in.nStrips] = x1;
    in.stripY1[in.nStrips] = y1;
    in.stripX2[in.nStrips] = x2;
    in.stripY2[in.nStrips] = y2;
    ++in.nStrips;
}

rz::MaterialLaw concreteBilinear() { return {3, 0.00175, 20 / 0.00175, 0.0035, 0, 0, 0}; }
rz::MaterialLaw concreteElasticPlastic() { return {2, 0.002, 10000, 0.0035, 0, 0, 0}; }
rz::MaterialLaw concreteParabolaRectangle() { return {6, 0.002, 20, 0.0035, 0, 0, 0}; }
rz::MaterialLaw concreteParabolaLinear() { return {7, 0.002, 20, 0.0035, -2000, 0, 0}; }
rz::MaterialLaw concreteMander() { return {8, 0.002, 30, 0.006, 27000, 0, 0}; }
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
    in.steel = steelElasticPlastic(1);
    for (double x : {50.0, 116.667, 183.333, 250.0}) addBar(in, x, 62.5, 490.9);
    in.frp = {1, 0, 0, 0, 0, 0, 0};
    in.tolerance = 1e-4;
    in.nd = nd;
    in.analysisType = 1;
    return in;
}

}  // namespace rzcheck
