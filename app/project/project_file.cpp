// Writer and reader of the project files. Writer and reader agree line by
// line; the reader checks what gives the file its shape (every line present,
// the counts, the numbers of the vertex, bar and strip lines) and takes the
// texts whole, so a model comes back exactly as it was typed.
#include "app/project/project_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

#include "app/model/law_presets.h"
#include "app/lang/messages.h"
#include "app/model/number_rules.h"
#include "app/model/row_lists.h"
#include "app/model/shape_generators.h"
#include "exchange/whole_file.h"

namespace velmora {
namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kFieldGap = "   ";             // between two patterned fields
constexpr const char* kCoordinateHeader = "N\xB0  X   Y";   // Latin-1 degree sign
// The optional section after the angle line: the load-case table.
constexpr std::string_view kLoadCaseLabel = "VERIFICHE";
// The optional line after the angle line (and the load cases) that names the
// design-code choices of the two laws: label, concrete and steel choice
// joined by '|'.
constexpr std::string_view kLawChoiceLabel = "NORMATIVA|";
constexpr double kMostLoadCases = 100000;
// The optional section after the others: the service-stress settings of the
// load-case table, four texts (n, fct, allowable concrete and steel stress).
constexpr std::string_view kServiceLabel = "ESERCIZIO";

// Law texts in the order of the file: type, Eps 1, Eps 2, Eps 3, E1, E2, E3,
// as indices into the law record (type, Eps 1, E1, Eps 2, E2, Eps 3, E3).
constexpr std::size_t kLawFileOrder[7] = {0, 1, 3, 5, 2, 4, 6};

// ---------------------------------------------------------------------------
// Latin-1 on disk, UTF-8 in the model (the texts of the entry boxes).

std::string latin1FromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\n') {
            out.push_back(' ');   // a line end inside a text would shift every later line
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            out.push_back(code < 0x100 ? static_cast<char>(code) : '?');
            ++i;
        } else {
            // A character beyond Latin-1: its continuation bytes are skipped.
            out.push_back('?');
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) ++i;
        }
    }
    return out;
}

std::string utf8FromLatin1(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out.push_back(ch);
        } else {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// The value of a text that is wholly one decimal number (blanks around it
// aside); nothing for an empty text.
std::optional<double> wholeNumber(std::string_view text)
{
    if (trimmed(text).empty()) return std::nullopt;
    const NumberReading reading = readNumberWhole(text);
    if (!reading.whole) return std::nullopt;
    return reading.value;
}

int listRows(RowListKind kind, std::string_view countText)
{
    return std::min(rowCountFromText(countText), maxRows(kind));
}

const char* countName(RowListKind kind)
{
    switch (kind) {
    // Keys of the message table: a refusal says them in the language of the run.
    case RowListKind::Vertices: return "il numero di vertici (da 0 a 99)";
    case RowListKind::Bars: return "il numero di barre (da 0 a 100)";
    case RowListKind::Strips: return "il numero di segmenti di fibra (da 0 a 100)";
    }
    return "";
}

// A count typed into a count box can reach the file as typed: it must be
// empty or wholly a number, and within the table's limits.
bool countReadable(RowListKind kind, std::string_view countText)
{
    return (trimmed(countText).empty() || wholeNumber(countText)) && !countProblem(kind, countText);
}

template <class Row>
Row rowOrEmpty(const std::vector<Row>& rows, int index)
{
    return index < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(index)] : Row{};
}

// ---------------------------------------------------------------------------
// Writer.

class Lines {
public:
    void text(std::string_view value) { bytes_ += latin1FromUtf8(value) + kLineEnd; }
    void raw(std::string_view value) { (bytes_ += value) += kLineEnd; }
    std::string bytes() && { return std::move(bytes_); }
private:
    std::string bytes_;
};

std::string mask3(const std::string& value) { return formatMask3(readNumber(value)); }

std::string numbered(int k) { return formatPrinted(k) + kFieldGap; }

int shapeCode(ShapeKind kind)
{
    switch (kind) {
    case ShapeKind::Qualsiasi: return 0;
    case ShapeKind::Circolare: return 1;
    case ShapeKind::Rettangolare: return 2;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Reader.

struct Refusal {
    int line;
    std::string expected;
    std::string found;
};

class LineReader {
public:
    explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

    // The next line of the layout, without its line end; refused when the
    // file ends before it.
    std::string_view next(const std::string& expected)
    {
        ++line_;
        if (pos_ >= bytes_.size()) throw Refusal{line_, expected, say("la fine del file")};
        const std::size_t end = bytes_.find('\n', pos_);
        std::string_view text = bytes_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
        pos_ = end == std::string_view::npos ? bytes_.size() : end + 1;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        return text;
    }

    // A text line whole. A carriage return inside it (not a line end) reads
    // as a blank, as the writer writes it, so a text saved again comes back
    // the same.
    std::string text(const std::string& expected)
    {
        std::string line = utf8FromLatin1(next(expected));
        std::replace(line.begin(), line.end(), '\r', ' ');
        return line;
    }

    void skip(const std::string& expected) { next(expected); }

    // A line of `count` numbers separated by blanks or commas.
    std::vector<double> numbers(std::size_t count, const std::string& expected)
    {
        const std::string_view text = next(expected);
        std::vector<double> values;
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t start = text.find_first_not_of(" \t,", i);
            if (start == std::string_view::npos) break;
            std::size_t stop = text.find_first_of(" \t,", start);
            if (stop == std::string_view::npos) stop = text.size();
            const std::optional<double> value = wholeNumber(text.substr(start, stop - start));
            if (!value) refuse(expected, text);
            values.push_back(*value);
            i = stop;
        }
        if (values.size() != count) refuse(expected, text);
        return values;
    }

    // A number the writer printed itself; a blank line reads as 0.
    double printed(const std::string& expected)
    {
        const std::string_view text = next(expected);
        if (trimmed(text).empty()) return 0.0;
        const std::optional<double> value = wholeNumber(text);
        if (!value) refuse(expected, text);
        return *value;
    }

    // A count as typed: empty or a number within the table's limits.
    std::string count(RowListKind kind)
    {
        const std::string expected = countName(kind);
        const std::string_view text = next(expected);
        if (!countReadable(kind, text)) refuse(expected, text);
        return utf8FromLatin1(text);
    }

    int line() const { return line_; }

    [[noreturn]] void refuse(const std::string& expected, std::string_view found) const
    {
        throw Refusal{line_, expected, "\"" + utf8FromLatin1(found) + "\""};
    }

    std::string rest() const { return std::string(bytes_.substr(std::min(pos_, bytes_.size()))); }

    // True when the next line begins with `label`.
    bool startsWith(std::string_view label) const
    {
        return pos_ < bytes_.size() && bytes_.substr(pos_, label.size()) == label;
    }

    // True when the next line is `label` (an optional section): the whole
    // line, blanks after it aside, so "VERIFICHE2" is no such label.
    bool nextLineIs(std::string_view label) const
    {
        if (pos_ >= bytes_.size()) return false;
        const std::size_t end = bytes_.find('\n', pos_);
        std::string_view text = bytes_.substr(pos_, end == std::string_view::npos ? std::string_view::npos : end - pos_);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        return text.substr(0, label.size()) == label && trimmed(text.substr(label.size())).empty();
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    int line_ = 0;
};

std::string nth(const char* what, int k) { return say(what) + " " + std::to_string(k); }

// A number of a value line as the model's text. A value too small for a
// normal double reads as 0: its printed form would not read back to it.
std::string numberText(double value)
{
    return formatNumber(std::fabs(value) < std::numeric_limits<double>::min() ? 0.0 : value);
}

// A coordinate, area or thickness as the file's pattern holds it (`decimals`
// decimals): the writer prints it so, and a value typed with more decimals
// into the file by hand would otherwise change when the project is saved.
std::string patterned(double value, int decimals)
{
    return numberText(readNumber(formatMask(value, decimals)));
}

void readLaw(LineReader& in, LawTexts& law, const char* material)
{
    static const char* const kNames[7] = {"il tipo di legame", "Eps 1", "E1", "Eps 2", "E2", "Eps 3", "E3"};
    for (const std::size_t field : kLawFileOrder)
        law[field] = in.text(say(kNames[field]) + " " + say(material));
}

// The choices are kept only while the laws read above still hold them; a
// choice the law no longer matches (or cannot be read) is "personalizzato".
// True when the next line was the choices' line.
bool readLawChoices(LineReader& in, SectionModel& m)
{
    if (!in.startsWith(kLawChoiceLabel)) return false;
    const std::string line = in.text("le scelte da normativa dei legami");
    const std::string_view choices = std::string_view(line).substr(kLawChoiceLabel.size());
    const std::size_t bar = choices.find('|');
    const std::string_view concrete = choices.substr(0, bar);
    const std::string_view steel = bar == std::string_view::npos ? std::string_view{} : choices.substr(bar + 1);
    if (heldConcreteChoice(concrete, m.concrete)) m.concreteChoice = std::string(concrete);
    if (heldSteelChoice(steel, m.steel)) m.steelChoice = std::string(steel);
    return true;
}

}  // namespace

std::string projectFileBytes(const SectionModel& model, std::string_view following)
{
    Lines lines;
    lines.raw("N ");
    lines.text(model.axialForce);
    lines.raw("ex");
    lines.text(model.ex);
    lines.raw("ey");
    lines.text(model.ey);
    lines.raw("");

    const bool rectangle = model.shape == ShapeKind::Rettangolare;
    const std::string vertexCount = rectangle ? std::to_string(kRectangleVertices) : model.vertexCount;
    lines.raw("Numero di Vertici");
    lines.text(vertexCount);
    lines.raw("Coordinate");
    lines.raw(kCoordinateHeader);
    const int vertexRows = listRows(RowListKind::Vertices, vertexCount);
    for (int i = 0; i <= vertexRows; ++i) {
        // The last line repeats vertex 1 under the number n+1.
        const VertexRow v = rowOrEmpty(model.vertices, i < vertexRows ? i : 0);
        lines.raw(numbered(i + 1) + mask3(v.x) + kFieldGap + mask3(v.y));
    }

    for (const std::size_t field : kLawFileOrder) lines.text(model.concrete[field]);
    lines.raw("");
    for (const std::size_t field : kLawFileOrder) lines.text(model.steel[field]);
    lines.raw("");

    lines.text(model.barCount);
    lines.raw(kCoordinateHeader);
    const int barRows = listRows(RowListKind::Bars, model.barCount);
    for (int i = 0; i < barRows; ++i) {
        const BarRow b = rowOrEmpty(model.bars, i);
        lines.raw(numbered(i + 1) + mask3(b.x) + kFieldGap + mask3(b.y) + kFieldGap +
                  formatMask7(readNumber(b.area)));
    }
    lines.raw("");
    lines.raw("");

    lines.raw("Tolleranza=");
    lines.text(model.tolerance);
    lines.raw("nd=");
    lines.text(model.nd);
    lines.text(model.units.text);
    lines.raw(formatPrinted(shapeCode(model.shape)));
    lines.text(model.diameterOrHeight);

    const int stripRows = listRows(RowListKind::Strips, model.stripCount);
    lines.raw(formatPrinted(readNumber(model.stripCount)));
    for (int i = 0; i < stripRows; ++i) {
        const StripRow s = rowOrEmpty(model.strips, i);
        lines.raw(mask3(s.xIn) + kFieldGap + mask3(s.yIn));
        lines.raw(mask3(s.xFin) + kFieldGap + mask3(s.yFin));
        lines.raw(formatMask6(readNumber(s.spess)));
    }
    lines.text(model.frpUltimateStrain);
    lines.text(model.frpModulus);
    lines.raw(formatPrinted(readNumber(model.width)));
    lines.raw(formatPrinted(readNumber(model.angle)));
    // The load-case table, only when it holds rows: a file without it is the
    // layout above alone, as readers that stop at the angle line expect.
    if (!model.loadCases.empty()) {
        lines.raw(kLoadCaseLabel);
        lines.raw(formatPrinted(static_cast<double>(model.loadCases.size())));
        for (const LoadCaseRow& row : model.loadCases) {
            lines.text(row.name);
            lines.text(row.n);
            lines.text(row.mx);
            lines.text(row.my);
        }
    }
    // Only a choice the law still holds is named in the file.
    const std::string concreteChoice = heldConcreteChoice(model.concreteChoice, model.concrete) ? model.concreteChoice : "";
    const std::string steelChoice = heldSteelChoice(model.steelChoice, model.steel) ? model.steelChoice : "";
    if (!concreteChoice.empty() || !steelChoice.empty())
        lines.text(std::string(kLawChoiceLabel) + concreteChoice + "|" + steelChoice);
    if (model.service != ServiceSettings{}) {
        lines.raw(kServiceLabel);
        lines.text(model.service.n);
        lines.text(model.service.fct);
        lines.text(model.service.sigmaC);
        lines.text(model.service.sigmaS);
    }
    return std::move(lines).bytes() + std::string(following);
}

std::optional<std::string> projectProblem(const SectionModel& model)
{
    struct Count {
        RowListKind kind;
        const std::string& text;
        const char* name;
    };
    const std::string rectangleCount = std::to_string(kRectangleVertices);
    const Count counts[] = {
        {RowListKind::Vertices, model.shape == ShapeKind::Rettangolare ? rectangleCount : model.vertexCount,
         "vertici"},
        {RowListKind::Bars, model.barCount, "barre di acciaio"},
    };
    for (const Count& c : counts) {
        if (!trimmed(c.text).empty() && !wholeNumber(c.text))
            return fillIn(say("Il numero di %1 \"%2\" non è un numero"), {say(c.name), c.text});
        if (auto problem = countProblem(c.kind, c.text)) return problem;
    }
    // The strip count is written as the number it reads as.
    return countProblem(RowListKind::Strips, model.stripCount);
}

std::filesystem::path withProjectExtension(const std::filesystem::path& chosen)
{
    const std::u8string name = chosen.filename().u8string();
    const std::u8string extension = u8".vl";
    const bool hasExtension = name.size() >= extension.size() &&
                              std::equal(extension.rbegin(), extension.rend(), name.rbegin(), [](char8_t a, char8_t b) {
                                  return std::tolower(static_cast<unsigned char>(a)) ==
                                         std::tolower(static_cast<unsigned char>(b));
                              });
    if (hasExtension) return chosen;
    std::filesystem::path withExtension = chosen;
    withExtension += kProjectExtension;
    return withExtension;
}

std::optional<std::string> saveProject(const SectionModel& model, const std::filesystem::path& file,
                                       std::string_view following)
{
    if (auto problem = projectProblem(model)) return *problem + say(": il progetto non può essere salvato");
    const std::u8string shown = file.u8string();
    const std::string failure = fillIn(say("Impossibile scrivere il file %1"), {std::string(shown.begin(), shown.end())});
    if (!writeWholeFile(file, projectFileBytes(model, following))) return failure;
    return std::nullopt;
}

ProjectReading parseProject(std::string_view bytes)
{
    LineReader in(bytes);
    LoadedProject project;
    SectionModel& m = project.model;
    try {
        in.skip("l'etichetta \"N \"");
        m.axialForce = in.text("lo sforzo normale N");
        in.skip("l'etichetta \"ex\"");
        m.ex = in.text("l'eccentricit\xC3\xA0 ex");
        in.skip("l'etichetta \"ey\"");
        m.ey = in.text("l'eccentricit\xC3\xA0 ey");
        in.skip("una riga vuota");
        in.skip("l'etichetta \"Numero di Vertici\"");
        m.vertexCount = in.count(RowListKind::Vertices);
        const int vertexCountLine = in.line();
        in.skip("l'etichetta \"Coordinate\"");
        in.skip("l'intestazione delle coordinate");
        const int vertexRows = rowCountFromText(m.vertexCount);
        for (int k = 1; k <= vertexRows; ++k) {
            const std::vector<double> v = in.numbers(3, nth("il vertice", k) + " (numero, X, Y)");
            m.vertices.push_back({patterned(v[1], 3), patterned(v[2], 3)});
        }
        in.numbers(3, "la riga che chiude il contorno (numero, X, Y)");

        readLaw(in, m.concrete, "del calcestruzzo");
        in.skip("una riga vuota");
        readLaw(in, m.steel, "dell'acciaio");
        in.skip("una riga vuota");

        m.barCount = in.count(RowListKind::Bars);
        in.skip("l'intestazione delle barre");
        const int barRows = rowCountFromText(m.barCount);
        for (int k = 1; k <= barRows; ++k) {
            const std::vector<double> b = in.numbers(4, nth("la barra", k) + " (numero, X, Y, AREA)");
            m.bars.push_back({patterned(b[1], 3), patterned(b[2], 3), patterned(b[3], 7)});
        }
        in.skip("una riga vuota");
        in.skip("una riga vuota");

        in.skip("l'etichetta \"Tolleranza=\"");
        m.tolerance = in.text("la tolleranza");
        in.skip("l'etichetta \"nd=\"");
        m.nd = in.text("nd");
        m.units.text = in.text("le unit\xC3\xA0 di misura");
        const std::string shapeName = "la forma della sezione (0, 1 o 2)";
        const std::string_view shapeLine = in.next(shapeName);
        const std::optional<double> shape = trimmed(shapeLine).empty() ? 0.0 : wholeNumber(shapeLine);
        if (shape == 1.0)
            m.shape = ShapeKind::Circolare;
        else if (shape == 2.0)
            m.shape = ShapeKind::Rettangolare;
        else if (shape != 0.0)
            in.refuse(shapeName, shapeLine);
        // A rectangle is saved with its four vertices: a file that gives it
        // another count would lose vertices at the next save.
        if (m.shape == ShapeKind::Rettangolare) {
            if (vertexRows != kRectangleVertices)
                throw Refusal{vertexCountLine, "4 vertici per la sezione rettangolare (forma 2 alla riga " +
                                                   std::to_string(in.line()) + ")",
                              "\"" + m.vertexCount + "\""};
            m.vertexCount = std::to_string(kRectangleVertices);
        }
        m.diameterOrHeight = in.text("il diametro o l'altezza H");

        const std::string stripCount = countName(RowListKind::Strips);
        m.stripCount = numberText(in.printed(stripCount));
        if (countProblem(RowListKind::Strips, m.stripCount)) in.refuse(stripCount, m.stripCount);
        const int stripRows = rowCountFromText(m.stripCount);
        for (int k = 1; k <= stripRows; ++k) {
            const std::vector<double> start = in.numbers(2, nth("il segmento", k) + " (X in, Y in)");
            const std::vector<double> end = in.numbers(2, nth("il segmento", k) + " (X fin, Y fin)");
            const std::vector<double> spess = in.numbers(1, nth("il segmento", k) + " (Spess)");
            m.strips.push_back({patterned(start[0], 3), patterned(start[1], 3), patterned(end[0], 3),
                                patterned(end[1], 3), patterned(spess[0], 6)});
        }
        m.frpUltimateStrain = in.text("la deformazione ultima della fibra");
        m.frpModulus = in.text("il modulo elastico della fibra");
        m.width = numberText(in.printed("la base B"));
        m.angle = numberText(in.printed("l'angolo di sollecitazione"));
        // The law choices come after the load cases or before them.
        const bool lawChoicesRead = readLawChoices(in, m);
        if (in.nextLineIs(kLoadCaseLabel)) {
            in.skip("l'etichetta \"" + std::string(kLoadCaseLabel) + "\"");
            const std::string casesName = "il numero di casi di carico (da 0 a " + numberText(kMostLoadCases) + ")";
            const double cases = in.printed(casesName);
            // The range first: only a whole number within it becomes an int.
            if (!(cases >= 0.0 && cases <= kMostLoadCases) || cases != std::floor(cases))
                in.refuse(casesName, numberText(cases));
            const int count = static_cast<int>(cases);
            for (int k = 1; k <= count; ++k) {
                LoadCaseRow row;
                row.name = in.text(nth("il nome del caso di carico", k));
                row.n = in.text(nth("N del caso di carico", k));
                row.mx = in.text(nth("Mx del caso di carico", k));
                row.my = in.text(nth("My del caso di carico", k));
                m.loadCases.push_back(std::move(row));
            }
        }
        if (!lawChoicesRead) readLawChoices(in, m);
        // The service settings follow every other optional section.
        const bool serviceRead = in.nextLineIs(kServiceLabel);
        if (serviceRead) {
            in.skip("l'etichetta \"" + std::string(kServiceLabel) + "\"");
            m.service.n = in.text("n (Es / Ec) delle tensioni di esercizio");
            m.service.fct = in.text("fct delle tensioni di esercizio");
            m.service.sigmaC = in.text("la tensione ammissibile del calcestruzzo");
            m.service.sigmaS = in.text("la tensione ammissibile dell'acciaio");
        }
        // Each optional section once and in its order: a repeated one would
        // take the first one's place when the project is saved again.
        if (in.nextLineIs(kLoadCaseLabel) || in.startsWith(kLawChoiceLabel)) {
            const std::string expected = "al pi\xC3\xB9 una tabella " + std::string(kLoadCaseLabel) + " e una riga " +
                                         std::string(kLawChoiceLabel.substr(0, kLawChoiceLabel.size() - 1)) +
                                         (serviceRead ? ", prima del blocco " + std::string(kServiceLabel) : "");
            in.refuse(expected, in.next(expected));
        }
        if (in.nextLineIs(kServiceLabel)) {
            const std::string expected = "al pi\xC3\xB9 un blocco " + std::string(kServiceLabel);
            in.refuse(expected, in.next(expected));
        }
    } catch (const Refusal& refusal) {
        return {std::nullopt,
                fillIn(say("riga %1: si attendeva %2, trovato %3"),
                       {std::to_string(refusal.line), say(refusal.expected), refusal.found})};
    }
    project.following = in.rest();
    return {std::move(project), {}};
}

ProjectReading readProjectFile(const std::filesystem::path& file)
{
    const std::u8string shown = file.u8string();
    const std::string name(shown.begin(), shown.end());
    // A regular file only: a folder or a FIFO under the name is refused at
    // once rather than read or waited on.
    const std::optional<std::string> bytes = readWholeFile(file);
    if (!bytes) return {std::nullopt, fillIn(say("Impossibile aprire il file %1"), {name})};
    ProjectReading reading = parseProject(*bytes);
    if (!reading.project)
        reading.error = fillIn(say("Il file %1 non è un progetto leggibile."), {name}) + "\n" + reading.error;
    return reading;
}

void applyProject(const SectionModel& loaded, SectionModel& model)
{
    model.axialForce = loaded.axialForce;
    model.ex = loaded.ex;
    model.ey = loaded.ey;
    model.vertexCount = loaded.vertexCount;
    model.vertices = loaded.vertices;
    model.concrete = loaded.concrete;
    model.steel = loaded.steel;
    model.concreteChoice = loaded.concreteChoice;
    model.steelChoice = loaded.steelChoice;
    // The loaded concrete law is also its confirmed copy: a law confirmed
    // earlier in the run must not override it in the input file.
    std::copy(loaded.concrete.begin(), loaded.concrete.end(), model.concreteConfirmedCopy.begin());
    model.barCount = loaded.barCount;
    model.bars = loaded.bars;
    model.tolerance = loaded.tolerance;
    model.nd = loaded.nd;
    model.units = loaded.units;
    model.shape = loaded.shape;
    model.diameterOrHeight = loaded.diameterOrHeight;
    model.stripCount = loaded.stripCount;
    model.strips = loaded.strips;
    model.frpUltimateStrain = loaded.frpUltimateStrain;
    model.frpModulus = loaded.frpModulus;
    model.width = loaded.width;
    model.angle = loaded.angle;
    model.loadCases = loaded.loadCases;
    model.service = loaded.service;

    ProgressFlags& flags = model.flags;
    flags.sectionConfirmed = flags.barsConfirmed = flags.concreteConfirmed = flags.steelConfirmed = true;
    if (!loaded.strips.empty()) flags.stripsConfirmed = flags.frpMaterialConfirmed = true;
}

std::optional<std::string> loadProject(const std::filesystem::path& file, SectionModel& model, std::string* following)
{
    ProjectReading reading = readProjectFile(file);
    if (!reading.project) return reading.error;
    applyProject(reading.project->model, model);
    if (following) *following = std::move(reading.project->following);
    return std::nullopt;
}

std::optional<int> tolerancePosition(std::string_view tolerance, int lowest, int highest)
{
    const double position = roundHalfEven(readNumber(tolerance) * 1000.0, 0);
    if (!(position >= lowest && position <= highest)) return std::nullopt;
    return static_cast<int>(position);
}

std::string forceUnit(std::string_view unitPair)
{
    return std::string(trimmed(unitPair.substr(0, unitPair.find(','))));
}

}  // namespace velmora
