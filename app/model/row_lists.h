// Row lists (vertices, bars, FRP strips) sized by their count box, and the
// limits of the solver's tables.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/section_model.h"
#include "exchange/limits.h"

namespace velmora {

constexpr int kMaxVertices = exchange::kMaxVertices;   // the solver also stores the closing vertex
constexpr int kMaxBars = exchange::kMaxBars;
constexpr int kMaxStrips = exchange::kMaxStrips;
constexpr int kMaxDivisions = exchange::kMaxNd;        // nd: the concrete grid has nd x nd cells

enum class RowListKind { Vertices, Bars, Strips };

int maxRows(RowListKind kind);

// Rows a count text asks for: the count read, plus the header row, rounded
// half to even, less the header row again; never below zero.
int rowCountFromText(std::string_view countText);

// The message that refuses a count text (negative or above the table's limit),
// or nothing when the count is acceptable. An empty or partial text is fine.
std::optional<std::string> countProblem(RowListKind kind, std::string_view countText);

// The message that refuses nd above the grid's limit while it is being typed.
std::optional<std::string> divisionsProblem(std::string_view ndText);

// Re-sizes a row list: existing rows keep their cells, new rows are empty.
template <class Row>
void resizeRows(std::vector<Row>& rows, int count)
{
    rows.resize(count < 0 ? 0 : static_cast<std::size_t>(count));
}

// A block of rows pasted from a spreadsheet or a text: in each line cells
// separated by tabs, by semicolons or by blanks, decimal point or comma. Cells come out as
// numbers with the decimal point ("2,5" -> "2.5"); an empty cell between two
// separators stays empty.
struct PastedBlock {
    std::vector<std::vector<std::string>> rows;
    int width = 0;                        // cells of the widest row
    std::optional<std::string> problem;   // the message that refuses the whole block
};
PastedBlock readPastedBlock(std::string_view text);

// The rows of a list as long as its count has ever made it: rows a smaller
// count drops are kept here and come back when the count grows again, so
// retyping 20 as 21 (passing through 2) loses nothing.
template <class Row>
class RowMemory {
public:
    // Forget every dropped row: the list is what `rows` holds now.
    void reset(const std::vector<Row>& rows) { kept_ = rows; }

    // Re-sizes `rows` to `count`: the edits made to `rows` are kept first,
    // then rows beyond `count` wait here and missing rows come back from here
    // (or start empty).
    void resize(std::vector<Row>& rows, int count)
    {
        if (kept_.size() < rows.size()) kept_.resize(rows.size());
        std::copy(rows.begin(), rows.end(), kept_.begin());
        const std::size_t wanted = count < 0 ? 0 : static_cast<std::size_t>(count);
        if (kept_.size() < wanted) kept_.resize(wanted);
        rows.assign(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(wanted));
    }

private:
    std::vector<Row> kept_;
};

}  // namespace velmora
