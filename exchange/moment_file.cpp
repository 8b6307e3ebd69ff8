/*
 * Writes mom.out step records and FRP fibre lines as fixed-width fields, and reads the first step
 * record back in free format. A value too wide for its field is written as asterisks, which the
 * reader then refuses.
 */
#include "exchange/moment_file.h"

#include "exchange/fields.h"

namespace velmora {

namespace {

// "(8F36.6,3f16.0)"
constexpr int kMomentWidth = 36;
constexpr int kMomentDecimals = 6;
constexpr int kForceWidth = 16;
constexpr int kForceDecimals = 0;
// "(12F19.6)"
constexpr int kFrpWidth = 19;
constexpr int kFrpDecimals = 6;

}  // namespace

void appendMomentRecord(std::string& out, const MomentRecord& r)
{
    for (double v : {r.Mx, r.My, r.Mtot, r.h, r.chi1, r.chi2, r.epsc, r.epss})
        appendFixed(out, v, kMomentWidth, kMomentDecimals);
    for (double v : {r.Nmin, r.Nmax, r.Nc}) appendFixed(out, v, kForceWidth, kForceDecimals);
    endRecord(out);
    // The format is used up after eleven values: the twelfth starts it again.
    appendFixed(out, r.NminFrp, kMomentWidth, kMomentDecimals);
    endRecord(out);
}

void appendFrpFibreLines(std::string& out, const std::vector<FrpFibreRecord>& fibres)
{
    for (std::size_t j = 0; j < std::size_t(kFrpFibreLines); ++j) {
        // Always exactly 100 lines: fibres past the hundredth are dropped, and missing ones are
        // written as zeros.
        const FrpFibreRecord f = j < fibres.size() ? fibres[j] : FrpFibreRecord{};
        appendFixed(out, f.strain, kFrpWidth, kFrpDecimals);
        appendFixed(out, f.stress, kFrpWidth, kFrpDecimals);
        endRecord(out);
    }
}

std::optional<MomentRecord> parseMomentRecord(std::string_view text)
{
    const auto numbers = readResultNumbers(text, kMomentNumbersRead);
    if (!numbers) return std::nullopt;
    const std::vector<double>& v = *numbers;
    MomentRecord r{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10]};
    // A second read, of twelve numbers, sets NminFrp only when a twelfth numeric token is present;
    // otherwise NminFrp keeps the 0 left by the eleven-value initialiser.
    if (const auto whole = readResultNumbers(text, kMomentNumbersRead + 1)) r.NminFrp = whole->back();
    return r;
}

}  // namespace velmora
