// Writing a file whole: the bytes go to a temporary file beside the target,
// which then replaces the target in one step, so a failed write never leaves
// a truncated file or destroys the previous one.
#pragma once

#include <filesystem>
#include <string_view>

namespace velmora {

// True when `target` now holds exactly `bytes`; on failure the previous file
// is left as it was and no temporary file stays behind.
bool writeWholeFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace velmora
