/*
 * Judges every case of the load-case table against a built section and writes one casi.out line
 * per case. runLoadCaseTable reads the cases, checks the result file before any case is judged,
 * then judges the cases on section threads into a vector indexed by case. The text is built
 * afterwards in input order and replaces casi.out. judgeCase checks N against [Nmin, Nmax],
 * handles a pure axial load by ratio, and otherwise asks ultimateAlongDirection for the capacity
 * along the demand's moment.
 */
#include "solver/search/case_table.h"

#include <cmath>
#include <ostream>
#include <vector>

#include "exchange/working_folder.h"
#include "solver/search/direction_engine.h"
#include "solver/run.h"
#include "solver/result_files.h"
#include "solver/section/section_threads.h"

namespace rz {

const char* caseVerdictText(CaseVerdict verdict) {
    switch (verdict) {
    case CaseVerdict::Ok: return kCaseOk;
    case CaseVerdict::NotOk: return kCaseNotOk;
    case CaseVerdict::BeyondCapacity: return kCaseBeyondCapacity;
    case CaseVerdict::NotConverged: return kCaseNotConverged;
    }
    // A value outside the four enumerators falls back to the not-converged text.
    return kCaseNotConverged;
}

CaseCapacity judgeCase(Section& s, const LoadCase& c) {
    CaseCapacity r;
    if (c.N > s.Nmax || c.N < s.Nmin) {
        r.verdict = CaseVerdict::BeyondCapacity;
        return r;
    }
    const auto judged = [&r](double utilisation) {
        r.hasUtilisation = true;
        r.utilisation = utilisation;
        r.verdict = utilisation <= 1 ? CaseVerdict::Ok : CaseVerdict::NotOk;
    };
    const double demand = std::hypot(c.Mx, c.My);
    if (demand == 0) {
        // Example: N = 500 with Nmax = 2000 gives utilisation 0.25, which is Ok.
        judged(c.N > 0 ? c.N / s.Nmax : c.N < 0 ? c.N / s.Nmin : 0.0);
        return r;
    }
    // The engine's moment (My, Mx) follows sign(N) (ex, ey): the demand's own
    // moment is reached with (ex, ey) = sign(N) (My, Mx).
    const double side = c.N < 0 ? -1.0 : 1.0;
    // Example: N = -100, Mx = 10, My = 20 gives side = -1, so the engine gets ex = -20 and ey =
    // -10.
    const DirectionResult state = ultimateAlongDirection(s, c.N, side * c.My, side * c.Mx);
    const double capacity = std::hypot(state.Mx, state.My);
    // The verdict stays at its default, NotConverged, with no capacity when the engine does not
    // converge or returns a zero or non-finite moment.
    if (!state.converged || !(capacity > 0) || !std::isfinite(capacity)) return r;
    r.hasCapacity = true;
    r.MRx = state.Mx;
    r.MRy = state.My;
    judged(demand / capacity);
    return r;
}

void appendCaseLine(std::string& out, const LoadCase& c, const CaseCapacity& r) {
    velmora::appendCaseTableLine(out, {c.name, c.N, c.Mx, c.My, r.hasCapacity, r.MRx, r.MRy, r.hasUtilisation,
                                       r.utilisation, caseVerdictText(r.verdict)});
}

int runLoadCaseTable(Section& s, const std::filesystem::path& folder, std::ostream& console) {
    LoadCaseTable table;
    if (const int status = readLoadCaseFile(folder, table, console); status != kExitNormal) return status;
    std::string error;
    ResultFile out{velmora::findExchangeFile(folder, kCaseResultFileName), {}};
    // The file is checked before the threads start, so an unwritable file stops the run before any
    // case is judged.
    if (!openForUpdate(out.path, error)) {
        console << error << std::endl;
        return kExitFileError;
    }

    const std::size_t cases = table.cases.size();
    // Each thread writes only its own slot k, so no lock is needed and the output order does not
    // depend on thread order.
    std::vector<CaseCapacity> results(cases);
    runOnSectionThreads(
        s, cases, [&](Section& mine, std::size_t k) { results[k] = judgeCase(mine, table.cases[k]); },
        console);

    out.text = caseTableHeader();
    out.text.reserve(out.text.size() + cases * 120);
    std::size_t notConverged = 0;
    for (std::size_t k = 0; k < cases; ++k) {
        appendCaseLine(out.text, table.cases[k], results[k]);
        if (results[k].verdict == CaseVerdict::NotConverged) ++notConverged;
    }
    if (!replaceTogether({&out}, error)) {
        console << error << std::endl;
        return kExitFileError;
    }
    if (notConverged > 0)
        console << notConverged << " of " << cases << " cases without an ultimate state along their moment: "
                << kCaseNotConverged << std::endl;
    return kExitNormal;
}

}  // namespace rz
