/*
 * Turns pasted spreadsheet rows into load cases, aims each case's solver search along its own
 * moment, and judges either a finished solver run or a pure axial case into a verdict with a
 * utilisation. parseLoadCases cuts the text into lines, splits each line with splitFields and
 * reads the numbers with readCellNumber; a row it cannot read becomes a numbered problem instead
 * of a case. demandDirection gives the eccentricities that inputWithLoad writes into the solver
 * input. judgeSolverRun then reads the run's mom.out record and compares its moment with the
 * demand, while judgeAxialCase needs no run at all. Nothing here keeps state between calls.
 */
#include "app/results/load_cases.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/lang/messages.h"
#include "app/model/number_rules.h"
#include "exchange/input_file.h"
#include "exchange/moment_file.h"

namespace velmora {

namespace {

// A capacity found by the search points along the demand within this cosine;
// anything wider is a search that met neither the ratio nor the sign.
constexpr double kDirectionCosine = 0.995;
// Decimals of an eccentricity, as the load angle's tangent is rounded.
constexpr int kDirectionDecimals = 6;
// Text the solver prints on its console when its search stops short of the requested precision;
// judgeSolverRun looks for it anywhere in the console output, and it is tested before the
// direction test.
constexpr const char* kNotConvergedLine = "SEZIONE NON VERIFICATA CON LA PRECISIONE DESIDERATA";
constexpr int kAxialForceRefused = 3;   // the solver's status for N outside the capacities


// Strips blanks, tabs, CR and LF from both ends. The CR matters because parseLoadCases cuts lines
// at LF only, so a CR LF line keeps its CR until it reaches this function. An all-blank text gives
// an empty view.
std::string_view trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    // The separator is chosen per line: tab first, then semicolon, then blank. A line with a tab
    // splits only on tabs, so any semicolons stay inside its cells, and rows of one paste can
    // split differently from each other.
    const char separator = line.find('\t') != std::string_view::npos ? '\t'
                           : line.find(';') != std::string_view::npos ? ';'
                                                                     : ' ';
    std::size_t start = 0;
    // The `<=` lets a separator at the very end yield one last empty field, which the trailing pop
    // below removes. start always moves past end, so the loop ends once end reaches line.size().
    while (start <= line.size()) {
        auto end = line.find(separator, start);
        if (end == std::string_view::npos) end = line.size();
        const auto field = trim(line.substr(start, end - start));
        // Blank-separated rows collapse runs of blanks; tab and semicolon
        // rows keep an empty cell as a field, so a missing value is seen.
        if (separator != ' ' || !field.empty()) fields.push_back(field);
        start = end + 1;
    }
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    return fields;
}

// std::hypot avoids the overflow and underflow that squaring the components directly could cause.
double magnitude(double x, double y) { return std::hypot(x, y); }

}  // namespace

// Example: " 1,5 " trims to "1,5", the comma becomes a point and from_chars reads 1.5. "1.234,5"
// has both marks and "1,2,3" has two commas, so both give nothing.
std::optional<double> readCellNumber(std::string_view text)
{
    std::string cell(trim(text));
    if (cell.empty()) return std::nullopt;
    const bool hasPoint = cell.find('.') != std::string::npos;
    const auto comma = cell.find(',');
    if (comma != std::string::npos) {
        // A decimal comma, as Italian and Spanish spreadsheets copy it; a
        // cell with both marks has a thousands separator we cannot trust.
        if (hasPoint || cell.find(',', comma + 1) != std::string::npos) return std::nullopt;
        cell[comma] = '.';
    }
    const char* first = cell.data();
    // from_chars takes a minus sign but not a plus, so one leading plus is stepped over by hand.
    if (*first == '+') ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, cell.data() + cell.size(), value);
    // The whole cell must be consumed and the value must be finite. "12abc" stops early and is
    // refused. "inf" and "nan", which from_chars reads, are refused by isfinite. A value out of
    // range comes back as an error.
    if (error != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

PastedCases parseLoadCases(std::string_view text)
{
    PastedCases pasted;
    std::vector<std::string_view> lines;
    // A text ending in LF yields no empty last line, because the loop stops at text.size(). A CR
    // left at the end of a line is removed later, when its fields are trimmed.
    for (std::size_t start = 0; start < text.size();) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The non-empty rows are counted first, so that a lone row is never taken as a header even
    // when it holds no digit.
    const auto rows = std::count_if(lines.begin(), lines.end(),
                                    [](std::string_view line) { return !splitFields(line).empty(); });
    // A header is the first of several rows and holds words only: a cell
    // with any digit in it may be a number written in a form not accepted
    // here (1.500.000,0), and such a row is reported, never dropped unsaid.
    const auto word = [](std::string_view cell) {
        return std::none_of(cell.begin(), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    bool firstRow = true;
    // lineNumber counts every line, blank ones included, so the "riga" number in a problem matches
    // the line as it was pasted.
    for (std::size_t lineNumber = 1; lineNumber <= lines.size(); ++lineNumber) {
        const auto fields = splitFields(lines[lineNumber - 1]);
        if (fields.empty()) continue;
        // Example: a first row of "nome", "N", "Mx" and "My" followed by data rows is skipped. The
        // same row pasted alone is read as a case and reported because its cells are not numbers.
        const bool header = firstRow && rows > 1 && std::all_of(fields.begin(), fields.end(), word);
        firstRow = false;
        if (header) continue;

        const std::string where = fillIn(say("riga %1: "), {std::to_string(lineNumber)});
        if (fields.size() != 3 && fields.size() != 4) {
            // The comma hint is given only when fewer than three fields were found. For example,
            // "1,5,7,9" has no tab or semicolon, so it splits on blanks into one field, and commas
            // used as separators look exactly like this.
            const bool commas = fields.size() < 3 && lines[lineNumber - 1].find(',') != std::string_view::npos;
            pasted.problems.push_back(where +
                                      fillIn(say("servono nome, N, Mx, My (oppure N, Mx, My); trovati %1 campi"),
                                             {std::to_string(fields.size())}) +
                                      (commas ? say(" (separare le celle con tabulazioni o punti e virgola, "
                                                    "non con virgole)")
                                              : ""));
            continue;
        }
        // With four fields the first is the name and the numbers start at index 1. With three
        // fields there is no name, and the line number becomes the name.
        const std::size_t firstNumber = fields.size() - 3;
        LoadCase loadCase;
        loadCase.name = firstNumber == 1 ? std::string(fields[0]) : std::to_string(lineNumber);
        const char* names[] = {"N", "Mx", "My"};
        double* targets[] = {&loadCase.n, &loadCase.mx, &loadCase.my};
        bool readable = true;
        // Reading stops at the first bad number, so a row reports at most one problem and is then
        // left out of the cases.
        for (std::size_t k = 0; k < 3 && readable; ++k) {
            const auto value = readCellNumber(fields[firstNumber + k]);
            if (!value) {
                pasted.problems.push_back(
                    where + fillIn(say("%1 \"%2\" non è un numero"), {names[k], fields[firstNumber + k]}));
                readable = false;
            } else {
                *targets[k] = *value;
            }
        }
        if (readable) pasted.cases.push_back(loadCase);
    }
    return pasted;
}

std::optional<LoadDirection> demandDirection(const LoadCase& loadCase)
{
    // Example: N = 100, Mx = 50, My = -200. larger is 200 and side is 1, so ex = -1 (from My) and
    // ey = 0.25 (from Mx). With N = -100 both signs turn: ex = 1 and ey = -0.25.
    const double larger = std::max(std::fabs(loadCase.mx), std::fabs(loadCase.my));
    if (larger == 0.0) return std::nullopt;
    // An N of zero counts as compression.
    const double side = loadCase.n < 0.0 ? -1.0 : 1.0;
    // Rounded as the angle's eccentricities are: a component left over from
    // a spreadsheet's rounding (1e-16 of the other) would turn the solver's
    // target ratio into a huge number its direction test cannot meet.
    const auto component = [&](double m) { return roundHalfEven(side * m / larger, kDirectionDecimals); };
    return LoadDirection{component(loadCase.my), component(loadCase.mx)};
}

std::string inputWithLoad(std::string_view baseInput, double n, double ex, double ey)
{
    // The three numbers are written with formatNumber, and the resulting texts are placed into the
    // input by inputWithLoadTexts.
    return inputWithLoadTexts(baseInput, formatNumber(n), formatNumber(ex), formatNumber(ey));
}

std::string verdictText(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Pending: return "";
    case Verdict::Ok: return "OK";
    case Verdict::NotOk: return say("NON VERIFICATA");
    case Verdict::BeyondCapacity: return say("N oltre la capacità");
    case Verdict::NotConverged: return say("non convergente");
    case Verdict::Failed: return say("errore");
    }
    return "";
}

// The limits are inclusive: an N equal to nMax is in range and gives a utilisation of exactly 1,
// which is Ok.
CaseResult judgeAxialCase(const LoadCase& loadCase, const AxialCapacity& capacity)
{
    CaseResult result;
    if (loadCase.n > capacity.nMax || loadCase.n < capacity.nMin) {
        result.verdict = Verdict::BeyondCapacity;
        result.message =
            fillIn(say("N fuori dall'intervallo %1 .. %2"), {formatNumber(capacity.nMin), formatNumber(capacity.nMax)});
        return result;
    }
    // Example: with nMax = 2000, N = 1500 gives 0.75. With nMin = -400, N = -100 gives -100 / -400
    // = 0.25, and N = -500 was already out of range. An N of zero leaves the utilisation at 0 and
    // is Ok.
    if (loadCase.n > 0.0) result.utilisation = loadCase.n / capacity.nMax;
    else if (loadCase.n < 0.0) result.utilisation = loadCase.n / capacity.nMin;
    result.verdict = result.utilisation <= 1.0 ? Verdict::Ok : Verdict::NotOk;
    return result;
}

// The checks run in this order: refused N, a failed run or no mom.out, an unreadable record, a
// console report of non-convergence, and finally the direction. Only a case that passes every
// check gets a utilisation.
CaseResult judgeSolverRun(const LoadCase& loadCase, int exitStatus, std::string_view console,
                          const std::optional<std::string>& momOut)
{
    CaseResult result;
    if (exitStatus == kAxialForceRefused) {
        result.verdict = Verdict::BeyondCapacity;
        result.message = say("il solutore rifiuta N: fuori dai limiti della sezione");
        return result;
    }
    if (exitStatus != 0 || !momOut) {
        result.verdict = Verdict::Failed;
        result.message = fillIn(say("il solutore è terminato con stato %1"), {std::to_string(exitStatus)});
        return result;
    }
    const auto record = parseMomentRecord(*momOut);
    if (!record) {
        result.verdict = Verdict::Failed;
        result.message = say("mom.out incompleto o illeggibile");
        return result;
    }
    // The capacity moments are stored before the convergence and direction checks, so a
    // NotConverged result still carries the moments the search reached.
    result.mrx = record->Mx;
    result.mry = record->My;
    const double demand = magnitude(loadCase.mx, loadCase.my);
    const double capacity = magnitude(result.mrx, result.mry);
    if (console.find(kNotConvergedLine) != std::string_view::npos) {
        result.verdict = Verdict::NotConverged;
        result.message = say("ricerca non convergente con la precisione desiderata");
        return result;
    }
    // The dot product of demand and capacity must reach 0.995 of the product of their magnitudes,
    // which is an angle of about 5.7 degrees or less. Example: demand (100, 0) against capacity
    // (200, 30): the dot product is 20000 but the bound is 0.995 · 100 · 202.24 ≈ 20123, so the
    // case is NotConverged.
    if (capacity == 0.0 ||
        (loadCase.mx * result.mrx + loadCase.my * result.mry) < kDirectionCosine * demand * capacity) {
        result.verdict = Verdict::NotConverged;
        result.message = say("il momento resistente non è nella direzione della sollecitazione");
        return result;
    }
    // Example: demand (100, 0) against capacity (200, 10) gives 100 / 200.25 ≈ 0.499, which is Ok.
    result.utilisation = demand / capacity;
    result.verdict = result.utilisation <= 1.0 ? Verdict::Ok : Verdict::NotOk;
    return result;
}

}  // namespace velmora
