/*
 * Finds result files in the working folder and decides whether each one answers the last request.
 * findExchangeFile resolves a name by trying the exact path first and then scanning the folder
 * without regard to case. resultState compares the result's write time with that of 1.in.
 * readReadyResult turns that verdict into a RecordsStatus and reads the bytes only when the file
 * is Ready.
 */
#include "exchange/working_folder.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace velmora {

namespace fs = std::filesystem;

namespace {

bool sameNameIgnoringCase(std::string_view a, std::string_view b)
{
    // Unequal lengths never match; otherwise each byte is compared after std::tolower.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

fs::path findExchangeFile(const fs::path& folder, std::string_view name)
{
    const fs::path exact = folder / fs::path(std::string(name));
    std::error_code ec;
    if (fs::exists(exact, ec)) return exact;
    // The scan follows the folder's listing order and stops at the first match or the first
    // listing error; a folder that cannot be opened skips the loop.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (sameNameIgnoringCase(it->path().filename().string(), name)) return it->path();
    }
    return exact;
}

ResultState resultState(const fs::path& folder, std::string_view name, bool solverRunning)
{
    if (solverRunning) return ResultState::Running;
    std::error_code ec;
    const fs::path result = findExchangeFile(folder, name);
    if (!fs::is_regular_file(result, ec)) return ResultState::Missing;
    const fs::path input = findExchangeFile(folder, "1.in");
    // Without a 1.in there is nothing for the result to be older than, so it counts as Ready.
    if (!fs::is_regular_file(input, ec)) return ResultState::Ready;
    const auto resultTime = fs::last_write_time(result, ec);
    if (ec) return ResultState::Missing;
    const auto inputTime = fs::last_write_time(input, ec);
    if (ec) return ResultState::Ready;
    // Equal write times count as Ready; only a strictly older result is Stale.
    return resultTime < inputTime ? ResultState::Stale : ResultState::Ready;
}

std::optional<std::string> readReadyResult(const fs::path& folder, std::string_view name, bool solverRunning,
                                           RecordsStatus& status)
{
    switch (resultState(folder, name, solverRunning)) {
    case ResultState::Ready: status = RecordsStatus::Ok; break;
    case ResultState::Missing: status = RecordsStatus::Missing; break;
    case ResultState::Stale: status = RecordsStatus::Stale; break;
    case ResultState::Running: status = RecordsStatus::Running; break;
    }
    if (status != RecordsStatus::Ok) return std::nullopt;
    auto text = readWholeFile(findExchangeFile(folder, name));
    // The file passed the state check, but readWholeFile can still refuse it, so a failed read is
    // reported apart from Missing.
    if (!text) status = RecordsStatus::Unreadable;
    return text;
}

}  // namespace velmora
