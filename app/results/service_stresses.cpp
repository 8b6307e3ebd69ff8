/*
 * Handles the service-stress table. readServiceParameters checks the four settings typed by the
 * engineer, and serviceCaseFileText writes n, fct and the cases as the solver's input.
 * readServiceTable reads the result file back row by row against the cases it was sent.
 * judgeServiceCase turns each balanced row into a utilisation, and worstServiceCase picks the row
 * to mark.
 */
#include "app/results/service_stresses.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "app/results/load_case_run.h"
#include "exchange/service_file.h"

namespace velmora {

namespace {

constexpr const auto& kHeader = kServiceTitles;
using namespace service_fields;
constexpr std::string_view kBalanced = kServiceBalanced;
constexpr std::string_view kUnbalanced = kServiceUnbalanced;
// N read back from 9 significant digits.
constexpr double kDigitsTolerance = 1e-8;
// The most bars of a section (the solver's table).
constexpr double kMostBars = 100;

// A bar number of the line: a whole number from 1 to the solver's table,
// tested as a double before it becomes an int.
bool barNumber(std::string_view field, int& bar)
{
    // 3.0 gives bar 3. Values of 2.5, 0 or 101 are refused, and so is NaN, because every
    // comparison with it fails.
    double value = 0.0;
    if (!resultNumber(field, value) || !(value >= 1.0 && value <= kMostBars) || value != std::floor(value))
        return false;
    bar = int(value);
    return true;
}

}  // namespace

// Stops at the first bad entry and returns its message with the parameters read so far. An fct of
// "0" is accepted, but an n of "0" is refused.
ServiceParameterReading readServiceParameters(std::string_view n, std::string_view fct, std::string_view sigmaC,
                                              std::string_view sigmaS)
{
    ServiceParameterReading reading;
    struct Entry {
        std::string_view text;
        const char* name;
        double* target;
        bool zeroAllowed;
    };
    ServiceParameters& p = reading.parameters;
    const Entry entries[] = {{n, "n", &p.n, false},
                             {fct, "fct", &p.fct, true},
                             {sigmaC, "\u03c3c,adm", &p.sigmaCAllowed, false},
                             {sigmaS, "\u03c3s,adm", &p.sigmaSAllowed, false}};
    for (const Entry& e : entries) {
        const auto value = readCellNumber(e.text);
        // Any negative value is refused. Zero is allowed only for fct.
        if (!value || *value < 0.0 || (*value == 0.0 && !e.zeroAllowed)) {
            reading.problem = std::string(e.name) + " \"" + std::string(e.text) + "\" non \u00e8 un numero " +
                              (e.zeroAllowed ? "non negativo" : "maggiore di zero");
            return reading;
        }
        *e.target = *value;
    }
    return reading;
}

std::string serviceVerdictText(ServiceVerdict verdict)
{
    switch (verdict) {
    case ServiceVerdict::Pending: return "";
    case ServiceVerdict::Ok: return "OK";
    case ServiceVerdict::NotOk: return "NON VERIFICATA";
    case ServiceVerdict::Unbalanced: return "non equilibrabile";
    case ServiceVerdict::Failed: return "errore";
    }
    return "";
}

ServiceTableReading readServiceTable(std::string_view text, const std::vector<LoadCase>& cases)
{
    ServiceTableReading reading;
    const auto all = resultLines(text);
    // The header must match the expected titles field by field. There must be exactly one line per
    // case after it.
    if (all.empty() || tabFields(all[0]) != std::vector<std::string_view>(kHeader.begin(), kHeader.end())) {
        reading.problem = std::string(kServiceResultFile) + " riga 1: non \u00e8 l'intestazione dei risultati";
        return reading;
    }
    if (all.size() != cases.size() + 1) {
        reading.problem = std::string(kServiceResultFile) + " ha " + std::to_string(all.size() - 1) +
                          " righe di casi invece di " + std::to_string(cases.size());
        return reading;
    }
    reading.results.reserve(cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string where = std::string(kServiceResultFile) + " riga " + std::to_string(k + 2) + ": ";
        // Clears the results so that a reading with a problem never carries partial results.
        const auto refuse = [&](const std::string& what) {
            reading.problem = where + what;
            reading.results.clear();
            return reading;
        };
        const auto f = tabFields(all[k + 1]);
        double n = 0.0;
        // N must match the case it was sent for. For N=1000 the tolerance is 1e-5; for N=0.5 it is
        // 1e-8, since the bound uses at least 1.
        if (f.size() != kHeader.size() || !resultNumber(f[AxialForce], n)) return refuse("non \u00e8 una riga di risultati");
        if (std::fabs(n - cases[k].n) > kDigitsTolerance * std::max(1.0, std::fabs(cases[k].n)))
            return refuse("N non corrisponde al caso " + cases[k].name);
        ServiceCaseResult r;
        // An unbalanced row must have every field from Depth on empty, apart from Outcome.
        if (f[Outcome] == kUnbalanced) {
            for (std::size_t c = Depth; c < f.size(); ++c)
                if (c != Outcome && !f[c].empty()) return refuse("un caso non equilibrabile con valori");
            r.verdict = ServiceVerdict::Unbalanced;
            r.message = "nessun piano di deformazione della sezione elastica equilibra N, Mx, My";
            reading.results.push_back(std::move(r));
            continue;
        }
        if (f[Outcome] != kBalanced) return refuse("esito sconosciuto \"" + std::string(f[Outcome]) + "\"");
        // A balanced case: each quantity a number, or empty where the section
        // has none of it.
        const auto optionalNumber = [&](std::size_t c, double& value, std::string& shown) {
            if (f[c].empty()) return true;
            if (!resultNumber(f[c], value)) return false;
            shown = std::string(f[c]);
            return true;
        };
        if (!resultNumber(f[SigmaC], r.sigmaC)) return refuse("sigma_c illeggibile");
        r.sigmaCText = std::string(f[SigmaC]);
        if (!optionalNumber(Depth, r.depth, r.depthText)) return refuse("x illeggibile");
        // The smallest and largest bar stresses must be both present or both empty.
        if (!optionalNumber(SigmaSMin, r.sigmaSMin, r.sigmaSMinText) ||
            !optionalNumber(SigmaSMax, r.sigmaSMax, r.sigmaSMaxText) || f[SigmaSMin].empty() != f[SigmaSMax].empty())
            return refuse("tensioni delle barre illeggibili");
        // Bar numbers are required only when hasBars() holds for the row.
        if (r.hasBars() && (!barNumber(f[BarMin], r.barMin) || !barNumber(f[BarMax], r.barMax)))
            return refuse("numeri delle barre illeggibili");
        if (!optionalNumber(SigmaF, r.sigmaF, r.sigmaFText)) return refuse("sigma_f illeggibile");
        if (f[Cracked] != "0" && f[Cracked] != "1") return refuse("fessurata non \u00e8 0 o 1");
        r.cracked = f[Cracked] == "1";
        r.message = r.cracked ? "sezione fessurata" : "sezione non fessurata";
        reading.results.push_back(std::move(r));
    }
    return reading;
}

// Only rows still Pending, or already judged, are judged. Unbalanced or Failed rows and limits
// that are not positive leave the row unchanged.
void judgeServiceCase(ServiceCaseResult& result, const ServiceParameters& limits)
{
    if (result.verdict != ServiceVerdict::Pending && result.verdict != ServiceVerdict::Ok &&
        result.verdict != ServiceVerdict::NotOk)
        return;
    if (!(limits.sigmaCAllowed > 0.0) || !(limits.sigmaSAllowed > 0.0)) return;
    // Only a positive sigmaC counts. For example, sigmaC 12 with an allowable 15 gives 0.8; bar
    // stresses of -300 and 200 with an allowable 360 give 0.833, so u is 0.833 and the row is Ok.
    double u = std::max(result.sigmaC, 0.0) / limits.sigmaCAllowed;
    if (result.hasBars())
        u = std::max(u, std::max(std::fabs(result.sigmaSMin), std::fabs(result.sigmaSMax)) / limits.sigmaSAllowed);
    result.utilisation = u;
    result.verdict = u <= 1.0 ? ServiceVerdict::Ok : ServiceVerdict::NotOk;
}

std::string serviceCaseFileText(const ServiceParameters& parameters, const std::vector<LoadCase>& cases)
{
    // Every digit that reads back exactly.
    char line[96];
    // %.17g writes each double so that it reads back to the same value.
    std::snprintf(line, sizeof line, "n\t%.17g\tfct\t%.17g\r\n", parameters.n, parameters.fct);
    return line + loadCaseFileText(cases);
}

int worstServiceCase(const std::vector<ServiceCaseResult>& results)
{
    int worst = -1;
    double worstValue = -1.0;
    for (std::size_t k = 0; k < results.size(); ++k) {
        const ServiceCaseResult& r = results[k];
        const bool judged = r.verdict == ServiceVerdict::Ok || r.verdict == ServiceVerdict::NotOk;
        // Unbalanced ranks above any utilisation. Failed and Pending rows get -1, which never
        // beats the starting -1, so a list of only those gives -1. Ties keep the first row. For
        // example, 0.8, Unbalanced, 1.2 gives index 1.
        const double value = r.verdict == ServiceVerdict::Unbalanced ? HUGE_VAL : judged ? r.utilisation : -1.0;
        if (value > worstValue) {
            worstValue = value;
            worst = int(k);
        }
    }
    return worst;
}

}  // namespace velmora
