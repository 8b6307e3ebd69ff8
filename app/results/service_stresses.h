// Service stresses of the load-case table: the solver's tensioni.out read
// back against the cases sent, and each case judged against the allowable
// stresses of concrete and steel. Plain C++: no toolkit types, so the window,
// the report and the tests share one reading.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/results/load_cases.h"
#include "exchange/service_file.h"

namespace velmora {

inline constexpr const char* kServiceResultFile = kServiceFileName;
inline constexpr const char* kServiceStateFile = kServiceStateFileName;
inline constexpr int kServiceAnalysisCode = 6;

// The parameters of a service run and the limits the stresses are judged
// against, all in the model's units: n = Es / Ec, fct the concrete tensile
// strength (0: cracked by any tension), the allowable concrete compression
// and the allowable steel stress (both above 0).
struct ServiceParameters {
    double n = 15.0;
    double fct = 0.0;
    double sigmaCAllowed = 0.0;
    double sigmaSAllowed = 0.0;
};

// The parameters from the texts typed; `problem` names the first that is not
// a number within its range (n and the allowable stresses above 0, fct not
// below 0).
struct ServiceParameterReading {
    ServiceParameters parameters;
    std::string problem;
};
ServiceParameterReading readServiceParameters(std::string_view n, std::string_view fct, std::string_view sigmaC,
                                              std::string_view sigmaS);

enum class ServiceVerdict {
    Pending,      // not run (yet, or cancelled)
    Ok,           // utilisation at most 1
    NotOk,        // utilisation above 1
    Unbalanced,   // no strain plane of the elastic section carries the case
    Failed,       // the run could not be made or read
};

std::string serviceVerdictText(ServiceVerdict verdict);

// One case of tensioni.out. Stresses positive in compression. The texts are
// the numbers as the solver wrote them (9 significant digits); a quantity the
// case has none of (no bars, no strips, a uniform strain without a neutral
// axis) has an empty text.
struct ServiceCaseResult {
    ServiceVerdict verdict = ServiceVerdict::Pending;
    double depth = 0.0;        // depth of the compressed zone
    double sigmaC = 0.0;       // largest concrete stress
    double sigmaSMin = 0.0, sigmaSMax = 0.0;
    double sigmaF = 0.0;       // smallest FRP stress (tension negative)
    bool cracked = false;
    int barMin = 0, barMax = 0;   // bars of sigmaSMin and sigmaSMax, from 1 (0 without bars)
    double utilisation = 0.0;  // set by judgeServiceCase
    std::string depthText, sigmaCText, sigmaSMinText, sigmaSMaxText, sigmaFText;
    std::string message;       // why a case has no number, or what it is
    bool hasDepth() const { return !depthText.empty(); }
    bool hasBars() const { return !sigmaSMinText.empty(); }
    bool hasFrp() const { return !sigmaFText.empty(); }
};

// tensioni.out read back against the cases sent, in their order: its header,
// then one line of 18 fields per case with the N sent, a known verdict, and
// for a balanced case sigma_c, the cracked flag and the bar columns as
// numbers. `problem` names the line and what is wrong; no results then.
struct ServiceTableReading {
    std::vector<ServiceCaseResult> results;
    std::string problem;
};
ServiceTableReading readServiceTable(std::string_view text, const std::vector<LoadCase>& cases);

// Utilisation max(sigma_c / sigma_c,adm, |sigma_s| / sigma_s,adm) (the
// concrete term only when it is compressed, the steel term with the larger of
// the two bar stresses in magnitude) and the verdict, for a balanced case;
// other cases are left as they are.
void judgeServiceCase(ServiceCaseResult& result, const ServiceParameters& limits);

// casi.in of a service run: the parameter line "n ... fct ...", then the
// cases as the load-case table writes them.
std::string serviceCaseFileText(const ServiceParameters& parameters, const std::vector<LoadCase>& cases);

// The service table as shown: for the report and other readers that need
// the results without the window.
struct ServiceTable {
    ServiceParameters parameters;
    std::string units;
    std::vector<LoadCase> cases;
    std::vector<ServiceCaseResult> results;   // one per case
    int worst = -1;                           // the case of largest utilisation, -1 when none
};

// The case of largest utilisation among those judged (an unbalanced case
// above all), -1 when none is.
int worstServiceCase(const std::vector<ServiceCaseResult>& results);

}  // namespace velmora
