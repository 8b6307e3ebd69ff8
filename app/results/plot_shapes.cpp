#include "plot_shapes.h"

namespace velmora {

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

}  // namespace

std::optional<UnitNames> unitNames(std::string_view pair)
{
    const auto comma = pair.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view force = trimmed(pair.substr(0, comma));
    const std::string_view length = trimmed(pair.substr(comma + 1));
    if (force.empty() || length.empty() || length.find(',') != std::string_view::npos) return std::nullopt;
    return UnitNames{std::string(force), std::string(length)};
}

}  // namespace velmora
