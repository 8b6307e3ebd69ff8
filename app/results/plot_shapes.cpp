/*
 * Small helpers for plot labels: a power-of-thousand scale that keeps axis numbers short, the note
 * that names that scale, and the split of a unit pair into force and length names.
 */
#include "plot_shapes.h"

#include <cmath>

namespace velmora {

namespace {

constexpr double kLargestPlainLabel = 10000.0;
constexpr double kLargestFactor = 1e15;

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

// Example: for a largest value of 2.5e7 the factor grows to 1000, then to 1e6, where 25 < 1e4
// stops the loop. The 1e15 cap ends the loop even for an infinite value.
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

std::optional<UnitNames> unitNames(std::string_view pair)
{
    // Only the first comma splits the pair; a second comma in the length part refuses the pair.
    const auto comma = pair.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view force = trimmed(pair.substr(0, comma));
    const std::string_view length = trimmed(pair.substr(comma + 1));
    if (force.empty() || length.empty() || length.find(',') != std::string_view::npos) return std::nullopt;
    return UnitNames{std::string(force), std::string(length)};
}

}  // namespace velmora
