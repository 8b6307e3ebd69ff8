// cur.out: the reader never crashes, takes exactly the 21 records of a
// finished run, and what it takes draws as each of the three diagrams.
#include "app/pictures/curvature_plot.h"
#include "tests/fuzz/fuzz_check.h"
#include "exchange/curvature_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const CurvatureRecords records = parseCurvatureRecords(fuzz::asText(data, size));
    if (!records.ok()) {
        fuzz::require(records.records.empty(), "a refused file gives no records");
        return 0;
    }
    fuzz::require(records.records.size() == kCurvatureRecordCount, "the records of one finished run");
    for (const CurvatureComponent component :
         {CurvatureComponent::X, CurvatureComponent::Y, CurvatureComponent::Combined}) {
        const CurvatureFamily& family = curvatureFamily(component);
        (void)curvatureTable(family, records.records);
        (void)curvatureDrawing(family, records.records);
    }
    return 0;
}
