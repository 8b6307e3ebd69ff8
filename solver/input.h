// Reading 1.in into the input tables.
#pragma once
#include <string>
#include "tables.h"

namespace rz {

// Where and why reading stopped: "1.in line 57: expected the number of bars
// (an integer), found "4.0"".
struct InputError {
    int line = 0;
    std::string message;   // the whole one-line report
};

// Reads the problem from the file at `path`, rejecting anything the tables
// cannot hold. Returns false and fills `error` on bad input; `in` is then
// not to be used. The outline is brought to counter-clockwise order.
// Refused, each with the line, the field expected and the text found: a value
// that is no number, a decimal or exponent where an integer is due, the end
// of the file before the analysis type, fewer than 3 or more than 99
// vertices, a closing row that does not repeat vertex 1, an outline without
// area, more than 100 bars or strips or a negative count, an FRP flag other
// than 0 or 1, nd outside 1..100, an analysis type other than 1, 2, 3, and a
// concrete law 8 whose Ec does not exceed f'cc / eps0 (or whose eps0 is not
// positive), for which the Mander law has no meaning.
bool readInput(const std::string& path, InputData& in, InputError& error);

// The same from text already in memory (CRLF or LF line ends); `name` is the
// file name used in the messages.
bool readInputText(const std::string& text, const std::string& name, InputData& in,
                   InputError& error);

}  // namespace rz
