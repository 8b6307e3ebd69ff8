// Fibre discretisation of the section and its geometric properties.
#pragma once
#include "solver/section/tables.h"

namespace rz {

// Reverses a clockwise outline in place (rows 0..n-1, closing row n kept equal
// to row 0), so every later computation sees a counter-clockwise outline.
void orientCounterClockwise(InputData& in);

// Fills the three fibre families, the grid box and the inside count, in the
// order: FRP fibres, bar fibres, grid box, cell size, cell centres, inside test.
// The strips count only when the FRP flag is set and the strip count is above
// zero (frp.present); otherwise the FRP family is empty and Af is zero. Every
// FRP fibre carries its strip's fibre area in `area`, every cell dA in `area`.
// Distances, strains and stresses of the used entries start at zero.
void buildFibreModel(const InputData& in, FibreModel& model);

// Sums over the bars (As plain, the rest times kHomogenisation).
BarSums barSums(const InputData& in);

// Shoelace properties of the closed polygon x[0..n], y[0..n] (row n repeats
// row 0), with the bar sums added to area and moments; xG, yG are the
// homogenised centroid. Pass a zero BarSums for the outline alone.
PolygonProps polygonProperties(const double* x, const double* y, int n, const BarSums& bars);

// Outline alone and homogenised with the bars; Af from the fibre model.
SectionProperties sectionProperties(const InputData& in, const FibreModel& model);

}  // namespace rz
