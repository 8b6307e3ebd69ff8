// Writing a file through a temporary file and a rename.
#include "whole_file.h"

#include <fstream>
#include <system_error>

namespace velmora {

bool writeWholeFile(const std::filesystem::path& target, std::string_view bytes)
{
    std::filesystem::path partial = target;
    partial += ".tmp";
    std::error_code ec;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::filesystem::remove(partial, ec);
            return false;
        }
    }
    std::filesystem::rename(partial, target, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace velmora
