// The solver of the build and the bundled examples' 1.in, for plain tests
// that run the solver in a folder of their own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/whole_file.h"

namespace velmora::testing {

inline const std::filesystem::path kSolverPath = std::filesystem::path(VELMORA_PROGRAM_DIR) / "RERUZAVODUR";

// The 1.in of a bundled example.
inline std::string exampleInput(const std::string& example)
{
    return readWholeFile(std::filesystem::path(VELMORA_EXAMPLES_DIR) / example / "1.in").value();
}

// `input` written as 1.in into `folder`, and the solver run there on it
// (console silenced); true when it ended with status 0.
inline bool runSolverIn(const std::filesystem::path& folder, const std::string& input)
{
    std::ofstream(folder / "1.in", std::ios::binary) << input;
    const std::string command =
        "cd '" + folder.string() + "' && '" + kSolverPath.string() + "' > /dev/null 2>&1 < /dev/null";
    return std::system(command.c_str()) == 0;
}

}  // namespace velmora::testing
