// Where a result view finds the solver's files in the working folder, whether
// what a file holds belongs to the last analysis request, and how its numbers
// are read whole. Plain C++: no toolkit types.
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

// Why the records of a result file could not be had (Ok when they could).
enum class RecordsStatus {
    Ok,
    Missing,      // no such file in the working folder
    Stale,        // older than the last 1.in: the last run did not write it
    Running,      // the solver is still working on the last request
    Unreadable,   // the file exists but its bytes cannot be read
    NotNumeric,   // a field that is not a number (asterisks of a value too wide, text)
    Short,        // fewer records than a finished run writes, or a record cut off
    Extra,        // more records than the run that 1.in asked for writes
    Misnumbered,  // domain points not numbered 1 to 60 within each block
};

// The text of the result file `name` in `folder` when it can be shown as the
// answer to the last request; nothing otherwise, with `status` saying why.
std::optional<std::string> readReadyResult(const std::filesystem::path& folder, std::string_view name,
                                           bool solverRunning, RecordsStatus& status);

}  // namespace velmora
