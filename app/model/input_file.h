// The solver input file 1.in: one problem, written from the section model in
// the solver's fixed line layout (Latin-1, CRLF line ends).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/model/section_model.h"

namespace velmora {

enum class AnalysisCode : char {
    UltimateMoments = '1',
    MomentCurvature = '2',
    InteractionDomain = '3',
};

inline constexpr const char* kInputFileName = "1.in";

// What the writer refuses: counts beyond the solver's tables, negative counts,
// nd outside 1..100. The message names the field; nothing when all is well.
std::optional<std::string> inputFileProblem(const SectionModel& model);

// The bytes of 1.in for the model and the analysis. Writing the steel law
// confirms it (the steel dialog's texts are what the solver receives).
// Call inputFileProblem first: rows beyond the limits are never written.
std::string inputFileBytes(SectionModel& model, AnalysisCode code);

// Creates or overwrites 1.in in the folder. Returns the error message for the
// user when the model is refused or the file cannot be written; on failure an
// earlier 1.in is left as it was.
std::optional<std::string> writeInputFile(SectionModel& model, AnalysisCode code,
                                          const std::filesystem::path& folder);

}  // namespace velmora
