// Reading 1.in into the input tables.
#pragma once
#include <string>
#include "solver/section/tables.h"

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
// area or whose edges cross or overlap (naming the two edges), more than 100
// bars or strips or a negative count, a bar or strip end farther from the
// outline than the outline's size, an FRP flag other than 0 or 1, nd outside
// 1..100, an analysis type other than 1, 2, 3, a law code outside its
// material's catalogue (concrete 1 to 8, steel 1 to 5, FRP 1 or 3 where
// there are strips), a limit strain, modulus or strength the law needs that
// is not above 0 (with a word on the decimal comma where the line holds
// one), a concrete law 8 whose Ec does not exceed f'cc / eps0 or whose
// ultimate strain passes 15 x eps0, and a tolerance not above 0 or not
// below 0.1. Only the lines up to the analysis type are split and read.
bool readInput(const std::string& path, InputData& in, InputError& error);

// The same from text already in memory (CRLF or LF line ends); `name` is the
// file name used in the messages.
bool readInputText(const std::string& text, const std::string& name, InputData& in,
                   InputError& error);

}  // namespace rz
