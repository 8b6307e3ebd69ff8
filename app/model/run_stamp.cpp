// Run stamps: the 1.in of a run cut into the parts an engineer names (load,
// direction, outline, laws, bars, FRP, tolerance, nd) and held against the
// file the model would write now.
#include "app/model/run_stamp.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/model/eccentricity.h"
#include "app/lang/language.h"
#include "app/lang/messages.h"
#include "app/model/number_rules.h"

namespace velmora {
namespace {

// The parts of a 1.in. The lists run from their heading line up to the next
// heading; the single values are the line after their heading.
struct InputParts {
    std::string n, ex, ey;
    std::string outline, concrete, steel, bars, frp;
    std::string tolerance, nd;
    char code = 0;
};

std::vector<std::string> splitLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// Lines 4, 6 and 8 (from 0) hold N, ex and ey after their captions.
constexpr std::size_t kAxialForceLine = 4, kExLine = 6, kEyLine = 8, kFirstListLine = 9;

std::optional<InputParts> splitInput(std::string_view bytes)
{
    const std::vector<std::string> lines = splitLines(bytes);
    if (lines.size() <= kFirstListLine) return std::nullopt;
    InputParts parts;
    parts.n = lines[kAxialForceLine];
    parts.ex = lines[kExLine];
    parts.ey = lines[kEyLine];
    std::size_t at = kFirstListLine;
    // The text from line `at` up to the heading `next`; `at` moves onto it.
    auto upTo = [&](const char* next, std::string& into) {
        for (; at < lines.size() && lines[at] != next; ++at) into += lines[at] + '\n';
        return at < lines.size();
    };
    if (!upTo("CLS", parts.outline) || !upTo("ACCIAIO", parts.concrete) || !upTo("FERRI", parts.steel) ||
        !upTo("FIBRA", parts.bars) || !upTo("Tolleranza", parts.frp))
        return std::nullopt;
    // "Tolleranza", its value, "nd", its value, the analysis code.
    if (at + 4 >= lines.size() || lines[at + 2] != "nd" || lines[at + 4].size() != 1) return std::nullopt;
    parts.tolerance = lines[at + 1];
    parts.nd = lines[at + 3];
    parts.code = lines[at + 4][0];
    return parts;
}

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Six significant digits: the tolerance file value times 100 is the
// percentage shown by the main window (0.0001 gives 0.01).
std::string shortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// The angle a pair of eccentricities points to, from +y towards +x, to two decimals.
std::string angleOf(const std::string& exText, const std::string& eyText)
{
    const double degrees = std::atan2(readNumber(exText), readNumber(eyText)) * 180.0 / std::numbers::pi;
    return formatNumber(std::round(degrees * 100.0) / 100.0);
}

std::string angleShown(const RunStamp& run, const InputParts& parts)
{
    return run.angle.empty() ? angleOf(parts.ex, parts.ey) : trimmed(run.angle);
}

}  // namespace

std::string analysisName(AnalysisCode code)
{
    switch (code) {
    // The captions of the buttons that start them, in the language of the run.
    case AnalysisCode::UltimateMoments: return currentCaptions().text(15);
    case AnalysisCode::MomentCurvature: return currentCaptions().text(17);
    case AnalysisCode::InteractionDomain: return currentCaptions().text(16);
    }
    return {};
}

RunStamp stampOf(const SectionModel& model, AnalysisCode code)
{
    SectionModel copy = model;
    const ActionDirection d = actionDirection(copy.angle);
    copy.ex = d.ex;
    copy.ey = d.ey;
    RunStamp stamp;
    stamp.code = code;
    stamp.input = inputFileBytes(copy, code);
    stamp.units = model.units.text;
    stamp.angle = model.angle;
    return stamp;
}

std::optional<RunStamp> stampFromInputFile(std::string_view bytes)
{
    const auto parts = splitInput(bytes);
    if (!parts) return std::nullopt;
    if (parts->code != '1' && parts->code != '2' && parts->code != '3') return std::nullopt;
    RunStamp stamp;
    stamp.code = static_cast<AnalysisCode>(parts->code);
    stamp.input = std::string(bytes);
    stamp.unitsKnown = false;
    return stamp;
}

std::vector<std::string> changesSince(const RunStamp& run, const SectionModel& model)
{
    const auto then = splitInput(run.input);
    const RunStamp nowStamp = stampOf(model, run.code);
    const auto now = splitInput(nowStamp.input);
    if (!then || !now) return {say("dati del calcolo")};
    std::vector<std::string> changes;
    if (run.unitsKnown && run.units != model.units.text) changes.push_back(say("unità di misura"));
    if (then->n != now->n) changes.push_back("N");
    if (run.code != AnalysisCode::InteractionDomain) {
        // The angle as typed: "abc" reads as 0 and writes the eccentricities
        // of 0, yet it is not the angle of the run.
        const bool angleTyped = !run.angle.empty() && trimmed(run.angle) != trimmed(model.angle);
        if (angleTyped || then->ex != now->ex || then->ey != now->ey) changes.push_back(say("angolo"));
    }
    if (then->outline != now->outline) changes.push_back(say("sezione"));
    if (then->bars != now->bars) changes.push_back(say("barre"));
    if (then->frp != now->frp) changes.push_back(say("fibre FRP"));
    if (then->concrete != now->concrete) changes.push_back(say("legame del calcestruzzo"));
    if (then->steel != now->steel) changes.push_back(say("legame dell'acciaio"));
    if (then->tolerance != now->tolerance) changes.push_back(say("tolleranza"));
    if (then->nd != now->nd) changes.push_back("nd");
    return changes;
}

std::string belongsToText(const RunStamp& run)
{
    const auto parts = splitInput(run.input);
    if (!parts) return say("dati del calcolo non leggibili");
    const auto names = run.unitsKnown ? unitNames(run.units) : std::nullopt;
    std::string text = "N = " + trimmed(parts->n);
    if (names && !names->force.empty()) text += " " + names->force;
    if (run.code != AnalysisCode::InteractionDomain) text += fillIn(say(", angolo %1"), {angleShown(run, *parts)});
    text += fillIn(say(" (tolleranza %1 % di N, nd %2)"),
                   {shortNumber(readNumber(parts->tolerance) * 100.0), trimmed(parts->nd)});
    return text;
}

std::string staleNote(const RunStamp& run, const std::vector<std::string>& changes)
{
    const auto parts = splitInput(run.input);
    std::string data;
    if (parts) {
        data = "N = " + trimmed(parts->n);
        if (run.code != AnalysisCode::InteractionDomain) data += fillIn(say(", angolo %1"), {angleShown(run, *parts)});
    } else {
        data = say("dati che non si possono più leggere");
    }
    std::string text = fillIn(say("I risultati appartengono a %1: ricalcolare"), {data});
    if (!changes.empty()) {
        std::string list;
        for (std::size_t i = 0; i < changes.size(); ++i) list += (i ? ", " : "") + changes[i];
        text += fillIn(say(" (cambiati da allora: %1)"), {list});
    }
    return text + ".";

}

}  // namespace velmora
