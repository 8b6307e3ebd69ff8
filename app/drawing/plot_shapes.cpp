/*
 * Holds the label-scaling helpers for result plots: thousandsFactor divides by 1000 until the
 * largest value drops under 10000, and factorNote writes the chosen factor for display.
 */
#include "app/drawing/plot_shapes.h"

#include <cmath>

namespace velmora {

namespace {

constexpr double kLargestPlainLabel = 10000.0;
constexpr double kLargestFactor = 1e15;

}  // namespace

double thousandsFactor(double largest)
{
    double factor = 1.0;
    while (largest / factor >= kLargestPlainLabel && factor < kLargestFactor) factor *= 1000.0;
    return factor;
}

std::string factorNote(double factor, bool spaced)
{
    if (factor == 1.0) return {};
    const std::string x = spaced ? "x " : "x";
    if (factor == 1000.0) return x + "1000";
    // Factors below 1 too: their exponent is negative.
    return x + "10^" + std::to_string(std::lround(std::log10(factor)));
}


}  // namespace velmora
