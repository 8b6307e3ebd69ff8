#include "app/results/domain_check.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace velmora {

namespace {

// Rounding allowed relative to the size of the domain.
constexpr double kRelativeRounding = 1e-12;
// Utilisations this close to 1 are on the boundary.
constexpr double kBoundaryBand = 1e-9;

double cross(MomentPair a, MomentPair b) { return a.mx * b.my - a.my * b.mx; }
MomentPair minus(MomentPair a, MomentPair b) { return {a.mx - b.mx, a.my - b.my}; }

// Distance from the origin to the segment a-b.
double originDistance(MomentPair a, MomentPair b)
{
    const MomentPair e = minus(b, a);
    const double length2 = e.mx * e.mx + e.my * e.my;
    double t = length2 > 0.0 ? -(a.mx * e.mx + a.my * e.my) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.mx + t * e.mx, a.my + t * e.my);
}

// Whether the origin lies strictly inside the closed polygon, clear of its
// boundary by more than `rounding`.
bool originStrictlyInside(const std::vector<MomentPair>& polygon, double rounding)
{
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const MomentPair a = polygon[j];
        const MomentPair b = polygon[i];
        if (originDistance(a, b) <= rounding) return false;
        // The edge crosses the positive Mx half-axis (the half-open rule on
        // My counts a crossing through a vertex once).
        if ((a.my > 0.0) != (b.my > 0.0)) {
            const double mxAtAxis = a.mx + (0.0 - a.my) * (b.mx - a.mx) / (b.my - a.my);
            if (mxAtAxis > 0.0) inside = !inside;
        }
    }
    return inside;
}

}  // namespace

bool boundaryCrossesItself(const std::vector<MomentPair>& polygon)
{
    const std::size_t n = polygon.size();
    if (n < 4) return false;
    // Proper crossings only: each edge's ends strictly on opposite sides of
    // the other's line.
    const auto side = [](MomentPair a, MomentPair b, MomentPair c) { return cross(minus(b, a), minus(c, a)); };
    for (std::size_t i = 0; i < n; ++i) {
        const MomentPair a = polygon[i], b = polygon[(i + 1) % n];
        if (a == b) continue;
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;   // the closing edge shares the first point
            const MomentPair c = polygon[j], d = polygon[(j + 1) % n];
            if (c == d) continue;
            const double s1 = side(a, b, c), s2 = side(a, b, d), s3 = side(c, d, a), s4 = side(c, d, b);
            if (((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0)) && ((s3 > 0 && s4 < 0) || (s3 < 0 && s4 > 0)))
                return true;
        }
    }
    return false;
}

RayCheck rayUtilisation(const std::vector<MomentPair>& polygon, MomentPair point)
{
    RayCheck check;
    if (polygon.size() < 3) return check;
    double size = 0.0;
    double twiceArea = 0.0;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        size = std::max({size, std::abs(polygon[i].mx), std::abs(polygon[i].my)});
        twiceArea += cross(polygon[j], polygon[i]);
    }
    if (!(size > 0.0) || std::abs(twiceArea) <= kRelativeRounding * size * size) return check;
    if (boundaryCrossesItself(polygon)) {
        check.status = RayCheckStatus::CrossingBoundary;
        return check;
    }

    if (!originStrictlyInside(polygon, kRelativeRounding * size)) {
        check.status = RayCheckStatus::OriginOutside;
        return check;
    }
    if (point.mx == 0.0 && point.my == 0.0) {
        check.status = RayCheckStatus::AtOrigin;
        return check;
    }

    // The ray t * point, t > 0, meets the edge a + s (b - a), s in [0, 1], at
    // t = (a x e) / (point x e) and s = (a x point) / (point x e).
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const MomentPair a = polygon[j];
        const MomentPair e = minus(polygon[i], a);
        const double denominator = cross(point, e);
        if (denominator == 0.0) continue;   // along the ray: its ends are met by the neighbours
        const double t = cross(a, e) / denominator;
        const double s = cross(a, point) / denominator;
        if (t > 0.0 && s >= -kRelativeRounding && s <= 1.0 + kRelativeRounding) nearest = std::min(nearest, t);
    }
    // A ray from a point strictly inside a closed polygon always leaves it.
    if (!std::isfinite(nearest)) return check;

    check.boundary = {nearest * point.mx, nearest * point.my};
    check.utilisation = 1.0 / nearest;
    if (std::abs(check.utilisation - 1.0) <= kBoundaryBand) {
        check.status = RayCheckStatus::OnBoundary;
    } else {
        check.status = check.utilisation < 1.0 ? RayCheckStatus::Inside : RayCheckStatus::Outside;
    }
    return check;
}

}  // namespace velmora
