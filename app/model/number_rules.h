// How Velmora reads the numbers an engineer types and writes the numbers it
// computes. Plain C++: the decimal separator is always the point, whatever the
// machine's regional settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// Reads the longest leading decimal number of a text (blanks skipped, optional
// sign, digits, at most one point, optional E/e exponent). Never fails: a text
// that does not begin with a number reads as 0 ("12abc" -> 12, "12,5" -> 12),
// and so does a number beyond the range of a double.
double readNumber(std::string_view text);

// What the reading rule makes of a text: the value, and whether the whole text
// (blanks around it aside) is that number. An empty text is whole: it reads as
// 0 as an empty cell should. "500,5", "1.2.3", "3OO", "-" and "1e999" are not.
struct NumberReading {
    double value = 0.0;
    bool whole = false;
    bool decimalComma = false;   // not whole, and a comma is in the text
};
NumberReading readNumberWhole(std::string_view text);

// The note for a text the rule reads only in part: "letto come 500: usare il
// punto come separatore decimale" for "500,5", "letto come 1.2" for "1.2.3";
// nothing for a number or an empty text.
std::optional<std::string> partlyReadNote(std::string_view text);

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
inline std::string formatMask7(double value) { return formatMask(value, 7); }   // "###.0000000"

// Rounds to the given number of decimals, halves to the even neighbour.
double roundHalfEven(double value, int decimals);

}  // namespace velmora
