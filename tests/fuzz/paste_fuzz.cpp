// Pasted text: the load-case rows and the vertex, bar and strip blocks never
// crash the readers, and every row of the text is either taken, named in a
// message, blank or the one header.
#include <cmath>

#include "tests/fuzz/fuzz_check.h"
#include "app/results/load_cases.h"
#include "app/model/row_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace velmora;
    const std::string_view text = fuzz::asText(data, size);
    const PastedCases pasted = parseLoadCases(text);
    std::size_t rows = 0;
    bool inRow = false;
    for (const char c : text) {
        if (c == '\n') {
            inRow = false;
        } else if (c != ' ' && c != '\t' && c != '\r' && c != ';' && !inRow) {
            inRow = true;
            ++rows;
        }
    }
    fuzz::require(pasted.cases.size() + pasted.problems.size() + 1 >= rows, "no row dropped unsaid");
    for (const LoadCase& c : pasted.cases)
        fuzz::require(std::isfinite(c.n) && std::isfinite(c.mx) && std::isfinite(c.my), "finite numbers only");
    const PastedBlock block = readPastedBlock(text);
    fuzz::require(block.problem.has_value() || !block.rows.empty(), "a block is rows or a reason");
    return 0;
}
