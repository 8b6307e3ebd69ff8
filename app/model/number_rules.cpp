// Reading and writing numbers as the engineer sees them in the entry boxes
// and as the solver expects them in its input file.
#include "app/model/number_rules.h"

#include "app/lang/messages.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace velmora {
namespace {

constexpr int kSignificantDigits = 15;
// Below this magnitude the input-file writer prints the exponent form.
constexpr double kPrintedExponentBelow = 0.001;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A value split into its significant digits (no trailing zeros) and the
// decimal exponent of the first digit: value = d.ddd x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

Decimal toDecimal(double value)
{
    Decimal d;
    if (value == 0.0 || !std::isfinite(value)) {
        d.digits = "0";
        return d;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, value);
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) d.digits.push_back(*p);
    if (*p == 'e') d.exponent = std::atoi(p + 1);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Digits the plain form needs: integer digits plus decimals, leading "0." aside.
int plainDigitCount(const Decimal& d)
{
    const int k = static_cast<int>(d.digits.size());
    if (d.exponent >= 0) return d.exponent + 1 + std::max(0, k - (d.exponent + 1));
    return -d.exponent - 1 + k;
}

std::string plainForm(const Decimal& d)
{
    const int k = static_cast<int>(d.digits.size());
    std::string out = d.negative ? "-" : "";
    if (d.exponent >= 0) {
        const int integerDigits = d.exponent + 1;
        for (int i = 0; i < integerDigits; ++i) out.push_back(i < k ? d.digits[i] : '0');
        if (k > integerDigits) {
            out.push_back('.');
            out.append(d.digits, integerDigits);
        }
    } else {
        out.append("0.");
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits);
    }
    return out;
}

std::string exponentForm(const Decimal& d)
{
    std::string out = d.negative ? "-" : "";
    out.push_back(d.digits[0]);
    if (d.digits.size() > 1) {
        out.push_back('.');
        out.append(d.digits, 1);
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return out + exponent;
}

// The leading number of a text and where it ends; `whole` when nothing but
// blanks follows it and the value is within the range of a double.
NumberReading scanNumber(std::string_view text)
{
    NumberReading out;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t mantissaStart = i;
    bool anyDigit = false;
    while (i < text.size() && isDigit(text[i])) { ++i; anyDigit = true; }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) { ++i; anyDigit = true; }
    }
    std::size_t end = start;
    if (anyDigit) {
        end = i;
        if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
            std::size_t j = i + 1;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
            if (j < text.size() && isDigit(text[j])) {
                while (j < text.size() && isDigit(text[j])) ++j;
                end = j;
            }
        }
        // from_chars accepts neither a leading '+' nor a sign it has to skip;
        // the sign is applied here.
        const bool negative = text[start] == '-';
        double value = 0.0;
        const auto [ptr, ec] = std::from_chars(text.data() + mantissaStart, text.data() + end, value,
                                               std::chars_format::general);
        (void)ptr;
        if (ec == std::errc()) {
            out.value = negative ? -value : value;
        } else {
            end = start;   // beyond the range of a double: nothing usable was read
        }
    }
    std::size_t rest = end;
    while (rest < text.size() && (text[rest] == ' ' || text[rest] == '\t')) ++rest;
    out.whole = rest == text.size() && (end > start || start == text.size());
    out.decimalComma = !out.whole && text.find(',') != std::string_view::npos;
    return out;
}

}  // namespace

double readNumber(std::string_view text)
{
    return scanNumber(text).value;
}

NumberReading readNumberWhole(std::string_view text)
{
    return scanNumber(text);
}

std::optional<std::string> partlyReadNote(std::string_view text)
{
    const NumberReading reading = scanNumber(text);
    if (reading.whole) return std::nullopt;
    std::string note = fillIn(say("letto come %1"), {formatNumber(reading.value)});
    if (reading.decimalComma) note += say(": usare il punto come separatore decimale");

    return note;
}

std::string formatNumber(double value)
{
    const Decimal d = toDecimal(value);
    return plainDigitCount(d) > kSignificantDigits ? exponentForm(d) : plainForm(d);
}

std::string formatPrinted(double value)
{
    const Decimal d = toDecimal(value);
    const bool small = value != 0.0 && std::fabs(value) < kPrintedExponentBelow;
    const std::string body = (small || plainDigitCount(d) > kSignificantDigits) ? exponentForm(d) : plainForm(d);
    return (d.negative ? "" : " ") + body + " ";
}

std::string formatMask(double value, int decimals)
{
    if (!std::isfinite(value)) value = 0.0;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string out = buffer;
    // A value that rounds to zero carries no sign.
    if (out[0] == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
    const std::size_t zero = out[0] == '-' ? 1 : 0;
    if (out.size() > zero + 1 && out[zero] == '0' && out[zero + 1] == '.') out.erase(zero, 1);
    return out;
}

double roundHalfEven(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

}  // namespace velmora
