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
bool readInput(const std::string& path, InputData& in, InputError& error);

// The same from text already in memory (CRLF or LF line ends); `name` is the
// file name used in the messages.
bool readInputText(const std::string& text, const std::string& name, InputData& in,
                   InputError& error);

}  // namespace rz
