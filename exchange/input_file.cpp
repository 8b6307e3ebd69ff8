/*
 * Builds the bytes of 1.in from a record of field texts, and reads or edits a 1.in text by line
 * position. inputFileText writes every line through Lines, so each line ends in CR LF, and it puts
 * the labels and values on the fixed lines that InputLine numbers. concreteLawOfInput and
 * inputWithLoadTexts find their lines by those same numbers, so they hold only for a text laid out
 * the way the writer lays it out. inputWithAnalysis works from the other end and changes only the
 * last line.
 */
#include "exchange/input_file.h"

#include <algorithm>
#include <cmath>

#include "exchange/fields.h"

namespace velmora {

namespace {

constexpr const char* kFieldGap = "   ";   // between two fields of a row

// The lines before the outline, in file order (from 0); the rows of the
// outline, the laws, the bars and the strips follow from the counts.
enum InputLine : std::size_t {
    kFirstTitleLine = 0,
    kAxialForceLine = 4,
    kEccentricityXLine = 6,
    kEccentricityYLine = 8,
    kVertexCountLine = 10,
    kFirstVertexLine = 12,
};

class Lines {
public:
    // Each added text becomes one CR LF record, so the number of add calls so far is the line
    // number the next text lands on.
    void add(std::string_view text) { bytes_.append(text).append(kRecordEnd); }
    std::string bytes() && { return std::move(bytes_); }
private:
    std::string bytes_;
};

std::string point(const InputPoint& p) { return p.x + kFieldGap + p.y; }

// The row number of a vertex as the file prints it: a sign place, the
// digits, a blank.
std::string rowNumber(std::size_t number) { return " " + std::to_string(number) + " "; }

// The lines of a text, each without its line end.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    // Splits on LF only, so a CR before it stays at the end of the line. A final line end adds no
    // empty line, because the loop stops once start reaches the size; an empty text gives no
    // lines.
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::string inputFileText(const InputRecord& r)
{
    Lines lines;
    lines.add("PROGRAMMA PRESSOFLESSIONE DEVIATA - FILE DI INPUT");
    lines.add(" VERS.  2.1    R. QUERMATIX      01.01.07");
    lines.add("   ********************************    ");
    lines.add("N ");
    lines.add(r.axialForce);
    lines.add("ex");
    lines.add(r.ex);
    lines.add("ey");
    lines.add(r.ey);

    lines.add("Numero di Vertici");
    lines.add(r.vertexCount);
    lines.add("N\xB0  X   Y");   // the degree sign in Latin-1
    // Rows are numbered from 1 and written for every outline entry, the closing row included,
    // while the count line holds vertexCount as typed. The readers locate the law from that count,
    // so the count and the rows must agree.
    for (std::size_t i = 0; i < r.outline.size(); ++i) lines.add(rowNumber(i + 1) + kFieldGap + point(r.outline[i]));

    lines.add("CLS");
    for (const std::string& value : r.concrete) lines.add(value);
    lines.add("ACCIAIO");
    for (const std::string& value : r.steel) lines.add(value);

    lines.add("FERRI");
    lines.add(r.barCount);
    lines.add(" X      Y    DIAMETRO");
    for (const InputBar& b : r.bars) lines.add(point(b.at) + kFieldGap + b.area);

    lines.add("FIBRA");
    lines.add(r.stripFlag);
    lines.add(r.stripCount);
    for (const InputStrip& s : r.strips) {
        lines.add(s.thickness);
        lines.add(point(s.start));
        lines.add(point(s.end));
    }
    lines.add(r.frpLaw);
    lines.add(r.frpUltimateStrain);
    lines.add(r.frpModulus);

    lines.add("Tolleranza");
    lines.add(r.tolerance);
    lines.add("nd");
    lines.add(r.nd);
    lines.add(std::string(1, static_cast<char>(r.code)));
    return std::move(lines).bytes();
}

std::optional<double> concreteLawOfInput(std::string_view text)
{
    const std::vector<std::string_view> lines = linesOf(text);
    // A line counts only when it holds exactly one number; a missing line, a token that is no
    // number, or two numbers all give nothing.
    const auto numberOn = [&](std::size_t line) -> std::optional<double> {
        if (line >= lines.size()) return std::nullopt;
        const auto values = readResultNumbers(lines[line]);
        if (!values || values->size() != 1) return std::nullopt;
        return values->front();
    };
    const auto vertices = numberOn(kVertexCountLine);
    if (!vertices || !(*vertices >= 0.0 && *vertices <= 1000.0) || *vertices != std::floor(*vertices))
        return std::nullopt;
    // The vertices and the closing row, the label CLS, then the law's code.
    return numberOn(kFirstVertexLine + std::size_t(*vertices) + 1 + 1);
}

std::string inputWithLoadTexts(std::string_view text, std::string_view n, std::string_view ex, std::string_view ey)
{
    std::string out;
    out.reserve(text.size() + 64);
    std::size_t line = kFirstTitleLine;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view kept = text.substr(start, end - start);
        // The CR is taken off and put back after the new text, so each line keeps its own end, CR
        // LF or LF alone; a last line without an LF stays without one.
        const bool crlf = !kept.empty() && kept.back() == '\r';
        if (crlf) kept.remove_suffix(1);
        if (line == kAxialForceLine) out += n;
        else if (line == kEccentricityXLine) out += ex;
        else if (line == kEccentricityYLine) out += ey;
        else out += kept;
        if (crlf) out += '\r';
        if (!last) out += '\n';
        start = end + 1;
        ++line;
    }
    return out;
}

std::string inputWithAnalysis(std::string_view input, char code)
{
    std::string text(input);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const std::size_t lineStart = text.find_last_of('\n');
    // Cuts after the last LF, keeping the earlier lines with their ends; without any LF, only the
    // code line remains. Example: "A\r\n1\r\n" is trimmed to "A\r\n1", cut to "A\r\n", and then
    // gets the code and CR LF.
    text.erase(lineStart == std::string::npos ? 0 : lineStart + 1);
    return text + code + kRecordEnd;
}

}  // namespace velmora
