// Sizing of the vertex, bar and strip lists.
#include "row_lists.h"

#include "number_rules.h"

namespace velmora {
namespace {

struct ListLimit {
    int maximum;
    const char* tooMany;
    const char* negative;
};

const ListLimit& limitOf(RowListKind kind)
{
    static const ListLimit kVertices{kMaxVertices, "Numero massimo di vertici: 99",
                                     "Il numero di vertici non può essere negativo"};
    static const ListLimit kBars{kMaxBars, "Numero massimo di barre di acciaio: 100",
                                 "Il numero di barre non può essere negativo"};
    static const ListLimit kStrips{kMaxStrips, "Numero massimo di segmenti di fibra: 100",
                                   "Il numero di segmenti non può essere negativo"};
    switch (kind) {
    case RowListKind::Vertices: return kVertices;
    case RowListKind::Bars: return kBars;
    case RowListKind::Strips: return kStrips;
    }
    return kVertices;
}

// The count as the grid re-sizing rule reads it, before any clamping.
double rowsRequested(std::string_view countText)
{
    return roundHalfEven(readNumber(countText) + 1.0, 0) - 1.0;
}

}  // namespace

int maxRows(RowListKind kind) { return limitOf(kind).maximum; }

int rowCountFromText(std::string_view countText)
{
    const double rows = rowsRequested(countText);
    if (rows < 0.0) return 0;
    if (rows > 1.0e6) return 1000000;   // far beyond every table: refused by countProblem
    return static_cast<int>(rows);
}

std::optional<std::string> countProblem(RowListKind kind, std::string_view countText)
{
    const ListLimit& limit = limitOf(kind);
    const double rows = rowsRequested(countText);
    if (rows < 0.0) return std::string(limit.negative);
    if (rows > limit.maximum) return std::string(limit.tooMany);
    return std::nullopt;
}

std::optional<std::string> divisionsProblem(std::string_view ndText)
{
    if (readNumber(ndText) > kMaxDivisions) return std::string("Numero massimo di divisioni nd: 100");
    return std::nullopt;
}

}  // namespace velmora
