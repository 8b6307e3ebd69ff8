// Angle of the external action to eccentricities (ex, ey).
#include "app/model/eccentricity.h"

#include <cmath>

#include "app/model/number_rules.h"

namespace velmora {
namespace {

constexpr double kPi = 3.14159265358979;
// The quarter turn as the solver takes it, not pi/2: this is why
// 60 degrees gives ey = 0.5773 and not 0.5774.
constexpr double kQuarterTurn = 1.570796;
constexpr double kSteepLimitDegrees = 45.0;
constexpr double kFlatLimitDegrees = 135.0;
constexpr int kTangentDecimals = 6;
constexpr int kCotangentDecimals = 4;

constexpr double kFullTurnDegrees = 360.0;
constexpr double kHalfTurnDegrees = 180.0;

}  // namespace

double directionDegrees(double degrees)
{
    if (!std::isfinite(degrees)) return 0.0;
    // fmod is exact, so an angle already in range keeps every bit.
    double d = std::fmod(degrees, kFullTurnDegrees);
    if (d > kHalfTurnDegrees) d -= kFullTurnDegrees;
    if (d <= -kHalfTurnDegrees) d += kFullTurnDegrees;
    return d;
}

ActionDirection actionDirection(std::string_view angleText)
{
    // 315 is the direction of -45 and 400 that of 40: the three formulas
    // below hold only between -180 and 180.
    const double degrees = directionDegrees(readNumber(angleText));
    const double radians = degrees * (kPi / 180.0);
    ActionDirection d;
    if (std::fabs(degrees) <= kSteepLimitDegrees) {
        const double t = std::tan(radians);
        d.ex = formatNumber(roundHalfEven(t, kTangentDecimals));
        d.ey = "1";
        d.lineEndX = 0.5 + 0.5 * t;
        d.lineEndY = 0.0;
    } else if (std::fabs(degrees) <= kFlatLimitDegrees) {
        const double s = radians < 0.0 ? -1.0 : 1.0;
        const double t = std::tan(kQuarterTurn - radians);
        d.ex = formatNumber(s);
        d.ey = formatNumber(roundHalfEven(s * t, kCotangentDecimals));
        d.lineEndX = 0.5 + 0.5 * s;
        d.lineEndY = 0.5 - 0.5 * s * t;
    } else {
        const double t = std::tan(radians);
        d.ex = formatNumber(roundHalfEven(-t, kTangentDecimals));
        d.ey = "-1";
        d.lineEndX = 0.5 - 0.5 * t;
        d.lineEndY = 1.0;
    }
    return d;
}

bool eccentricitiesBothZero(const SectionModel& model)
{
    return readNumber(model.ex) == 0.0 && readNumber(model.ey) == 0.0;
}

}  // namespace velmora
