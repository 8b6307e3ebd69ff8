// stato.out: the reader never crashes or reads past its numbers, and a state
// it accepts draws and describes itself without indexing outside its tables.
#include "tests/fuzz/fuzz_check.h"
#include "app/pictures/state_picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const auto state = readUltimateState(fuzz::asText(data, size));
    if (!state) return 0;
    fuzz::require(state->outline.size() <= 99 && state->bars.size() <= 100 && state->fibres.size() <= 100 * 100,
                  "counts within the solver's tables");
    const StateUnits units{"N", "mm"};
    const StateLayout layout = layoutStatePanels(900, 600, 5, 16);
    const StatePicture section = sectionPanel(*state, layout.section, 80.0);
    const StatePicture strains = strainPanel(*state, layout.strains, units);
    (void)stateSummary(*state, units);
    for (const StateDisc& disc : section.discs) {
        fuzz::require(disc.bar >= 0 && std::size_t(disc.bar) < state->bars.size(), "a disc names a bar");
        (void)barDescription(*state, barAt(section, disc.centre, 15.0), units);
    }
    for (const StateDisc& disc : strains.discs)
        fuzz::require(disc.bar >= 0 && std::size_t(disc.bar) < state->bars.size(), "a disc names a bar");
    return 0;
}
