// The round-trip property of project files: a file the reader accepts saves
// to a file that reads back to the same model and the same later sections.
// Shared by the project tests and the project file's fuzz target.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/project/project_file.h"

namespace velmora::testing {

// What breaks the property for `bytes`; nothing when the file is refused or
// comes back whole through a save.
inline std::optional<std::string> projectRoundTripProblem(std::string_view bytes)
{
    const ProjectReading first = parseProject(bytes);
    if (!first.project) return std::nullopt;
    if (projectProblem(first.project->model)) return "an accepted project cannot be saved";
    const std::string saved = projectFileBytes(first.project->model, first.project->following);
    const ProjectReading second = parseProject(saved);
    if (!second.project) return "the saved file is refused: " + second.error;
    if (!(second.project->model == first.project->model)) return "the saved file reads back to another model";
    if (second.project->following != first.project->following)
        return "the saved file reads back other later sections";
    // And saving once more changes no byte.
    if (projectFileBytes(second.project->model, second.project->following) != saved)
        return "a second save writes other bytes";
    return std::nullopt;
}

}  // namespace velmora::testing
