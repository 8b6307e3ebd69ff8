// The force/length unit pairs offered in the main window's combo box.
#include "app/model/section_model.h"

namespace velmora {

const std::vector<std::string>& UnitSystem::pairs()
{
    // Irregular spacing kept exactly as the engineers know these entries.
    static const std::vector<std::string> kPairs{
        "N   , cm", "N   , m", "kN , cm", "kN , m", "Kgf , cm", "Kgf , m",
        "N   , mm", "kN  , mm", "Kip, mm", "Kip, ft", "lb ,in", "lb, ft"};
    return kPairs;
}

std::optional<UnitNames> unitNames(std::string_view pair)
{
    const auto trimmed = [](std::string_view text) {
        const auto first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos) return std::string_view{};
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    };
    const auto comma = pair.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    const std::string_view force = trimmed(pair.substr(0, comma));
    const std::string_view length = trimmed(pair.substr(comma + 1));
    if (force.empty() || length.empty() || length.find(',') != std::string_view::npos) return std::nullopt;
    return UnitNames{std::string(force), std::string(length)};
}

}  // namespace velmora
