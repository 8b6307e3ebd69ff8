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
    const Drawing section = sectionPanel(*state, layout.section, 80.0);
    const Drawing strains = strainPanel(*state, layout.strains, units);
    (void)stateSummary(*state, units);
    for (const Circle& disc : shapesOf<Circle>(section)) {
        fuzz::require(disc.tag >= 0 && std::size_t(disc.tag) < state->bars.size(), "a disc names a bar");
        (void)barDescription(*state, barAt(section, disc.centre, 15.0), units);
    }
    for (const Circle& disc : shapesOf<Circle>(strains))
        fuzz::require(disc.tag >= 0 && std::size_t(disc.tag) < state->bars.size(), "a disc names a bar");
    return 0;
}
