// How far a pair of moments (Mx, My) uses the section's interaction domain at
// its axial force: the ray from the origin through the point meets the domain
// boundary at M_R, and the utilisation is |M| / |M_R|, the factor by which the
// moments could grow in their own ratio before the section fails.
// Plain C++: no toolkit types.
#pragma once

#include <vector>

namespace velmora {

struct MomentPair {
    double mx = 0.0;
    double my = 0.0;
    friend bool operator==(const MomentPair&, const MomentPair&) = default;
};

enum class RayCheckStatus {
    Inside,          // utilisation below 1
    OnBoundary,      // utilisation 1 within rounding
    Outside,         // utilisation above 1
    AtOrigin,        // no moment: utilisation 0, no direction, so no M_R
    OriginOutside,   // the origin itself is not inside the domain: the axial
                     // force alone is beyond what the section carries (or at
                     // its limit), so every pair of moments fails
    NoDomain,        // fewer than three points, or no area
    CrossingBoundary,  // the boundary crosses itself: a ray may leave the
                       // domain and enter it again, so no M_R is read
};

struct RayCheck {
    RayCheckStatus status = RayCheckStatus::NoDomain;
    double utilisation = 0.0;   // |M| / |M_R|; 0 when not defined
    MomentPair boundary;        // M_R; meaningful for Inside, OnBoundary, Outside
    bool hasBoundary() const
    {
        return status == RayCheckStatus::Inside || status == RayCheckStatus::OnBoundary ||
               status == RayCheckStatus::Outside;
    }
};

// True when two edges of the closed polygon through `polygon`'s points cross
// each other (edges that share an end, and edges of no length, do not count).
bool boundaryCrossesItself(const std::vector<MomentPair>& polygon);

// The check of `point` against the closed polygon through `polygon`'s points
// in order (the last joined to the first). M_R is the nearest crossing of the
// ray with the boundary, where the moments leave the domain.
RayCheck rayUtilisation(const std::vector<MomentPair>& polygon, MomentPair point);

}  // namespace velmora
