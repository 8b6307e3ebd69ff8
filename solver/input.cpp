// Reading 1.in into the input tables.
//
// The file is read in free format: every read starts
// on a fresh line and takes as many values as it needs, continuing onto the
// following lines; whatever is left on the last line it used is dropped.
// Blanks, tabs, commas and line ends separate values, so "1,5" reads as 1. A
// one-word label takes the first word of its line; the three title lines and
// the steel header are fixed seven-character fields whose content is free.
//
// Unlike the old run-time error of the input layer, every refusal names the
// line, the field that was expected and the text that was found, and nothing
// that would overrun a table or break the mechanics (a count above the table
// sizes, nd below 1, an outline without area) gets past the reader.
#include "solver/input.h"

#include "solver/laws/laws.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "solver/section/fibre_model.h"

namespace rz {
namespace {

// What was found where a value was due, as the message shows it.
std::string quoted(std::string_view text) {
    constexpr std::size_t kShownCharacters = 40;
    std::string shown = "\"";
    shown.append(text.substr(0, kShownCharacters));
    shown.append(text.size() > kShownCharacters ? "...\"" : "\"");
    return shown;
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A plain integer: optional sign and digits, nothing else. A value beyond
// the range of int is held at its end, so the count checks refuse it.
bool parseInteger(std::string_view t, int& value) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i == t.size()) return false;
    long long v = 0;
    for (std::size_t k = i; k < t.size(); ++k) {
        if (!isDigit(t[k])) return false;
        v = std::min(v * 10 + (t[k] - '0'), static_cast<long long>(INT_MAX));
    }
    value = int(t[0] == '-' ? -v : v);
    return true;
}

// An ordinary decimal: optional sign, digits with an optional point (.5, 5.,
// 2.500), optional exponent E, e, D or d with optional sign and digits.
bool parseReal(std::string_view t, double& value) {
    std::string text(t);
    std::size_t i = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    std::size_t digits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        text[i] = 'E';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    if (i != text.size()) return false;
    value = std::strtod(text.c_str(), nullptr);
    return std::isfinite(value);   // an overflow is no number the tables can hold
}

// The value statements of the file, one read at a time.
class Reader {
public:
    // The lines are taken from the text one at a time as the reads need
    // them: what follows the analysis type (a flood of blank lines, say) is
    // never split or stored.
    Reader(std::string_view text, std::string name, InputError& error)
        : name_(std::move(name)), error_(error), text_(text) {}

    // Starts the next read on a fresh line.
    void newRead() { rest_ = {}; inLine_ = false; }

    // A fixed seven-character text field: takes one line, whatever it holds.
    bool fixedText(const std::string& what) {
        newRead();
        std::string_view l;
        return takeLine(l) || endOfFile(what);
    }

    // A label read as one word: takes the next line that is not blank and
    // drops it (a comma or slash there ends the word, an empty word included).
    bool word(const std::string& what) {
        newRead();
        for (;;) {
            std::string_view l;
            if (!takeLine(l)) return endOfFile(what);
            if (l.find_first_not_of(" \t\r") != std::string_view::npos) return true;
        }
    }

    // One real value of the current read.
    bool real(double& value, const std::string& what) {
        std::string_view t;
        if (!token(t, what + " (a number)")) return false;
        return parseReal(t, value) || fail(line_, what + " (a number)", quoted(t));
    }

    // One integer value of the current read, within lowest..highest.
    bool integer(int& value, const std::string& what, int lowest = INT_MIN, int highest = INT_MAX) {
        std::string_view t;
        if (!token(t, what + " (an integer)")) return false;
        if (!parseInteger(t, value)) return fail(line_, what + " (an integer)", quoted(t));
        if (value >= lowest && value <= highest) return true;
        std::ostringstream range;
        if (highest == lowest + 1) range << " (" << lowest << " or " << highest << ")";
        else range << " (an integer from " << lowest << " to " << highest << ")";
        return fail(line_, what + range.str(), quoted(t));
    }

    // Reads a real as a read of its own (one value line).
    bool realLine(double& value, const std::string& what) { newRead(); return real(value, what); }
    bool integerLine(int& value, const std::string& what, int lowest, int highest) {
        newRead();
        return integer(value, what, lowest, highest);
    }

    int line() const { return line_; }   // line of the value read last
    std::string_view lineText() const { return lineText_; }   // and its text

    bool fail(int line, const std::string& expected, const std::string& found) {
        std::ostringstream m;
        m << name_ << " line " << line << ": expected " << expected << ", found " << found;
        error_.line = line;
        error_.message = m.str();
        return false;
    }

private:
    // The next line of the text, if any.
    bool takeLine(std::string_view& l) {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find('\n', pos_);
        if (end == std::string_view::npos) end = text_.size();
        l = text_.substr(pos_, end - pos_);
        pos_ = end + 1;
        line_ = ++used_;
        lineText_ = l;
        return true;
    }

    bool endOfFile(const std::string& what) {
        const int lines = used_;   // every line was used when the end is met
        std::ostringstream found;
        found << "the end of the file (the file has " << lines << " lines)";
        return fail(lines + 1, what, found.str());
    }

    // The next value of the current read, moving to the following lines as
    // needed. A slash ends a read's values early, which no field here allows.
    bool token(std::string_view& t, const std::string& what) {
        for (;;) {
            if (inLine_) {
                std::size_t i = 0;
                while (i < rest_.size() && isSeparator(rest_[i])) ++i;
                if (i < rest_.size()) {
                    std::size_t end = i;
                    if (rest_[i] == '/') end = i + 1;
                    else
                        while (end < rest_.size() && !isSeparator(rest_[end]) && rest_[end] != '/') ++end;
                    t = rest_.substr(i, end - i);
                    rest_ = rest_.substr(end);
                    return true;
                }
            }
            if (!takeLine(rest_)) return endOfFile(what);
            inLine_ = true;
        }
    }

    std::string name_;
    InputError& error_;
    std::string_view text_;
    std::size_t pos_ = 0;     // start of the first line not yet used
    int used_ = 0;            // lines used so far
    std::string_view lineText_;   // the line used last
    std::string_view rest_;   // what is left of the current line
    bool inLine_ = false;     // the current read has a line in use
    int line_ = 0;            // 1-based number of the line used last
};

// Largest tolerance accepted (exclusive).
constexpr float kLargestTolerance = 0.1f;

const char* const kLawFields[] = {"law type", "eps1", "E1", "eps2", "E2", "eps3", "E3"};

constexpr int kLawValues = 7;

// Where each value of a law stood: line number and text.
struct LawLines {
    int line[kLawValues] = {};
    std::string_view text[kLawValues];
};

// Seven law values, one read (line) each.
bool readLaw(Reader& r, const std::string& material, MaterialLaw& law, LawLines& lines) {
    double* fields[] = {&law.lawType, &law.eps1, &law.E1, &law.eps2, &law.E2, &law.eps3, &law.E3};
    for (int k = 0; k < kLawValues; ++k) {
        if (!r.realLine(*fields[k], "the " + material + " " + kLawFields[k])) return false;
        lines.line[k] = r.line();
        lines.text[k] = r.lineText();
    }
    return true;
}

// The parameters each law needs strictly positive, bit k for value k of the
// law (1 eps1, 2 E1, 3 eps2, 5 eps3): its limit strains, and the modulus or
// strength of a law that carries stress on its first branch alone. A zero
// there makes the material carry nothing, or nothing beyond a strain of zero.
// The laws with further branches (3, 4 and 5) may be zero on their first
// one, E1 = 0 (a rectangular stress block: zero stress up to (1 - gamma)
// eps_cu, a short ramp E2 to alpha f'c, then E3 = 0), as long as they carry
// stress somewhere: their limit stress must be positive (checkLimitStress).
// The second moduli E2 and E3 may be zero or negative (a plateau, a
// softening branch).
constexpr unsigned kEps1 = 1u << 1, kE1 = 1u << 2, kEps2 = 1u << 3, kEps3 = 1u << 5;
constexpr unsigned kConcreteNeeds[] = {0, kEps1 | kE1, kEps1 | kE1 | kEps2, kEps1 | kEps2,
                                       kEps1 | kEps2 | kEps3, kEps1 | kEps2 | kEps3,
                                       kEps1 | kE1 | kEps2, kEps1 | kE1 | kEps2, kEps1 | kE1 | kEps2};
constexpr unsigned kSteelNeeds[] = {0, kEps1 | kE1, kEps1 | kE1 | kEps2, kEps1 | kEps2,
                                    kEps1 | kEps2 | kEps3, kEps1 | kEps2 | kEps3};
constexpr unsigned kFrpNeeds[] = {0, kEps1 | kE1, 0, kEps1 | kE1};

// What was found for a law value: the line's text, and where the line holds
// a comma, that a comma separates values in this file (0,0035 reads as 0).
std::string foundValue(std::string_view lineText, double value) {
    while (!lineText.empty() && lineText.back() == '\r') lineText.remove_suffix(1);
    std::ostringstream found;
    found << quoted(lineText);
    if (lineText.find(',') != std::string_view::npos)
        found << ", read as " << value
              << ": a comma separates values in this file, the decimal separator is the point";
    return found.str();
}

// Laws 3 to 5 of concrete and steel: E1 not negative (a first branch that
// pulls in compression), and a positive limit stress (the stress at the
// ultimate strain: a law zero on every branch carries nothing).
bool checkLimitStress(Reader& r, const std::string& material, const MaterialLaw& law,
                      const LawLines& lines, double limitStress) {
    const double code = law.lawType;
    if (code != 3 && code != 4 && code != 5) return true;
    const std::string ofLaw = " for law " + std::to_string(int(code));
    if (!(law.E1 >= 0))
        return r.fail(lines.line[2], "the " + material + " E1 (0 or above" + ofLaw + ")",
                      foundValue(lines.text[2], law.E1));
    if (!(limitStress > 0)) {
        static const char* const kLimitStress[] = {"E1 x eps1 + E2 x (eps2 - eps1)",
                                                   "E1 x eps1 + E2 x (eps3 - eps2)",
                                                   "E1 x eps1 + E2 x (eps2 - eps1) + E3 x (eps3 - eps2)"};
        std::ostringstream found;
        found << limitStress;
        return r.fail(lines.line[0],
                      "a " + material + " law that carries stress (its limit stress " +
                          kLimitStress[int(code) - 3] + " above 0" + ofLaw + ")",
                      found.str());
    }
    return true;
}

// A law code of the material's catalogue (codes 1 .. count - 1 with a
// non-zero entry in `needs`), and every parameter that law needs positive.
bool checkLaw(Reader& r, const std::string& material, const MaterialLaw& law, const LawLines& lines,
              const unsigned* needs, int count, const char* catalogue) {
    const double code = law.lawType;
    const bool known = code == std::floor(code) && code >= 1 && code < count && needs[int(code)] != 0;
    if (!known)
        return r.fail(lines.line[0], "the " + material + " law type (" + catalogue + ")",
                      foundValue(lines.text[0], code));
    const double values[] = {law.lawType, law.eps1, law.E1, law.eps2, law.E2, law.eps3, law.E3};
    for (int k = 1; k < kLawValues; ++k)
        if ((needs[int(code)] & (1u << k)) != 0 && !(values[k] > 0))
            return r.fail(lines.line[k],
                          "the " + material + " " + kLawFields[k] + " (above 0 for law " +
                              std::to_string(int(code)) + ")",
                          foundValue(lines.text[k], values[k]));
    return true;
}

// The Mander law needs Ec above the secant modulus f'cc / eps0; otherwise
// r = Ec / (Ec - Esec) is undefined or negative and the stresses are not
// numbers or change sign. Its ultimate strain lies within the span its curve
// is tabulated over (ConcreteLawBounds::kManderSpanOverEps0 x eps0): confined concrete fails
// long before, and beyond it every cell would take a real power of its own
// (a strain typed 1.012 for 0.012 made a run last minutes).
bool checkManderLaw(Reader& r, const MaterialLaw& law, const LawLines& lines) {
    if (law.lawType != 8) return true;
    const double secant = law.E1 / law.eps1;
    if (!(law.E2 > secant)) {
        std::ostringstream expected;
        expected << "the concrete E2 (Ec of law 8, above f'cc/eps0 = " << secant << ")";
        return r.fail(lines.line[4], expected.str(), foundValue(lines.text[4], law.E2));
    }
    const double reach = ConcreteLawBounds::kManderSpanOverEps0 * law.eps1;
    if (law.eps2 > reach) {
        std::ostringstream expected;
        expected << "the concrete eps2 (the ultimate strain of law 8, at most " << ConcreteLawBounds::kManderSpanOverEps0
                 << " x eps0 = " << reach << ")";
        return r.fail(lines.line[3], expected.str(), foundValue(lines.text[3], law.eps2));
    }
    return true;
}

// True when the closed segments p1-p2 and p3-p4 have a point in common.
bool segmentsMeet(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
    auto cross = [](double ax, double ay, double bx, double by, double cx, double cy) {
        const double v = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
        return v > 0 ? 1 : v < 0 ? -1 : 0;
    };
    auto within = [](double a, double b, double v) { return v >= std::min(a, b) && v <= std::max(a, b); };
    const int d1 = cross(x3, y3, x4, y4, x1, y1), d2 = cross(x3, y3, x4, y4, x2, y2);
    const int d3 = cross(x1, y1, x2, y2, x3, y3), d4 = cross(x1, y1, x2, y2, x4, y4);
    if (d1 * d2 < 0 && d3 * d4 < 0) return true;
    if (d1 == 0 && within(x3, x4, x1) && within(y3, y4, y1)) return true;
    if (d2 == 0 && within(x3, x4, x2) && within(y3, y4, y2)) return true;
    if (d3 == 0 && within(x1, x2, x3) && within(y1, y2, y3)) return true;
    if (d4 == 0 && within(x1, x2, x4) && within(y1, y2, y4)) return true;
    return false;
}

// An outline is one simple polygon: no two edges cross or overlap, and
// neighbouring edges meet only at their shared vertex. An outline listed
// twice round, or folded over itself, would count its area twice (and with
// it the capacity). Edges of no length (a vertex repeated) are passed over.
bool checkSimpleOutline(Reader& r, const InputData& in, int firstVertexLine) {
    const int n = in.nVertices;
    int edge[kMaxVertices];   // the edges of some length, by their first vertex
    int count = 0;
    for (int i = 0; i < n; ++i)
        if (in.vx[i] != in.vx[i + 1] || in.vy[i] != in.vy[i + 1]) edge[count++] = i;
    for (int p = 0; p < count; ++p) {
        for (int q = p + 1; q < count; ++q) {
            const int i = edge[p], j = edge[q];
            const bool neighbours = q == p + 1 || (p == 0 && q == count - 1);
            const double *x = in.vx, *y = in.vy;
            bool bad = false;
            if (!neighbours) {
                bad = segmentsMeet(x[i], y[i], x[i + 1], y[i + 1], x[j], y[j], x[j + 1], y[j + 1]);
            } else {
                // Neighbours share one end; they fold back over each other
                // when the far end of one lies on the other.
                const int first = q == p + 1 ? i : j, second = q == p + 1 ? j : i;
                bad = segmentsMeet(x[first], y[first], x[first], y[first], x[second], y[second], x[second + 1], y[second + 1]) ||
                      segmentsMeet(x[second + 1], y[second + 1], x[second + 1], y[second + 1], x[first], y[first], x[first + 1], y[first + 1]);
            }
            if (bad) {
                std::ostringstream found;
                        const auto after = [n](int v) { return v + 2 > n ? 1 : v + 2; };   // the closing row is vertex 1
                found << "edge " << i + 1 << "-" << after(i) << " and edge " << j + 1 << "-" << after(j)
                      << " crossing or overlapping";
                return r.fail(firstVertexLine, "an outline whose edges do not cross", found.str());
            }
        }
    }
    return true;
}

bool readOutline(Reader& r, InputData& in) {
    if (!r.word("the label line \"Numero di Vertici\"")) return false;
    if (!r.integerLine(in.nVertices, "the number of vertices", 3, kMaxVertices)) return false;
    if (!r.word("the label line \"N\xB0  X   Y\"")) return false;
    const int n = in.nVertices;
    int firstVertexLine = 0;
    for (int k = 0; k <= n; ++k) {
        const std::string vertex = "vertex " + std::to_string(k + 1);
        int number = 0;
        r.newRead();
        if (!r.integer(number, "the number of " + vertex) || !r.real(in.vx[k], "x of " + vertex) ||
            !r.real(in.vy[k], "y of " + vertex))
            return false;
        if (k == 0) firstVertexLine = r.line();
    }
    if (in.vx[n] != in.vx[0] || in.vy[n] != in.vy[0]) {
        std::ostringstream found;
        found << "(" << in.vx[n] << ", " << in.vy[n] << ")";
        return r.fail(r.line(), "the closing row repeating vertex 1", found.str());
    }
    // An outline whose vertices lie on one line (or on one point) encloses
    // nothing: no grid, no centroid, no capacity.
    const PolygonProps p = polygonProperties(in.vx, in.vy, n, BarSums{});
    double width = 0, height = 0;
    for (int k = 0; k < n; ++k) {
        width = std::fmax(width, std::fabs(in.vx[k] - in.vx[0]));
        height = std::fmax(height, std::fabs(in.vy[k] - in.vy[0]));
    }
    constexpr double kRelativeAreaFloor = 1e-12;   // of the extent squared
    const double extent = std::fmax(width, height);
    if (std::fabs(p.A) <= kRelativeAreaFloor * extent * extent) {
        std::ostringstream found;
        found << "an outline of area " << p.A;
        return r.fail(firstVertexLine, "vertices that enclose an area", found.str());
    }
    return checkSimpleOutline(r, in, firstVertexLine);
}

// The outline's bounding box.
struct Box {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    double size() const { return std::fmax(xmax - xmin, ymax - ymin); }
    // How far (x, y) lies outside the box, along the farther axis.
    double outside(double x, double y) const {
        return std::fmax(std::fmax(xmin - x, x - xmax), std::fmax(ymin - y, y - ymax));
    }
};

Box outlineBox(const InputData& in) {
    Box b{in.vx[0], in.vx[0], in.vy[0], in.vy[0]};
    for (int k = 1; k < in.nVertices; ++k) {
        b.xmin = std::fmin(b.xmin, in.vx[k]);
        b.xmax = std::fmax(b.xmax, in.vx[k]);
        b.ymin = std::fmin(b.ymin, in.vy[k]);
        b.ymax = std::fmax(b.ymax, in.vy[k]);
    }
    return b;
}

// A bar or a strip end farther from the outline than the outline's own size
// belongs to no section (a coordinate typed wrong): its strains would span
// orders of magnitude beyond the concrete's and the search would spend
// minutes among them.
bool checkNearOutline(Reader& r, const Box& box, double x, double y, int line, const std::string& what) {
    if (!(box.outside(x, y) > box.size())) return true;
    std::ostringstream found;
    found << "(" << x << ", " << y << "), farther from the outline than its size " << box.size();
    return r.fail(line, what + " on or near the outline", found.str());
}

bool readBars(Reader& r, InputData& in) {
    if (!r.word("the label line \"FERRI\"")) return false;
    if (!r.integerLine(in.nBars, "the number of bars", 0, kMaxBars)) return false;
    if (!r.word("the label line \" X      Y    DIAMETRO\"")) return false;
    for (int k = 0; k < in.nBars; ++k) {
        const std::string bar = " of bar " + std::to_string(k + 1);
        r.newRead();
        if (!r.real(in.barX[k], "x" + bar) || !r.real(in.barY[k], "y" + bar) ||
            !r.real(in.barArea[k], "the area" + bar))
            return false;
        if (!checkNearOutline(r, outlineBox(in), in.barX[k], in.barY[k], r.line(), "the position" + bar))
            return false;
    }
    return true;
}

bool readStrips(Reader& r, InputData& in) {
    if (!r.word("the label line \"FIBRA\"")) return false;
    if (!r.integerLine(in.frpFlag, "the FRP flag", 0, 1)) return false;
    if (!r.integerLine(in.nStrips, "the number of FRP strips", 0, kMaxStrips)) return false;
    const Box box = outlineBox(in);
    for (int s = 0; s < in.nStrips; ++s) {
        const std::string strip = " of strip " + std::to_string(s + 1);
        if (!r.realLine(in.stripT[s], "the thickness" + strip)) return false;
        r.newRead();
        if (!r.real(in.stripX1[s], "x1" + strip) || !r.real(in.stripY1[s], "y1" + strip) ||
            !checkNearOutline(r, box, in.stripX1[s], in.stripY1[s], r.line(), "the start" + strip))
            return false;
        r.newRead();
        if (!r.real(in.stripX2[s], "x2" + strip) || !r.real(in.stripY2[s], "y2" + strip) ||
            !checkNearOutline(r, box, in.stripX2[s], in.stripY2[s], r.line(), "the end" + strip))
            return false;
    }
    LawLines lines;
    double* fields[] = {&in.frp.lawType, &in.frp.eps1, &in.frp.E1};
    const char* names[] = {"the FRP law type", "the FRP ultimate strain", "the FRP elastic modulus"};
    for (int k = 0; k < 3; ++k) {
        if (!r.realLine(*fields[k], names[k])) return false;
        lines.line[k] = r.line();
        lines.text[k] = r.lineText();
    }
    // The FRP law matters only where there are strips; without them the
    // file carries placeholders.
    return in.nStrips == 0 || checkLaw(r, "FRP", in.frp, lines, kFrpNeeds, 4, "1 or 3");
}

bool readAll(Reader& r, InputData& in) {
    for (const char* title : {"the first title line", "the second title line", "the third title line"})
        if (!r.fixedText(title)) return false;
    if (!r.word("the label line \"N\"") || !r.realLine(in.N, "the axial force N")) return false;
    if (!r.word("the label line \"ex\"") || !r.realLine(in.ex, "the eccentricity ex")) return false;
    if (!r.word("the label line \"ey\"") || !r.realLine(in.ey, "the eccentricity ey")) return false;
    if (!readOutline(r, in)) return false;
    LawLines concreteLines, steelLines;
    if (!r.word("the label line \"CLS\"") || !readLaw(r, "concrete", in.concrete, concreteLines) ||
        !checkLaw(r, "concrete", in.concrete, concreteLines, kConcreteNeeds, 9, "a law code from 1 to 8") ||
        !checkLimitStress(r, "concrete", in.concrete, concreteLines, lawLimits(in.concrete, MaterialLaw{}).fc) ||
        !checkManderLaw(r, in.concrete, concreteLines))
        return false;
    if (!r.fixedText("the label line \"ACCIAIO\"") || !readLaw(r, "steel", in.steel, steelLines) ||
        !checkLaw(r, "steel", in.steel, steelLines, kSteelNeeds, 6, "a law code from 1 to 5") ||
        !checkLimitStress(r, "steel", in.steel, steelLines, lawLimits(MaterialLaw{}, in.steel).fs))
        return false;
    if (!readBars(r, in) || !readStrips(r, in)) return false;
    if (!r.word("the label line \"Tolleranza\"") || !r.realLine(in.tolerance, "the tolerance"))
        return false;
    // A fraction of the largest axial force: at 0 no offset is ever
    // accepted, at 0.1 or more almost any is (a tenth of the capacity off N).
    // The bound is compared as the single-precision value typed: 0.1 itself is refused.
    if (!(in.tolerance > 0 && float(in.tolerance) < kLargestTolerance)) {
        std::ostringstream expected;
        expected << "the tolerance (a fraction above 0 and below " << kLargestTolerance << ")";
        return r.fail(r.line(), expected.str(), foundValue(r.lineText(), in.tolerance));
    }
    if (!r.word("the label line \"nd\"") ||
        !r.integerLine(in.nd, "the number of grid divisions nd", 1, kMaxNd))
        return false;
    // 1 ultimate moments, 2 moment-curvature, 3 domain, 4 load-case table,
    // 5 interaction surface, 6 service stresses.
    if (!r.integerLine(in.analysisType, "the analysis type", INT_MIN, INT_MAX)) return false;
    const int type = in.analysisType;
    if (type < 1 || type > 6)
        return r.fail(r.line(), "the analysis type (1 to 6)", foundValue(r.lineText(), type));
    return true;
}

}  // namespace

bool readInputText(const std::string& text, const std::string& name, InputData& in,
                   InputError& error) {
    in = InputData{};
    error = InputError{};
    Reader reader(text, name, error);
    if (!readAll(reader, in)) return false;
    orientCounterClockwise(in);
    return true;
}

bool readInput(const std::string& path, InputData& in, InputError& error) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        in = InputData{};
        error = InputError{0, name + ": cannot be opened (" + path + ")"};
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return readInputText(text.str(), name, in, error);
}

}  // namespace rz
