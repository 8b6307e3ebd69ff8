#include "exchange/fields.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>

namespace velmora {

// ---------------------------------------------------------------------------
// Writing: Fortran-style fields and tab-separated numbers

namespace {

constexpr int kFieldBuffer = 64;   // longer than any field the solver writes

void appendAsterisks(std::string& out, int width) { out.append(width, '*'); }

void appendRightAligned(std::string& out, const char* text, int length, int width) {
    if (length > width) {
        appendAsterisks(out, width);
        return;
    }
    out.append(width - length, ' ');
    out.append(text, length);
}

// Rounds as Fortran output does: to nearest, exact ties away from zero. A tie
// at d decimals is a value k / 2^(d+1) with k odd; nudging it one unit in the
// last place away from zero lets the correctly rounding printf finish the job.
double awayFromZeroOnTie(double value, int decimals) {
    const double scaled = std::ldexp(value, decimals + 1);
    const bool exactHalf = std::fabs(scaled) < 0x1p53 && scaled == std::trunc(scaled) &&
                           std::fmod(scaled, 2.0) != 0.0;
    if (!exactHalf) return value;
    const double away = value > 0 ? std::numeric_limits<double>::infinity()
                                  : -std::numeric_limits<double>::infinity();
    return std::nextafter(value, away);
}

}  // namespace

void appendSignificant(std::string& out, double value) {
    char text[kFieldBuffer];
    const int length = std::snprintf(text, sizeof text, "%.9g", value == 0 ? 0.0 : value);
    out.append(text, std::size_t(length));
}

void appendSignificantField(std::string& out, double value) {
    out += '\t';
    appendSignificant(out, value);
}

std::string tabSeparatedHeader(std::initializer_list<const char*> titles) {
    std::string out;
    for (const char* title : titles) {
        if (!out.empty()) out += '\t';
        out += title;
    }
    out += kRecordEnd;
    return out;
}

void appendFixed(std::string& out, double value, int width, int decimals) {
    char text[kFieldBuffer];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, "NaN");
    } else if (std::isinf(value)) {
        const bool spelled = width >= (value > 0 ? 8 : 9);
        length = std::snprintf(text, sizeof text, "%s%s", value > 0 ? "" : "-",
                               spelled ? "Infinity" : "Inf");
    } else {
        // "%#.0f" keeps the point: 890.6 gives "891." as the F16.0 field shows it.
        length = std::snprintf(text, sizeof text, "%#.*f", decimals,
                               awayFromZeroOnTie(value, decimals));
        // One character short: the zero before the point is optional (-0.5 in F4.2 is "-.50").
        if (length == width + 1 && length < kFieldBuffer) {
            const int zeroAt = text[0] == '-' ? 1 : 0;
            if (text[zeroAt] == '0' && text[zeroAt + 1] == '.') {
                for (int i = zeroAt; i < length; ++i) text[i] = text[i + 1];
                --length;
            }
        }
    }
    if (length >= kFieldBuffer) length = width + 1;   // too long for any field
    appendRightAligned(out, text, length, width);
}

void appendInteger(std::string& out, long long value, int width) {
    char text[kFieldBuffer];
    const int length = std::snprintf(text, sizeof text, "%lld", value);
    appendRightAligned(out, text, length, width);
}

void appendText(std::string& out, std::string_view text, int width) {
    if (static_cast<int>(text.size()) >= width) {
        out.append(text.substr(0, width));
        return;
    }
    out.append(width - text.size(), ' ');
    out.append(text);
}

void endRecord(std::string& out) { out.append(kRecordEnd); }

bool holdsUnwrittenField(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n')) ++i;
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\r' && text[end] != '\n') ++end;
        std::string_view token = text.substr(i, end - i);
        if (!token.empty() && token[0] == '-') token.remove_prefix(1);
        if (token.find('*') != std::string_view::npos || token == "NaN" || token == "Inf" || token == "Infinity")
            return true;
        i = end;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Reading in free format

namespace {

bool isSeparator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

// A whole token as a finite double; Fortran's D exponent read as E.
std::optional<double> parseToken(std::string_view token)
{
    std::string text(token);
    for (char& c : text)
        if (c == 'D' || c == 'd') c = 'E';
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<double>> readResultNumbers(std::string_view text, std::size_t count)
{
    std::vector<double> values;
    std::size_t i = 0;
    while (i < text.size() && (count == 0 || values.size() < count)) {
        while (i < text.size() && isSeparator(text[i])) ++i;
        if (i >= text.size()) break;
        std::size_t j = i;
        while (j < text.size() && !isSeparator(text[j])) ++j;
        const auto value = parseToken(text.substr(i, j - i));
        if (!value) return std::nullopt;
        values.push_back(*value);
        i = j;
    }
    if (count != 0 && values.size() < count) return std::nullopt;
    return values;
}

std::string_view afterFirstLine(std::string_view text)
{
    const auto end = text.find('\n');
    return end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
}

}  // namespace velmora
