// Reading 1.in into the input tables.
//
// The file is read the way the solver has always read it: every read starts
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
#include "input.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "fibre_model.h"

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
    Reader(std::string_view text, std::string name, InputError& error)
        : name_(std::move(name)), error_(error) {
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            lines_.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }

    // Starts the next read on a fresh line.
    void newRead() { rest_ = {}; inLine_ = false; }

    // A fixed seven-character text field: takes one line, whatever it holds.
    bool fixedText(const std::string& what) {
        newRead();
        if (next_ >= lines_.size()) return endOfFile(what);
        line_ = int(++next_);
        return true;
    }

    // A label read as one word: takes the next line that is not blank and
    // drops it (a comma or slash there ends the word, an empty word included).
    bool word(const std::string& what) {
        newRead();
        for (;;) {
            if (next_ >= lines_.size()) return endOfFile(what);
            const std::string_view l = lines_[next_];
            line_ = int(++next_);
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

    bool fail(int line, const std::string& expected, const std::string& found) {
        std::ostringstream m;
        m << name_ << " line " << line << ": expected " << expected << ", found " << found;
        error_.line = line;
        error_.message = m.str();
        return false;
    }

private:
    bool endOfFile(const std::string& what) {
        std::ostringstream found;
        found << "the end of the file (the file has " << lines_.size() << " lines)";
        return fail(int(lines_.size()) + 1, what, found.str());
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
            if (next_ >= lines_.size()) return endOfFile(what);
            rest_ = lines_[next_];
            line_ = int(++next_);
            inLine_ = true;
        }
    }

    std::string name_;
    InputError& error_;
    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;    // index of the first line not yet used
    std::string_view rest_;   // what is left of the current line
    bool inLine_ = false;     // the current read has a line in use
    int line_ = 0;            // 1-based number of the line used last
};

const char* const kLawFields[] = {"law type", "eps1", "E1", "eps2", "E2", "eps3", "E3"};

constexpr int kLawValues = 7;

// Seven law values, one read (line) each; `lines` receives where each stood.
bool readLaw(Reader& r, const std::string& material, MaterialLaw& law, int (&lines)[kLawValues]) {
    double* fields[] = {&law.lawType, &law.eps1, &law.E1, &law.eps2, &law.E2, &law.eps3, &law.E3};
    for (int k = 0; k < kLawValues; ++k) {
        if (!r.realLine(*fields[k], "the " + material + " " + kLawFields[k])) return false;
        lines[k] = r.line();
    }
    return true;
}

// The Mander law needs eps0 > 0 and Ec above the secant modulus f'cc / eps0;
// otherwise r = Ec / (Ec - Esec) is undefined or negative and the stresses
// are not numbers or change sign.
bool checkManderLaw(Reader& r, const MaterialLaw& law, const int (&lines)[kLawValues]) {
    if (law.lawType != 8) return true;
    std::ostringstream found;
    if (!(law.eps1 > 0)) {
        found << "\"" << law.eps1 << "\"";
        return r.fail(lines[1], "the concrete eps1 (eps0 of law 8, above 0)", found.str());
    }
    const double secant = law.E1 / law.eps1;
    if (law.E2 > secant) return true;
    std::ostringstream expected;
    expected << "the concrete E2 (Ec of law 8, above f'cc/eps0 = " << secant << ")";
    found << "\"" << law.E2 << "\"";
    return r.fail(lines[4], expected.str(), found.str());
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
    return true;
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
    }
    return true;
}

bool readStrips(Reader& r, InputData& in) {
    if (!r.word("the label line \"FIBRA\"")) return false;
    if (!r.integerLine(in.frpFlag, "the FRP flag", 0, 1)) return false;
    if (!r.integerLine(in.nStrips, "the number of FRP strips", 0, kMaxStrips)) return false;
    for (int s = 0; s < in.nStrips; ++s) {
        const std::string strip = " of strip " + std::to_string(s + 1);
        if (!r.realLine(in.stripT[s], "the thickness" + strip)) return false;
        r.newRead();
        if (!r.real(in.stripX1[s], "x1" + strip) || !r.real(in.stripY1[s], "y1" + strip)) return false;
        r.newRead();
        if (!r.real(in.stripX2[s], "x2" + strip) || !r.real(in.stripY2[s], "y2" + strip)) return false;
    }
    return r.realLine(in.frp.lawType, "the FRP law type") &&
           r.realLine(in.frp.eps1, "the FRP ultimate strain") &&
           r.realLine(in.frp.E1, "the FRP elastic modulus");
}

bool readAll(Reader& r, InputData& in) {
    for (const char* title : {"the first title line", "the second title line", "the third title line"})
        if (!r.fixedText(title)) return false;
    if (!r.word("the label line \"N\"") || !r.realLine(in.N, "the axial force N")) return false;
    if (!r.word("the label line \"ex\"") || !r.realLine(in.ex, "the eccentricity ex")) return false;
    if (!r.word("the label line \"ey\"") || !r.realLine(in.ey, "the eccentricity ey")) return false;
    if (!readOutline(r, in)) return false;
    int concreteLines[kLawValues], steelLines[kLawValues];
    if (!r.word("the label line \"CLS\"") || !readLaw(r, "concrete", in.concrete, concreteLines) ||
        !checkManderLaw(r, in.concrete, concreteLines))
        return false;
    if (!r.fixedText("the label line \"ACCIAIO\"") || !readLaw(r, "steel", in.steel, steelLines))
        return false;
    if (!readBars(r, in) || !readStrips(r, in)) return false;
    if (!r.word("the label line \"Tolleranza\"") || !r.realLine(in.tolerance, "the tolerance"))
        return false;
    if (!r.word("the label line \"nd\"") ||
        !r.integerLine(in.nd, "the number of grid divisions nd", 1, kMaxNd))
        return false;
    return r.integerLine(in.analysisType, "the analysis type", 1, 3);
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
