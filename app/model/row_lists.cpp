// Sizing of the vertex, bar and strip lists.
#include "app/model/row_lists.h"

#include "app/lang/messages.h"
#include "app/model/number_rules.h"

#include <algorithm>

namespace velmora {
namespace {

// The row limit of one list and the two messages that refuse its count; the messages stay
// untranslated here and pass through say only when returned.
struct ListLimit {
    int maximum;
    const char* tooMany;
    const char* negative;
};

// Each limit is built once on first call; the return after the switch covers a value outside the
// enumeration.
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
    // Adding the header row before rounding and removing it after makes the halves round on the
    // header-inclusive count: "2.5" gives 3.5, which rounds to 4, so 3 rows; "1.5" gives 2.5,
    // which rounds to 2, so 1 row; "abc" reads 0 and gives 0.
    return roundHalfEven(readNumber(countText) + 1.0, 0) - 1.0;
}

}  // namespace

int maxRows(RowListKind kind) { return limitOf(kind).maximum; }

int rowCountFromText(std::string_view countText)
{
    // This is the same reading countProblem uses, so a count it accepts sizes the grid to exactly
    // that many rows.
    const double rows = rowsRequested(countText);
    if (rows < 0.0) return 0;
    // The value is capped before the cast so a huge count cannot overflow the int conversion.
    if (rows > 1.0e6) return 1000000;   // far beyond every table: refused by countProblem
    return static_cast<int>(rows);
}

std::optional<std::string> countProblem(RowListKind kind, std::string_view countText)
{
    const ListLimit& limit = limitOf(kind);
    const double rows = rowsRequested(countText);
    // The uncapped value is compared here, so "1e9" is refused even though rowCountFromText caps
    // it; "12abc" reads 12 and passes.
    if (rows < 0.0) return say(limit.negative);
    if (rows > limit.maximum) return say(limit.tooMany);
    return std::nullopt;
}

std::optional<std::string> divisionsProblem(std::string_view ndText)
{
    // Only a value above the limit is refused; a negative or unreadable nd gets no message here.
    if (readNumber(ndText) > kMaxDivisions) return say("Numero massimo di divisioni nd: 100");
    return std::nullopt;
}

PastedBlock readPastedBlock(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    // The loop runs one step past the end with a supplied newline, so a last line without a
    // terminator is still kept.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : '\n';
        // A CR before an LF is skipped so the pair ends one line; a lone CR ends a line by itself.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (c == '\n' || c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // Only trailing blank lines are dropped; a blank line in the middle stays as a row with no
    // cells.
    auto blank = [](const std::string& l) { return l.find_first_not_of(" \t") == std::string::npos; };
    while (!lines.empty() && blank(lines.back())) lines.pop_back();

    PastedBlock block;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        // Each line's separator: tabs (a spreadsheet's copy), else
        // semicolons, else runs of blanks.
        const char separator = lines[n].find('\t') != std::string::npos  ? '\t'
                               : lines[n].find(';') != std::string::npos ? ';'
                                                                         : ' ';
        std::vector<std::string> fields;
        std::string field;
        bool inField = false;
        for (std::size_t i = 0; i <= lines[n].size(); ++i) {
            const char c = i < lines[n].size() ? lines[n][i] : separator;
            if (separator == ' ' ? (c == ' ' || c == '\t') : c == separator) {
                // With tabs or semicolons every separator closes a cell, so "1;;2" gives three
                // cells with an empty middle one; with blanks, runs collapse, so "  1   2" gives
                // two.
                if (separator != ' ' || inField) fields.push_back(field);
                field.clear();
                inField = false;
            } else {
                field.push_back(c);
                inField = true;
            }
        }
        for (std::string& f : fields) {
            const std::size_t first = f.find_first_not_of(" ");
            f = first == std::string::npos ? std::string() : f.substr(first, f.find_last_not_of(" ") - first + 1);
            // The text before the comma change is kept so the message quotes what was pasted.
            const std::string typed = f;
            // A decimal comma is a decimal point; "1.234,5" stays no number.
            if (f.find('.') == std::string::npos) {
                const std::size_t comma = f.find(',');
                // A comma becomes the point only when there is no point and exactly one comma:
                // "2,5" becomes "2.5", while "1,2,3" stays and is refused.
                if (comma != std::string::npos && f.find(',', comma + 1) == std::string::npos) f[comma] = '.';
            }
            // Empty cells pass, but one unreadable cell refuses the whole block, reported with its
            // 1-based line number.
            if (!f.empty() && !readNumberWhole(f).whole) {
                block.problem = fillIn(say("Riga %1 del testo incollato: \"%2\" non è un numero. Non è stato "
                                           "incollato nulla."),
                                       {std::to_string(n + 1), typed});
                block.rows.clear();
                block.width = 0;
                return block;
            }
        }
        // Rows may differ in length; width records the longest.
        block.width = std::max(block.width, static_cast<int>(fields.size()));
        block.rows.push_back(std::move(fields));
    }
    if (block.rows.empty()) block.problem = say("Il testo da incollare è vuoto.");
    return block;
}

}  // namespace velmora
