/*
 * Reads the ultimate-moment results from the working folder and turns them into the texts of the
 * main window's result boxes and their units line. readUltimateMoments first asks resultState
 * whether mom.out may be shown at all, then reads the whole file and parses its first record
 * through parseMomentRecord. When parsing fails, it tells a short record from a non-numeric one by
 * trying readResultNumbers on the same text. ultimateTexts and ultimateUnitsText only format
 * values already read.
 */
#include "app/results/moment_boxes.h"

#include "app/results/result_messages.h"
#include "app/lang/messages.h"
#include "app/model/number_rules.h"
#include "exchange/fields.h"
#include "exchange/working_folder.h"
#include "app/model/section_model.h"

namespace velmora {

std::optional<UltimateMoments> parseUltimateMoments(std::string_view text)
{
    // parseMomentRecord does the reading. Seven of its fields are kept, reordered to match the
    // boxes.
    const auto r = parseMomentRecord(text);
    if (!r) return std::nullopt;
    // The resultant moment and the curvatures are not shown.
    return UltimateMoments{r->Mx, r->My, r->epsc, r->epss, r->Nmin, r->Nmax, r->Nc};
}

std::array<std::string, 7> ultimateTexts(const UltimateMoments& m)
{
    return {formatNumber(m.mx),     formatNumber(m.my),   formatNumber(m.concreteStrain),
            formatNumber(m.steelStrain), formatNumber(m.nMin), formatNumber(m.nMax),
            formatNumber(m.nConcrete)};
}

namespace {

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string ultimateUnitsText(std::string_view unitPair)
{
    // Only the outer blanks and tabs are trimmed here; unitNames trims each side of the comma
    // itself and refuses a pair with a second comma.
    const std::string_view pair = trimmed(unitPair);
    if (pair.empty()) return {};
    const auto names = unitNames(pair);
    if (!names) return fillIn(say("Unità: %1"), {pair});
    return fillIn(say("Momenti in %1\nForze in %2"), {names->force + "\u00b7" + names->length, names->force});

}

UltimateReading readUltimateMoments(const std::filesystem::path& folder, bool solverRunning)
{
    UltimateReading reading;
    // The state check comes first, so a mom.out that is older than the last 1.in, or that the
    // solver is still writing, is never parsed.
    const ResultState state = resultState(folder, kUltimateFileName, solverRunning);
    if (state != ResultState::Ready) {
        reading.message = resultStateMessage(state, kUltimateFileName);
        return reading;
    }
    const auto text = readWholeFile(findExchangeFile(folder, kUltimateFileName));
    if (!text) {
        reading.message = recordsStatusMessage(RecordsStatus::Unreadable, kUltimateFileName);
        return reading;
    }
    reading.moments = parseUltimateMoments(*text);
    if (!reading.moments) {
        // Fewer than eleven numbers, or a field of asterisks among them.
        const bool numeric = readResultNumbers(*text).has_value();
        reading.message = recordsStatusMessage(numeric ? RecordsStatus::Short : RecordsStatus::NotNumeric,
                                               kUltimateFileName);
    }
    return reading;
}

}  // namespace velmora
