// Caption files: the reader never crashes, keeps at most 100 entries, and
// every control of the caption table gets a text from what it read.
#include <string>

#include "tests/fuzz/fuzz_check.h"
#include "app/lang/language.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    std::vector<std::string> entries = parseCaptionEntries(std::string(fuzz::asText(data, size)));
    fuzz::require(entries.size() <= std::size_t(kMostCaptionEntries), "at most 100 entries");
    const CaptionTexts texts(std::move(entries));
    for (const CaptionTarget& target : captionTable()) (void)texts.textFor(target);
    for (int entry = -1; entry <= kMostCaptionEntries + 1; ++entry) (void)texts.text(entry);
    return 0;
}
