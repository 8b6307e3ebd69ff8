/*
 * Takes the interaction surface a previous run left in a folder. Each check fails with its own
 * status: both files must read, the result must be Ready, the 1.in must belong to the model's
 * input, and the surface must parse. The write time of superficie.out is kept as local text when
 * it can be read.
 */
#include "app/results/saved_surface.h"

#include <chrono>
#include <ctime>

#include "app/model/input_file.h"
#include "exchange/working_folder.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Converts the file clock to system time and formats it in local time. The result is empty if the
// conversion or the formatting fails.
std::string localTimeText(fs::file_time_type written)
{
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::system_clock::duration>(
            std::chrono::file_clock::to_sys(written)));
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return {};
    char text[32];
    return std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local) ? std::string(text) : std::string();
}

}  // namespace

SavedSurface readSavedSurface(const fs::path& runFolder, std::string_view modelInput)
{
    SavedSurface saved;
    const fs::path inputPath = findExchangeFile(runFolder, kInputFileName);
    const fs::path outPath = findExchangeFile(runFolder, kSurfaceFile);
    const auto input = readWholeFile(inputPath);
    const auto out = readWholeFile(outPath);
    // If either file is missing or unreadable, the default status Missing is returned.
    if (!input || !out) return saved;
    if (resultState(runFolder, kSurfaceFile, false) != ResultState::Ready) {
        saved.status = SavedSurfaceStatus::Unfinished;
        return saved;
    }
    // Ownership is checked only after the run is known to have finished, so an unfinished run is
    // never reported as other data.
    if (!surfaceBelongsTo(*input, modelInput)) {
        saved.status = SavedSurfaceStatus::OtherData;
        return saved;
    }
    SurfaceReading reading = readSurface(*out);
    if (!reading.problem.empty()) {
        saved.status = SavedSurfaceStatus::Unreadable;
        saved.problem = std::move(reading.problem);
        return saved;
    }
    // A failure to read the write time still gives Found, with runTime left empty.
    std::error_code ec;
    const auto written = fs::last_write_time(outPath, ec);
    saved.status = SavedSurfaceStatus::Found;
    saved.surface = std::move(reading.surface);
    saved.input = *input;
    if (!ec) saved.runTime = localTimeText(written);
    return saved;
}

}  // namespace velmora
