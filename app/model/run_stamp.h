// What a run of the solver was computed from, and whether results of that run
// still belong to the data the engineer sees now. A run reads one 1.in: its
// bytes are the section, laws, load, tolerance and nd of the run, so the
// stamp keeps them with the unit pair and the angle typed for the run. A
// result is shown as current only while the model would write the same file.
// Plain C++: no toolkit types.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/input_file.h"
#include "app/model/section_model.h"

namespace velmora {

struct RunStamp {
    AnalysisCode code = AnalysisCode::UltimateMoments;
    std::string input;    // the bytes of 1.in the run read
    std::string units;    // the unit pair the values were typed in
    std::string angle;    // the angle typed for the run; empty when known only from ex and ey
    bool unitsKnown = true;
};

// The answer of the main window's check before a result is read: the stamp
// of the run the result files belong to when they belong to the data on
// screen; otherwise the reason nothing can be shown (UTF-8). Both empty:
// nothing is known about the run, the file alone decides.
struct ResultCheck {
    std::optional<RunStamp> stamp;
    std::string problem;
};

// The stamp a run of `code` on the model as it stands would get: the angle
// shown applied to ex and ey (as a run does), the steel law as its dialog
// shows it. The model is not changed.
RunStamp stampOf(const SectionModel& model, AnalysisCode code);

// The stamp of a 1.in found in the working folder without a run of this
// session behind it: the analysis from its last line; the angle and the unit
// pair unknown. Nothing when the text is not a whole 1.in.
std::optional<RunStamp> stampFromInputFile(std::string_view bytes);

// What differs between the data of a run and the model now, in Italian words
// ("N", "angolo", "barre", "legame del calcestruzzo", "tolleranza", "nd",
// ...), in the order of the main window; empty when the run's results belong
// to the model as it stands. A domain does not depend on the direction.
std::vector<std::string> changesSince(const RunStamp& run, const SectionModel& model);

// The data a run belongs to, for a result window's heading (UTF-8):
// "N = 500000, angolo 0°" (the domain: "N = 500000"), the unit pair after it
// when known.
std::string belongsToText(const RunStamp& run);

// The note shown in place of results whose data have changed (UTF-8):
// "I risultati appartengono a N = 500000, angolo 0°: ricalcolare (cambiati: N)."
std::string staleNote(const RunStamp& run, const std::vector<std::string>& changes);

// The name of an analysis as its button reads ("Momenti Ultmi", ...).
std::string analysisName(AnalysisCode code);

}  // namespace velmora
