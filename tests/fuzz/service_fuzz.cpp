// tensioni.out: the service-stress reader never crashes, and either refuses
// the file with a reason or gives exactly one result a case sent.
#include "tests/fuzz/fuzz_check.h"
#include "app/results/service_stresses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    static const std::vector<LoadCase> cases = {{"rara", 0, 1e8, 0}, {"trazione", -5e6, 0, 0}, {"quasi", 2.5e5, 8e7, 3.5e7}};
    ServiceTableReading reading = readServiceTable(fuzz::asText(data, size), cases);
    if (!reading.problem.empty()) {
        fuzz::require(reading.results.empty(), "a refused file gives no results");
        return 0;
    }
    fuzz::require(reading.results.size() == cases.size(), "one result a case");
    for (ServiceCaseResult& r : reading.results) {
        judgeServiceCase(r, ServiceParameters{15, 0, 13.5, 360});
        fuzz::require(!(r.verdict == ServiceVerdict::Ok) || r.utilisation <= 1.0, "OK within the limits");
    }
    return 0;
}
