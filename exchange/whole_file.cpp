// Reading a regular file whole; writing a file through a temporary file and
// a rename.
#include "exchange/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace velmora {

std::optional<std::string> readWholeFile(const std::filesystem::path& path)
{
    // Opened without waiting, so a FIFO without a writer cannot block; then
    // taken only when what was opened is a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string bytes;
    if (info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return bytes;
}

bool openForUpdate(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = "cannot open " + file.string() + " for writing: it is a folder";
        return false;
    }
    std::ofstream probe(file, std::ios::binary | std::ios::app);
    if (!probe) {
        error = "cannot open " + file.string() + " for writing";
        return false;
    }
    return true;
}

bool replaceContent(const std::filesystem::path& file, const std::string& text,
                    std::string& error) {
    const ResultFile one{file, text};
    return replaceTogether({&one}, error);
}

namespace {

std::filesystem::path besideFile(const std::filesystem::path& file, const char* suffix) {
    std::filesystem::path p = file;
    p += suffix;
    return p;
}

bool writeWhole(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    return bool(out);
}

}  // namespace

bool replaceTogether(const std::vector<const ResultFile*>& files, std::string& error) {
    namespace fs = std::filesystem;
    constexpr const char* kScratch = ".writing";
    constexpr const char* kKept = ".previous";
    std::error_code ec;
    std::size_t written = 0, replaced = 0;
    bool kept[64] = {};   // far more files than a run writes
    // Undoes what was done: earlier contents back in place, scratch files gone.
    auto undo = [&](const std::string& message) {
        for (std::size_t i = 0; i < replaced; ++i) {
            const fs::path previous = besideFile(files[i]->path, kKept);
            std::error_code ignored;
            if (kept[i]) fs::rename(previous, files[i]->path, ignored);
            else fs::remove(files[i]->path, ignored);
        }
        for (std::size_t i = replaced; i < written; ++i) {
            std::error_code ignored;
            fs::remove(besideFile(files[i]->path, kScratch), ignored);
            if (kept[i]) fs::remove(besideFile(files[i]->path, kKept), ignored);
        }
        error = message;
        return false;
    };
    if (files.size() > std::size(kept)) return undo("too many result files");
    for (; written < files.size(); ++written) {
        const fs::path& file = files[written]->path;
        const fs::path scratch = besideFile(file, kScratch);
        // A scratch name already taken is not ours to overwrite or remove.
        if (fs::exists(fs::symlink_status(scratch, ec)))
            return undo("cannot write " + file.string() + ": " + scratch.string() + " is in the way");
        if (!writeWhole(scratch, files[written]->text)) {
            ++written;   // the partial scratch file is ours to remove
            return undo("cannot write " + file.string());
        }
        // The earlier content kept beside the file (a second name for it),
        // to be put back should a later rename fail.
        if (fs::exists(file, ec)) {
            const fs::path previous = besideFile(file, kKept);
            fs::remove(previous, ec);
            fs::create_hard_link(file, previous, ec);
            if (ec) fs::copy_file(file, previous, fs::copy_options::overwrite_existing, ec);
            if (ec) {
                ++written;
                return undo("cannot keep the earlier " + file.string() + ": " + ec.message());
            }
            kept[written] = true;
        }
    }
    for (; replaced < files.size(); ++replaced) {
        const fs::path& file = files[replaced]->path;
        fs::rename(besideFile(file, kScratch), file, ec);
        if (ec) return undo("cannot write " + file.string() + ": " + ec.message());
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ignored;
        if (kept[i]) fs::remove(besideFile(files[i]->path, kKept), ignored);
    }
    return true;
}

bool writeWholeFile(const std::filesystem::path& target, std::string_view bytes)
{
    std::string error;
    return replaceContent(target, std::string(bytes), error);
}

}  // namespace velmora
