// The interaction surface a run left in its folder (the folder "Superficie"
// of the working folder): taken only when its 1.in and superficie.out are
// both there, superficie.out was written after that 1.in (the run finished),
// the 1.in is of the same section, laws, tolerance and nd as the model's, and
// the file reads whole. The surface window and the report take it the same
// way. Plain C++: no toolkit types.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/results/surface_data.h"

namespace velmora {

// The folder of the surface runs, inside the working folder.
inline constexpr const char* kSurfaceFolder = "Superficie";

enum class SavedSurfaceStatus {
    Found,        // the surface of these data
    Missing,      // no 1.in or no superficie.out
    Unfinished,   // superficie.out older than its 1.in: the last run did not end
    OtherData,    // computed for another section, laws, tolerance or nd
    Unreadable,   // superficie.out is not a whole surface (`problem` says where)
};

struct SavedSurface {
    SavedSurfaceStatus status = SavedSurfaceStatus::Missing;
    InteractionSurface surface;   // when Found
    std::string input;            // the 1.in the run read, when Found
    std::string runTime;          // when superficie.out was written, "dd/mm/yyyy hh:mm:ss" local time
    std::string problem;          // when Unreadable: the reader's words
    bool found() const { return status == SavedSurfaceStatus::Found; }
};

// The surface saved in `runFolder` for the model whose 1.in (any analysis) is
// `modelInput`; an empty `modelInput` (a model that cannot be written) is
// other data.
SavedSurface readSavedSurface(const std::filesystem::path& runFolder, std::string_view modelInput);

}  // namespace velmora
