/*
 * Turns the solver's tables into velmora's record structs and hands each set to the matching
 * exchange writer, which appends the formatted text to out.
 */
#include "solver/result_files.h"

#include <algorithm>
#include <vector>

namespace rz {

void appendFrpFibreLines(std::string& out, const FrpFibres& frp) {
    const int fibres = frp.present ? std::min(frp.perStrip, velmora::kFrpFibreLines) : 0;
    // A negative fibre count is lifted to zero so the vector size stays valid, and more fibres
    // than the file has lines for are cut.
    std::vector<velmora::FrpFibreRecord> first(std::size_t(std::max(fibres, 0)));
    for (int j = 0; j < fibres; ++j) first[j] = {frp.strain[j], frp.stress[j]};
    velmora::appendFrpFibreLines(out, first);
}

void appendDomainBlock(std::string& out, const PointResult (&points)[kDomainPoints]) {
    velmora::DomainRecord records[velmora::kDomainPointsPerBlock];
    for (int k = 0; k < kDomainPoints; ++k) {
        const PointResult& p = points[k];
        records[k] = {k + 1, p.Mx, p.My, p.h, p.chi1, p.chi2};
    }
    velmora::appendDomainBlock(out, records);
}

void appendCurvatureFile(std::string& out, const CurvatureTable& table) {
    velmora::CurvatureRecord steps[kSteps];
    // Reversed copy: with kSteps of 20, row 20 (rows[19]) lands in steps[0] and row 1 in
    // steps[19].
    for (int k = kSteps; k >= 1; --k) {
        const CurvatureStepRow& r = table.rows[k - 1];
        steps[kSteps - k] = {r.Mx, r.My, r.cur, r.curx, r.cury, r.Mtot, r.X, r.Y, r.epss, r.epsc};
    }
    velmora::appendCurvatureFile(out, steps);
}

}  // namespace rz
