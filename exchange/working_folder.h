// Where a result view finds the solver's files in the working folder, whether
// what a file holds belongs to the last analysis request, and how its numbers
// are read. Plain C++: no toolkit types.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/whole_file.h"   // readWholeFile, which the result readers use

namespace velmora {

// The file `name` in `folder`, matched without regard to letter case
// ("dom.out" finds "DOM.out"); the plain path when no such file exists.
std::filesystem::path findExchangeFile(const std::filesystem::path& folder, std::string_view name);

// Whether a result file can be shown as the answer to the last request.
enum class ResultState {
    Ready,     // present, and written after the last 1.in
    Missing,   // no such file in the working folder
    Stale,     // older than the last 1.in: the last run did not write it
    Running,   // the solver is still working on the last request
};

// The state of the result file `name` in `folder`. A file is stale when it is
// older than the folder's 1.in, which Velmora writes anew for each request.
ResultState resultState(const std::filesystem::path& folder, std::string_view name, bool solverRunning);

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
