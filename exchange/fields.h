// The fields of the exchange files: Fortran-style fixed-width fields as the
// solver writes them, tab-separated numbers of 9 significant digits, the CR LF
// record end, and the free-format number reading both programs use on what
// the other wrote. The files are Latin-1 byte strings. Plain C++.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Record end of every exchange file: carriage return and line feed.
inline constexpr const char* kRecordEnd = "\r\n";

// Fixed-point field Fw.d: right-aligned in w characters with exactly d
// decimals ("891." for 890.6 with d = 0); a value that does not fit fills the
// field with asterisks. Exact ties round away from zero.
void appendFixed(std::string& out, double value, int width, int decimals);
// Integer field Iw, right-aligned; asterisks when it does not fit.
void appendInteger(std::string& out, long long value, int width);
// Text field Aw: right-aligned; a longer text keeps its first w characters.
void appendText(std::string& out, std::string_view text, int width);
// A number with 9 significant digits ("%.9g"; -0 as 0): the tab-separated
// result files, whose values read back as written.
void appendSignificant(std::string& out, double value);
// A tab, then the number as appendSignificant writes it.
void appendSignificantField(std::string& out, double value);
// The header line of a tab-separated result file: the titles joined by
// tabs, CR LF ended.
std::string tabSeparatedHeader(std::initializer_list<const char*> titles);
// Record end: carriage return and line feed.
void endRecord(std::string& out);

// True when the text holds a field that is no number: asterisks of a value
// too wide for its field, NaN or Infinity.
bool holdsUnwrittenField(std::string_view text);

// The numbers of a result text read in free format: tokens separated by
// blanks, commas or line ends, each a whole decimal number (Fortran's D
// exponent accepted). Reads at most `count` numbers; nothing when a token is
// not a number (a field of asterisks, a NaN) before `count` numbers were read,
// or when the text ends first. `count` 0 reads every number of the text.
std::optional<std::vector<double>> readResultNumbers(std::string_view text, std::size_t count = 0);

// The text after the first line (a title line of the file); empty when the
// text has no line end.
std::string_view afterFirstLine(std::string_view text);

}  // namespace velmora
