// mom.out: the ultimate-moment reader never crashes, and what it reads shows
// as the seven boxes' texts.
#include "tests/fuzz/fuzz_check.h"
#include "app/results/moment_boxes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    if (const auto moments = parseUltimateMoments(fuzz::asText(data, size))) {
        for (const std::string& text : ultimateTexts(*moments)) fuzz::require(!text.empty(), "every box shows a value");
    }
    return 0;
}
