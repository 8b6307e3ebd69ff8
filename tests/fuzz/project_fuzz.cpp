// Project files (.vl): the reader never crashes, and a file it accepts saves
// to a file that reads back to the same model and the same later sections.
#include "tests/fuzz/fuzz_check.h"
#include "tests/app/project/project_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const auto problem = testing::projectRoundTripProblem(fuzz::asText(data, size));
    if (problem) std::fprintf(stderr, "%s\n", problem->c_str());
    fuzz::require(!problem, "an accepted project comes back whole through a save");
    return 0;
}
