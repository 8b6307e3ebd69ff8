// The direction of the external action, turned into the eccentricities of the
// load point and into the red direction line of the main window's pictogram.
#pragma once

#include <string>
#include <string_view>

#include "app/model/section_model.h"

namespace velmora {

struct ActionDirection {
    std::string ex;       // text for Text1(2)
    std::string ey;       // text for Text1(3)
    // End of the direction line, as fractions of the picture's inner width and
    // height (x to the right, y downward); the line starts at (0.5, 0.5).
    double lineEndX = 0.5;
    double lineEndY = 0.0;
};

// The same direction as `degrees`, brought into (-180, 180]: 315 -> -45,
// 360 -> 0, -180 -> 180; an angle already in range is returned unchanged.
double directionDegrees(double degrees);

// The angle is measured in degrees from +y ("0°", up) towards +x ("90°",
// right); the larger eccentricity has magnitude 1.
ActionDirection actionDirection(std::string_view angleText);

// True when ex and ey both read as zero: no ultimate moment or curvature
// analysis can be run for a load without direction.
bool eccentricitiesBothZero(const SectionModel& model);

}  // namespace velmora
