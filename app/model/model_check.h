// The check made before an analysis writes 1.in: a run on data the engineer
// never confirmed, on a law the solver does not know, on bars without area,
// FRP strips without material, an outline without area or a value that is not
// a number would end in results that look right and are not.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/model/input_file.h"
#include "app/model/section_model.h"

namespace velmora {

// One value the engineer typed, as the check names it: where it is typed
// ("Sforzo normale", "Aggiungi Acciaio, barra 3, AREA") and its text.
struct NamedText {
    std::string place;
    std::string text;
};

// Every value of the model that is read as a number on its way to 1.in, with
// the place where it is typed, in the order the engineer meets them.
std::vector<NamedText> numberTexts(const SectionModel& model);

// The one Italian message that refuses the analysis, or nothing when the
// model can be written. Checked in this order: data buttons still red, values
// the number rule reads only in part, counts and nd, the outline's area, the
// law codes and the parameters their laws need, bar areas, bars outside the
// outline, FRP strips and their material.
std::optional<std::string> analysisProblem(const SectionModel& model);

// What every analysis does before it starts the solver: the check above, and
// only when it finds nothing, 1.in written into `folder`. Gives the message
// for the engineer when the model is refused or the file cannot be written;
// then an earlier 1.in is left byte for byte as it was.
std::optional<std::string> checkAndWriteInputFile(SectionModel& model, AnalysisCode code,
                                                  const std::filesystem::path& folder);

// The first bar whose centre lies outside the outline the solver gets (three
// decimals), named with its centre; a centre on an edge is inside. Nothing
// when every bar is inside, or while the outline encloses no area yet.
std::optional<std::string> barOutsideProblem(const SectionModel& model);

// The first bar area or strip thickness that 1.in, with its fixed decimals,
// would carry changed by more than 1 % (small values in metres), named with
// what it would become. Nothing when every value reaches the solver as typed.
std::optional<std::string> roundingProblem(const SectionModel& model);

// Area enclosed by the first `count` vertices (shoelace formula), as the
// solver closes the polygon; 0 with fewer than three vertices.
double outlineArea(const SectionModel& model);

}  // namespace velmora
