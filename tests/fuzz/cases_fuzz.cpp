// casi.out: the load-case table's reader never crashes, and gives either a
// result for every case sent, in order, or the one problem that refuses the
// file. The cases sent are those fuzz.sh runs the examples with.
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "app/results/load_case_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static const std::vector<LoadCase> sent = {
        {"C1", 500000, 1e8, 0}, {"C2", -100000, 0, 3e7}, {"C3", 0, 5e7, 5e7}, {"C4", 1000000, 0, 0}};
    const CaseTableReading reading = readCaseTable(fuzz::asText(data, size), sent);
    fuzz::require(!reading.problem.empty() || reading.results.size() == sent.size(),
                  "every case a result, or a problem");
    for (const CaseResult& r : reading.results) (void)verdictText(r.verdict);
    return 0;
}
