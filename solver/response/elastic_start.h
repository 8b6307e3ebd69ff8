// Elastic cracked-section pass that gives the ultimate search its start values.
#pragma once
#include "solver/section/tables.h"

namespace rz {

// Stress plane s(x, y) = s0 + A*(x - xG) + B*(y - yG) (compression negative)
// and its compressed zone, closed by repeating its first vertex.
struct ElasticState {
    double s0 = 0, A = 0, B = 0;
    double xG = 0, yG = 0;
    int zoneCount = 0;                 // vertices of the zone, without the closing one
    double zx[kMaxVertexRows * 2 + 1] = {};
    double zy[kMaxVertexRows * 2 + 1] = {};
    int iterations = 0;
};

// The part of the closed polygon x[0..n], y[0..n] (row n repeats row 0)
// where s0 + A * (x - xG) + B * (y - yG) <= 0, with the points where it is 0
// on the edges it crosses, closed by repeating its first vertex; written
// into zx, zy (room for 2 n + 1 rows). Returns the vertex count without the
// closing row. A polygon cut in several pieces comes out as one outline
// whose pieces are joined along the line s = 0, which adds no area.
int clipToNegativeSide(const double* x, const double* y, int n, double s0, double A, double B,
                       double xG, double yG, double* zx, double* zy);

// The compressed part of the outline under the plane of `e` (s <= 0), with
// the points where s = 0 on the edges it crosses, closed by repeating its
// first vertex; written into e.zx, e.zy, e.zoneCount.
void clipCompressedZone(const InputData& in, ElasticState& e);

// Runs the elastic pass for axial force N (compression positive, as read; the
// pass works with -N itself), load point (xP, yP) and tolerance tolN.
// `fibreArea` is the area of the fibre model that starts the iteration.
ElasticState elasticStart(const InputData& in, const SectionProperties& props,
                          const BarSums& bars, double fibreArea, double N, double xP,
                          double yP, double tolN);

}  // namespace rz
