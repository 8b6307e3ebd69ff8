// The force/length unit pairs offered in the main window's combo box.
#include "section_model.h"

namespace velmora {

const std::vector<std::string>& UnitSystem::pairs()
{
    // Irregular spacing kept exactly as the engineers know these entries.
    static const std::vector<std::string> kPairs{
        "N   , cm", "N   , m", "kN , cm", "kN , m", "Kgf , cm", "Kgf , m",
        "N   , mm", "kN  , mm", "Kip, mm", "Kip, ft", "lb ,in", "lb, ft"};
    return kPairs;
}

}  // namespace velmora
