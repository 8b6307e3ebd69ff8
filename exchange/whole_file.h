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
#include <vector>

namespace velmora {

// The bytes of a regular file; nothing when there is no such file, when the
// name holds anything else (a folder, a FIFO, a device) or when reading fails.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// True when `target` now holds exactly `bytes`; on failure the previous file
// is left as it was and no scratch file stays behind (`replaceContent`).
bool writeWholeFile(const std::filesystem::path& target, std::string_view bytes);

// Checks, as the run starts, that the file can be written without emptying it
// (an absent file is created empty). Returns false with a message otherwise.
bool openForUpdate(const std::filesystem::path& file, std::string& error);

// Replaces the file's whole content by `text` in one step (written beside it,
// then renamed over it), so a reader never meets a half-written file.
bool replaceContent(const std::filesystem::path& file, const std::string& text,
                    std::string& error);

// A result file of the working folder and the text a run has formed for it.
struct ResultFile {
    std::filesystem::path path;
    std::string text;
};

// Replaces every file of the list together: each text is first written to a
// scratch file beside its file, and only when all were written are they
// renamed over their files. When a scratch file cannot be written, or a
// rename fails, the scratch files written are removed and every file is left
// (or put back) as it was: a run never leaves one file new and another old.
// Returns false with a message then.
bool replaceTogether(const std::vector<const ResultFile*>& files, std::string& error);

}  // namespace velmora
