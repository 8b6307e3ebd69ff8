// Row lists (vertices, bars, FRP strips) sized by their count box, and the
// limits of the solver's tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "section_model.h"

namespace velmora {

constexpr int kMaxVertices = 99;      // the solver also stores the closing vertex
constexpr int kMaxBars = 100;
constexpr int kMaxStrips = 100;
constexpr int kMaxDivisions = 100;    // nd: the concrete grid has nd x nd cells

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

}  // namespace velmora
