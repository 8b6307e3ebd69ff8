/*
 * Reads and writes casi.in load-case tables. readLoadCaseText cuts each line at '#' and splits it
 * into blank-separated fields. It hands the first non-empty line to readParameters when that line
 * starts with n or fct, and every other line to readCase. A LineReader built over the file name
 * and the caller's error string formats the one-line report, so the first failure ends the read.
 * readLoadCaseFile adds the file lookup and the exit codes, and formatLoadCases writes a table
 * back as tab-separated CRLF text.
 */
#include "solver/load_cases.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string_view>

#include "exchange/working_folder.h"
#include "solver/run.h"
#include "solver/result_files.h"

namespace rz {

namespace {

// Carriage return counts as a blank, so a CRLF line loses its '\r' along with the other
// separators.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The fields of one line, the comment cut off.
std::vector<std::string_view> fields(std::string_view line) {
    const std::size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// A finite decimal number taking the whole field ("+1.5", "-2e3", ".5").
bool number(std::string_view field, double& value) {
    // from_chars takes no leading '+', so one is dropped here and a second, as in "++1", is
    // refused; isfinite then rejects the inf and nan spellings that from_chars would accept.
    if (!field.empty() && field.front() == '+') field.remove_prefix(1);
    if (field.empty() || field.front() == '+') return false;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value, std::chars_format::general);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

class LineReader {
public:
    LineReader(const std::string& name, std::string& error) : name_(name), error_(error) {}

    // Always returns false, so a caller can report and leave in one statement. An empty `found`
    // reads as "nothing", and a comma in it adds the hint on the decimal point.
    bool fail(int line, const std::string& expected, std::string_view found) {
        error_ = name_ + " line " + std::to_string(line) + ": expected " + expected + ", found ";
        if (found.empty()) {
            error_ += "nothing";
        } else {
            error_ += '"';
            error_ += found;
            error_ += '"';
            if (found.find(',') != std::string_view::npos)
                error_ += " (the decimal separator is the point)";
        }
        return false;
    }

    bool value(int line, std::string_view field, const std::string& what, double& v) {
        return number(field, v) || fail(line, what + " (a number)", field);
    }

    const std::string& name() const { return name_; }

private:
    // Both are references, so the reader must not outlive the name and the error string it was
    // built over.
    const std::string& name_;
    std::string& error_;
};

// "n 15 fct 0": keyword and value pairs, each keyword at most once.
bool readParameters(LineReader& r, int line, const std::vector<std::string_view>& f,
                    LoadCaseTable& table) {
    bool seenN = false, seenFct = false;
    // Fields go in pairs, so an odd count ends on a keyword with no value and is reported with
    // nothing found.
    for (std::size_t k = 0; k < f.size(); k += 2) {
        const bool isN = f[k] == "n", isFct = f[k] == "fct";
        if (!isN && !isFct) return r.fail(line, "a parameter n or fct", f[k]);
        if ((isN && seenN) || (isFct && seenFct))
            return r.fail(line, "each parameter once", f[k]);
        if (k + 1 >= f.size())
            return r.fail(line, std::string("the value of ") + (isN ? "n" : "fct"), "");
        double v = 0;
        if (isN) {
            if (!r.value(line, f[k + 1], "the modular ratio n", v)) return false;
            if (!(v > 0)) return r.fail(line, "the modular ratio n above 0", f[k + 1]);
            table.n = v;
            seenN = true;
        } else {
            if (!r.value(line, f[k + 1], "the concrete tensile strength fct", v)) return false;
            if (v < 0) return r.fail(line, "the concrete tensile strength fct not below 0", f[k + 1]);
            table.fct = v;
            seenFct = true;
        }
    }
    // Set only once every pair has passed its checks.
    table.hasParameters = true;
    return true;
}

bool readCase(LineReader& r, int line, const std::vector<std::string_view>& f, LoadCase& c) {
    static const char* const kFields[] = {"the case name", "N", "Mx", "My"};
    if (f.size() > 4) return r.fail(line, "the end of the line after My", f[4]);
    // Empty lines never reach here, so f holds 1 to 3 fields and kFields[f.size()] names the first
    // one missing: "c1 100" has two fields and asks for Mx.
    if (f.size() < 4)
        return r.fail(line, std::string(kFields[f.size()]) + " (one case a line: name N Mx My)", "");
    c.name.assign(f[0]);
    c.line = line;
    double* values[] = {&c.N, &c.Mx, &c.My};
    for (int k = 0; k < 3; ++k)
        if (!r.value(line, f[k + 1], kFields[k + 1], *values[k])) return false;
    return true;
}

// A name as one field of casi.in.
std::string nameField(const std::string& name) {
    if (name.empty()) return "-";
    std::string out = name;
    for (char& c : out)
        if (isBlank(c) || c == '\n' || c == '#' || (static_cast<unsigned char>(c) < 0x20)) c = '_';
    return out;
}

void appendNumber(std::string& out, double v) {
    char buffer[32];
    // The test v == 0 also catches -0.0 and writes it as 0; on a conversion error nothing is
    // appended.
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v == 0 ? 0.0 : v);
    out.append(buffer, ec == std::errc() ? ptr : buffer);
}

}  // namespace

bool readLoadCaseText(const std::string& text, const std::string& name, LoadCaseTable& table,
                      std::string& error) {
    // The table starts from its defaults, n 15 and fct 0, which stay in place when the text has no
    // parameter line.
    table = LoadCaseTable{};
    error.clear();
    LineReader r(name, error);
    bool first = true;
    int line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string_view lineText(text.data() + pos, end - pos);
        pos = end + 1;
        // Blank and comment-only lines are counted too, so the reported line numbers match the
        // file.
        ++line;
        const std::vector<std::string_view> f = fields(lineText);
        if (f.empty()) continue;
        // Only the first line that holds fields may be a parameter line; a later line starting
        // with n is read as a case named n.
        if (first && (f[0] == "n" || f[0] == "fct")) {
            first = false;
            if (!readParameters(r, line, f, table)) return false;
            continue;
        }
        first = false;
        // Checked before the case is read, so the report carries the line of the first case past
        // the bound.
        if (table.cases.size() >= kMaxLoadCases)
            return r.fail(line, "at most " + std::to_string(kMaxLoadCases) + " cases", f[0]);
        LoadCase c;
        if (!readCase(r, line, f, c)) return false;
        table.cases.push_back(std::move(c));
    }
    if (table.cases.empty()) {
        error = name + ": no load case (one case a line: name N Mx My)";
        return false;
    }
    return true;
}

int readLoadCaseFile(const std::filesystem::path& folder, LoadCaseTable& table, std::ostream& console) {
    const std::filesystem::path path = velmora::findExchangeFile(folder, kLoadCaseFileName);
    std::string text, error;
    if (!readWholeFile(path, text, error)) {
        console << error << std::endl;
        return kExitFileError;
    }
    // The report names the file as found on disk, whose letter case may differ from casi.in.
    if (!readLoadCaseText(text, path.filename().string(), table, error)) {
        console << error << std::endl;
        return kExitBadInput;
    }
    return kExitNormal;
}

std::string formatLoadCases(const LoadCaseTable& table) {
    // The parameter line is written even when the table had none, and then carries the defaults.
    std::string out = "n\t";
    appendNumber(out, table.n);
    out += "\tfct\t";
    appendNumber(out, table.fct);
    out += "\r\n";
    for (const LoadCase& c : table.cases) {
        out += nameField(c.name);
        for (double v : {c.N, c.Mx, c.My}) {
            out += '\t';
            appendNumber(out, v);
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace rz
