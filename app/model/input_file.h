// The solver input file 1.in written from the section model: the model's
// texts and numbers put into the file's record (exchange/input_file.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/model/section_model.h"
#include "exchange/input_file.h"

namespace velmora {

// What the writer refuses: counts beyond the solver's tables, negative counts,
// nd outside 1..100. The message names the field; nothing when all is well.
std::optional<std::string> inputFileProblem(const SectionModel& model);

// The 1.in record of the model and the analysis: the texts typed where the
// file takes them as typed, the coordinates, areas and thicknesses in the
// file's fixed decimals. Writing the steel law confirms it (the steel
// dialog's texts are what the solver receives). Call inputFileProblem
// first: rows beyond the limits are never taken.
InputRecord inputRecord(SectionModel& model, AnalysisCode code);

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
