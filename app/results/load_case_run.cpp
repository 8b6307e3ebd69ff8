/*
 * Runs a whole table of load cases in one solver process. The working folder gets the input set to
 * analysis code '4', or to the service-stress code, plus a case file with one tab-separated line
 * per case. The solver's result table is then read back line by line against the cases sent. The
 * console is scanned as it streams: lines of the form "k/n" go to the progress callback, and all
 * others are kept, up to the last 16384 characters, for the message of a failed run. Reading the
 * case table is strict: a wrong line count, field count, N, verdict or number refuses the whole
 * table, naming the line at fault.
 */
#include "app/results/load_case_run.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "app/lang/messages.h"
#include "exchange/case_table_file.h"
#include "exchange/whole_file.h"
#include "exchange/working_folder.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kCaseFile = "casi.in";
constexpr const char* kResultFile = kCaseTableFileName;
constexpr std::size_t kResultFields = kCaseTableFields;
constexpr std::size_t kConsoleKept = 16384;   // the console's last characters, for a failure's message
// N read back from 9 significant digits.
constexpr double kDigitsTolerance = 1e-8;

void appendExact(std::string& out, double v)
{
    char text[40];
    // 17 significant digits let the solver read back the same double. A negative zero compares
    // equal to 0.0 and is written as "0".
    const int n = std::snprintf(text, sizeof text, "%.17g", v == 0.0 ? 0.0 : v);
    out.append(text, std::size_t(n));
}

// A console line "k/n" of the solver's count.
bool progressLine(std::string_view line, std::size_t& done, std::size_t& total)
{
    // Both sides must be whole unsigned numbers with nothing else around them. "3/10" counts as
    // progress; "3 / 10", "/10", "3/" and "a/b" do not, and stay console text.
    const std::size_t slash = line.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == line.size()) return false;
    const auto a = std::from_chars(line.data(), line.data() + slash, done);
    const auto b = std::from_chars(line.data() + slash + 1, line.data() + line.size(), total);
    return a.ec == std::errc() && a.ptr == line.data() + slash && b.ec == std::errc() &&
           b.ptr == line.data() + line.size();
}

}  // namespace

std::vector<std::string_view> tabFields(std::string_view line)
{
    std::vector<std::string_view> f;
    std::size_t start = 0;
    // Every tab splits, so "a\t\tb" gives three fields with an empty middle one. A line with no
    // tab gives one field.
    for (std::size_t end; (end = line.find('\t', start)) != std::string_view::npos; start = end + 1)
        f.push_back(line.substr(start, end - start));
    f.push_back(line.substr(start));
    return f;
}

std::vector<std::string_view> resultLines(std::string_view text)
{
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // A final line feed adds no empty last line, and a CR before a LF is dropped. So "x\r\ny\n"
    // gives "x" and "y", and empty text gives no lines.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

bool resultNumber(std::string_view field, double& value)
{
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The whole field must be a finite number. "", "12abc" and "inf" are all refused.
    return error == std::errc() && end == field.data() + field.size() && std::isfinite(value);
}

std::string loadCaseFileText(const std::vector<LoadCase>& cases)
{
    std::string out;
    out.reserve(cases.size() * 64);
    for (const LoadCase& c : cases) {
        // An empty name is written as "-", and blanks, tabs, '#' and control characters become
        // '_'. This keeps each name a single field: "Caso 1" is written "Caso_1".
        if (c.name.empty()) {
            out += '-';
        } else {
            for (char ch : c.name)
                out += (ch == ' ' || ch == '\t' || ch == '#' || static_cast<unsigned char>(ch) < 0x20) ? '_' : ch;
        }
        for (double v : {c.n, c.mx, c.my}) {
            out += '\t';
            appendExact(out, v);
        }
        out += "\r\n";
    }
    return out;
}

// Gives the same input the constructor builds for the table kind.
std::string tableInput(std::string_view input) { return inputWithAnalysis(input, '4'); }

CaseTableReading readCaseTable(std::string_view text, const std::vector<LoadCase>& cases)
{
    CaseTableReading reading;
    const auto all = resultLines(text);
    // The first line is treated as a header. Exactly one line must follow per case: 3 cases need 4
    // lines. Empty text is reported as 0 case lines.
    if (all.size() != cases.size() + 1) {
        reading.problem = fillIn(say("casi.out ha %1 righe di casi invece di %2"),
                                 {std::to_string(all.empty() ? 0 : all.size() - 1), std::to_string(cases.size())});
        return reading;
    }
    reading.results.reserve(cases.size());
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const std::string where = fillIn(say("casi.out riga %1: "), {std::to_string(k + 2)});
        const auto f = tabFields(all[k + 1]);
        double n = 0.0;
        if (f.size() != kResultFields || !resultNumber(f[1], n)) {
            reading.problem = where + say("non è una riga di risultati");
            return reading;
        }
        // The line belongs to the case sent in its place.
        if (std::fabs(n - cases[k].n) > kDigitsTolerance * std::max(1.0, std::fabs(cases[k].n))) {
            reading.problem = where + fillIn(say("N non corrisponde al caso %1"), {cases[k].name});
            return reading;
        }
        CaseResult r;
        // Field 7 must match one of the four verdict words exactly; any other text refuses the
        // table.
        const std::string_view verdict = f[7];
        if (verdict == kCaseOk) r.verdict = Verdict::Ok;
        else if (verdict == kCaseNotOk) r.verdict = Verdict::NotOk;
        else if (verdict == kCaseBeyondCapacity) r.verdict = Verdict::BeyondCapacity;
        else if (verdict == kCaseNotConverged) r.verdict = Verdict::NotConverged;
        else {
            reading.problem = where + fillIn(say("esito sconosciuto \"%1\""), {verdict});
            return reading;
        }
        // Only Ok and NotOk need a utilisation in field 6. Its text is kept as the solver wrote
        // it.
        const bool judged = r.verdict == Verdict::Ok || r.verdict == Verdict::NotOk;
        if (judged && !resultNumber(f[6], r.utilisation)) {
            reading.problem = where + say("utilizzo mancante");
            return reading;
        }
        if (judged) r.utilisationText = std::string(f[6]);
        // Fields 4 and 5 may both be empty. If either holds text, the case must be judged and both
        // must be numbers.
        if (!f[4].empty() || !f[5].empty()) {
            if (!judged || !resultNumber(f[4], r.mrx) || !resultNumber(f[5], r.mry)) {
                reading.problem = where + say("momento resistente illeggibile");
                return reading;
            }
            r.mrxText = std::string(f[4]);
            r.mryText = std::string(f[5]);
        }
        // A judged case without resisting moments is reported as an axial case.
        if (r.verdict == Verdict::BeyondCapacity)
            r.message = say("N fuori dall'intervallo delle capacità assiali della sezione");
        else if (r.verdict == Verdict::NotConverged)
            r.message = say("nessuno stato ultimo della sezione a questo N nella direzione della sollecitazione");
        else if (r.mrxText.empty())
            r.message = say("caso assiale: utilizzo N / N limite");
        reading.results.push_back(std::move(r));
    }
    return reading;
}

LoadCaseTableRun::LoadCaseTableRun(fs::path solver, fs::path folder, std::string input, Kind kind,
                                   ServiceParameters service)
    : solver_(std::move(solver)),
      folder_(std::move(folder)),
      input_(inputWithAnalysis(input, kind == Kind::ServiceStresses ? char('0' + kServiceAnalysisCode) : '4')),
      kind_(kind),
      service_(service)
{
}

std::chrono::milliseconds LoadCaseTableRun::defaultTimeLimit(std::size_t cases)
{
    // 60 s plus 1 s per case: 100 cases give 160 s.
    return std::chrono::seconds(60) + std::chrono::seconds(1) * static_cast<long long>(cases);
}

LoadCaseTableRun::Outcome LoadCaseTableRun::run(const std::vector<LoadCase>& cases, const Progress& onProgress)
{
    Outcome outcome;
    // A run that is already cancelled returns before touching any file.
    if (process_.cancelled()) {
        outcome.end = End::Cancelled;
        return outcome;
    }
    std::error_code ec;
    const bool service = kind_ == Kind::ServiceStresses;
    const char* resultName = service ? kServiceResultFile : kResultFile;
    // No result of an earlier run may be read as this one's.
    fs::remove(findExchangeFile(folder_, resultName), ec);
    if (service) fs::remove(findExchangeFile(folder_, kServiceStateFile), ec);
    const std::string caseText = service ? serviceCaseFileText(service_, cases) : loadCaseFileText(cases);
    // Both files are rewritten on every run. If either fails, the solver is never started.
    if (!writeWholeFile(folder_ / kInputFileName, input_) || !writeWholeFile(folder_ / kCaseFile, caseText)) {
        outcome.problem = fillIn(say("impossibile scrivere 1.in e casi.in in %1"), {folder_.string()});
        return outcome;
    }

    // A positive limit_ replaces the default. Zero or a negative value uses the limit for this
    // number of cases.
    const std::chrono::milliseconds limit = limit_.count() > 0 ? limit_ : defaultTimeLimit(cases.size());
    std::string console;
    const SolverProcess::Outcome ended = process_.run(solver_, folder_, limit, [&](std::string_view line) {
        std::size_t done = 0, total = 0;
        if (progressLine(line, done, total)) {
            if (onProgress) onProgress(done, total);
        } else {
            console.append(line).append("\n");
            // The oldest characters are dropped first, so the console's tail, where a failure is
            // usually reported, survives.
            if (console.size() > kConsoleKept) console.erase(0, console.size() - kConsoleKept);
        }
    });
    if (ended.end == SolverProcess::End::NotStarted) {
        outcome.problem = ended.problem;
        return outcome;
    }
    if (ended.end == SolverProcess::End::Cancelled) {
        outcome.end = End::Cancelled;
        return outcome;
    }
    if (ended.end == SolverProcess::End::TimedOut) {
        outcome.end = End::TimedOut;
        char seconds[32];
        // "%g" turns 160000 ms into "160".
        std::snprintf(seconds, sizeof seconds, "%g", double(limit.count()) / 1000.0);
        outcome.problem = fillIn(say("il solutore non ha finito entro %1 s: calcolo interrotto, nessun risultato"),
                                 {seconds});
        return outcome;
    }
    // A non-zero exit or an abnormal end adds the solver's last console line, when there is one,
    // to the message.
    if (ended.end != SolverProcess::End::Exited || ended.exitStatus != 0) {
        outcome.problem = ended.end == SolverProcess::End::Exited
                              ? fillIn(say("il solutore è terminato con stato %1"), {std::to_string(ended.exitStatus)})
                              : say("il solutore è terminato in modo anomalo");
        const std::string said = lastSolverLine(console);
        if (!said.empty()) outcome.problem += ": " + said;
        return outcome;
    }
    // The result file is read only after a clean exit, and its absence is reported by name.
    const auto text = readWholeFile(findExchangeFile(folder_, resultName));
    if (!text) {
        outcome.problem = service ? say("il solutore non ha scritto tensioni.out") : say("il solutore non ha scritto casi.out");
        return outcome;
    }
    // The reading of the analysis run, by position against the cases sent.
    const auto take = [&](auto reading, auto& results) {
        if (!reading.problem.empty()) {
            outcome.problem = reading.problem;
            return;
        }
        outcome.end = End::Finished;
        results = std::move(reading.results);
    };
    if (service) take(readServiceTable(*text, cases), outcome.service);
    else take(readCaseTable(*text, cases), outcome.results);
    return outcome;
}

}  // namespace velmora
