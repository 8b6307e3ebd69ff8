// Reading and writing a file whole. Reading takes only a regular file: a
// folder, a FIFO or a device under a file's name is refused at once instead
// of blocking the program or ending it. Writing puts the bytes into a
// temporary file beside the target, which then replaces the target in one
// step, so a failed write never leaves a truncated file or destroys the
// previous one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The bytes of a regular file; nothing when there is no such file, when the
// name holds anything else (a folder, a FIFO, a device) or when reading fails.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// True when `target` now holds exactly `bytes`; on failure the previous file
// is left as it was and no temporary file stays behind.
bool writeWholeFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace velmora
