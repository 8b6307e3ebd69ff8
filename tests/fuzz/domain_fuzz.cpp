// DOM.out (and the 1.in that says how many blocks its run writes): the
// reader never crashes, takes only whole runs, and what it takes plots.
#include "app/pictures/domain_plot.h"
#include "tests/fuzz/fuzz_check.h"
#include "exchange/domain_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::string_view text = fuzz::asText(data, size);
    (void)domainBlocksOfInput(text);
    for (const std::optional<std::size_t> blocks :
         {std::optional<std::size_t>(), std::optional<std::size_t>(1), std::optional<std::size_t>(20)}) {
        const DomainRecords records = parseDomainRecords(text, blocks);
        if (!records.ok()) {
            fuzz::require(records.blocks.empty(), "a refused file gives no records");
            continue;
        }
        fuzz::require(records.blocks.size() == 1 || records.blocks.size() == 20, "whole runs only");
        for (const auto& block : records.blocks) fuzz::require(block.size() == kDomainPointsPerBlock, "whole blocks");
        (void)domainView(records.blocks, {1.0, 1.0});
    }
    return 0;
}
