// How Velmora reads the numbers an engineer types and writes the numbers it
// computes. Plain C++: the decimal separator is always the point, whatever the
// machine's regional settings.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// Reads the longest leading decimal number of a text (blanks skipped, optional
// sign, digits, at most one point, optional E/e exponent). Never fails: a text
// that does not begin with a number reads as 0 ("12abc" -> 12, "12,5" -> 12),
// and so does a number beyond the range of a double.
double readNumber(std::string_view text);

// Writes a computed value for a text field: the shortest decimal form with at
// most 15 significant digits, leading zero before the point, no trailing zeros,
// exponent form ("1.2E-16") only where the plain form needs more than 15 digits.
std::string formatNumber(double value);

// A number as the input-file writer prints it itself: the shortest form with
// at most 15 significant digits between a sign place (blank or minus) and a
// trailing blank; values below 0.001 in magnitude take the exponent form, so a
// tolerance of 0.0001 is written " 1E-04 ".
std::string formatPrinted(double value);

// Fixed-decimal masks: exactly `decimals` decimals, no leading zero for
// magnitudes below 1 (0.25 -> ".250", -0.5 -> "-.500", 12 -> "12.000").
std::string formatMask(double value, int decimals);
inline std::string formatMask3(double value) { return formatMask(value, 3); }   // "###.000"
inline std::string formatMask5(double value) { return formatMask(value, 5); }   // "###.00000"
inline std::string formatMask6(double value) { return formatMask(value, 6); }   // "###.000000"

// Rounds to the given number of decimals, halves to the even neighbour.
double roundHalfEven(double value, int decimals);

}  // namespace velmora
