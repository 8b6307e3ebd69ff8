#include "solver/result_files.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <system_error>

namespace rz {

// ---------------------------------------------------------------------------
// Fortran-style fields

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
    out += "\r\n";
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

void endRecord(std::string& out) { out.append("\r\n"); }

// ---------------------------------------------------------------------------
// mom.out

namespace {

// "(8F36.6,3f16.0)"
constexpr int kMomentWidth = 36;
constexpr int kMomentDecimals = 6;
constexpr int kForceWidth = 16;
constexpr int kForceDecimals = 0;
// "(12F19.6)"
constexpr int kFrpLines = 100;
constexpr int kFrpWidth = 19;
constexpr int kFrpDecimals = 6;

}  // namespace

void appendStepRecord(std::string& out, const StepRecord& r) {
    for (double v : {r.Mx, r.My, r.Mtot, r.h, r.chi1, r.chi2, r.epsc, r.epss})
        appendFixed(out, v, kMomentWidth, kMomentDecimals);
    for (double v : {r.Nmin, r.Nmax, r.Nc}) appendFixed(out, v, kForceWidth, kForceDecimals);
    endRecord(out);
    // The format is used up after eleven values: the twelfth starts it again.
    appendFixed(out, r.NminFrp, kMomentWidth, kMomentDecimals);
    endRecord(out);
}

void appendFrpFibreLines(std::string& out, const FrpFibres& frp) {
    const int fibres = frp.present ? frp.perStrip : 0;
    for (int j = 0; j < kFrpLines; ++j) {
        const bool exists = j < fibres;
        appendFixed(out, exists ? frp.strain[j] : 0.0, kFrpWidth, kFrpDecimals);
        appendFixed(out, exists ? frp.stress[j] : 0.0, kFrpWidth, kFrpDecimals);
        endRecord(out);
    }
}

// ---------------------------------------------------------------------------
// DOM.out "(i4,2F16.2,3F16.12)"

namespace {

constexpr int kPointNumberWidth = 4;
constexpr int kDomainWidth = 16;
constexpr int kDomainMomentDecimals = 2;
constexpr int kDomainCurvatureDecimals = 12;

}  // namespace

void appendDomainBlock(std::string& out, const PointResult (&points)[60]) {
    int number = 0;
    for (const PointResult& p : points) {
        appendInteger(out, ++number, kPointNumberWidth);
        appendFixed(out, p.Mx, kDomainWidth, kDomainMomentDecimals);
        appendFixed(out, p.My, kDomainWidth, kDomainMomentDecimals);
        for (double v : {p.h, p.chi1, p.chi2})
            appendFixed(out, v, kDomainWidth, kDomainCurvatureDecimals);
        endRecord(out);
    }
}

// ---------------------------------------------------------------------------
// cur.out "(10a36)" twice, then "(11F36.9)"

namespace {

constexpr int kCurvatureWidth = 36;
constexpr int kCurvatureDecimals = 9;
constexpr const char* kCurvatureTitles[] = {"Mx", "My",   "Cur", "Curx", "Cury",
                                            "Mtot", "X", "Y",   "epss", "epsc"};

}  // namespace

void appendCurvatureFile(std::string& out, const CurvatureTable& table) {
    for (const char* title : kCurvatureTitles) appendText(out, title, kCurvatureWidth);
    endRecord(out);
    for (std::size_t i = 0; i < std::size(kCurvatureTitles); ++i) appendText(out, "0", kCurvatureWidth);
    endRecord(out);
    for (int k = kSteps; k >= 1; --k) {
        const CurvatureRow& r = table.rows[k - 1];
        for (double v : {r.Mx, r.My, r.cur, r.curx, r.cury, r.Mtot, r.X, r.Y, r.epss, r.epsc})
            appendFixed(out, v, kCurvatureWidth, kCurvatureDecimals);
        endRecord(out);
    }
}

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

}  // namespace rz
