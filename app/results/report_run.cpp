/*
 * Makes the report's results afresh from a copy of the model. Each of the three analyses in
 * kAnalyses runs the solver in an emptied folder of its own under scratch_, and its result file is
 * read into ReportResults. Next come the load-case table and, when the model carries service
 * settings, its service stresses, both through LoadCaseTableRun; runTable registers each of these
 * under tableMutex_ so that cancel(), called from another thread, can end it. A surface saved
 * earlier is then looked up in the working folders, a refusal is set when the run was cancelled or
 * gave no ultimate moments, and scratch_ is removed.
 */
#include "app/results/report_run.h"

#include <chrono>
#include <system_error>

#include "app/results/result_messages.h"
#include "app/model/eccentricity.h"
#include "app/model/input_file.h"
#include "app/results/load_case_run.h"
#include "app/model/model_check.h"
#include "exchange/working_folder.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// A domain of laws 7 and 8 takes seconds; a run that takes this long is
// ended and reported.
constexpr std::chrono::minutes kRunLimit{10};
// Exit status 3 gets a sentence of its own about N. Any other non-zero status is reported with its
// number.
constexpr int kAxialForceRefused = 3;   // the solver's status for N outside the capacities

// One entry per analysis: its code picks the input file and the reader, and its name prefixes each
// message and is passed to onStep.
struct Analysis {
    AnalysisCode code;
    const char* name;   // as its button reads
};
// The analyses run in this order. A failure in one is logged, and the loop goes on to the next.
constexpr Analysis kAnalyses[] = {
    {AnalysisCode::UltimateMoments, "Momenti Ultmi"},
    {AnalysisCode::InteractionDomain, "Dominio Mx-My"},
    {AnalysisCode::MomentCurvature, "Diagramma Momento Curvatura"},
};
// Prefixes for the messages of the steps that are not in kAnalyses, and the names passed to onStep
// for them.
constexpr const char* kTableName = "Verifiche";
constexpr const char* kServiceName = "Tensioni di esercizio";
constexpr const char* kSurfaceName = "Superficie N-Mx-My";

// An empty folder of its own for one analysis.
std::optional<std::string> freshFolder(const fs::path& folder)
{
    // The folder is removed first so that no file of an earlier run can be read as this run's
    // result. A failure gives a message, and nullopt means the folder exists.
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder)) return "impossibile creare la cartella " + folder.string();
    return std::nullopt;
}

// Removes spaces only, not tabs. A line of blanks becomes empty and is dropped by the caller.
std::string trimmed(std::string_view line)
{
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return std::string(line);
}

}  // namespace

ReportRunner::ReportRunner(fs::path solver, fs::path scratch) : solver_(std::move(solver)), scratch_(std::move(scratch)) {}

ReportRunner::~ReportRunner() = default;

// Ends the running solver, then, under the same mutex runTable uses, any table run registered at
// that moment. run() checks process_.cancelled() before each later step.
void ReportRunner::cancel()
{
    process_.cancel();
    std::lock_guard<std::mutex> lock(tableMutex_);
    if (table_) table_->cancel();
}

// The table is registered before process_.cancelled() is checked. A cancel that came earlier is
// caught by the check, and one that comes later reaches table_ through cancel(). table_ is cleared
// before returning because the table is a local of run() and must not be reached after it ends.
LoadCaseTableRun::Outcome ReportRunner::runTable(LoadCaseTableRun& table, const std::vector<LoadCase>& cases)
{
    {
        std::lock_guard<std::mutex> lock(tableMutex_);
        table_ = &table;
    }
    if (process_.cancelled()) table.cancel();
    LoadCaseTableRun::Outcome outcome = table.run(cases);
    std::lock_guard<std::mutex> lock(tableMutex_);
    table_ = nullptr;
    return outcome;
}

ReportRun ReportRunner::run(const SectionModel& original, const Step& onStep)
{
    ReportRun out;
    // A copy, so that setting ex and ey from the angle leaves the caller's model unchanged.
    SectionModel model = original;
    const ActionDirection direction = actionDirection(model.angle);
    model.ex = direction.ex;
    model.ey = direction.ey;
    // Each refusal before any run returns with empty results. No folder is made and scratch_ is
    // not removed.
    if (eccentricitiesBothZero(model)) {
        out.refusal = "Attenzione le eccentricità non possono essere entrambe nulle!";
        return out;
    }
    if (auto problem = analysisProblem(model)) {
        out.refusal = *problem;
        return out;
    }
    std::error_code ec;
    if (!fs::is_regular_file(solver_, ec)) {
        out.refusal = "Programma di calcolo non trovato: " + solver_.string();
        return out;
    }
    ReportResults& r = out.results;
    for (const Analysis& a : kAnalyses) {
        if (process_.cancelled()) break;
        if (onStep) onStep(a.name);
        // The folder's name is the single character made from the code's value, so each analysis
        // has its own folder.
        const fs::path folder = scratch_ / std::string(1, static_cast<char>(a.code));
        const std::string prefix = std::string(a.name) + ": ";
        if (auto problem = freshFolder(folder)) {
            r.messages.push_back(prefix + *problem);
            continue;
        }
        if (auto problem = writeInputFile(model, a.code, folder)) {
            r.messages.push_back(prefix + *problem);
            continue;
        }
        // The solver's own lines, never hidden; its counters are left out.
        const SolverProcess::Outcome ended = process_.run(solver_, folder, kRunLimit, [&](std::string_view line) {
            // Only lines that are non-empty after trimming and are not solver counter lines are
            // kept, each with the analysis prefix.
            const std::string text = trimmed(line);
            if (!text.empty() && !isSolverCounterLine(text)) r.messages.push_back(prefix + text);
        });
        // A cancelled run stops the loop without a message. The refusal at the end says the report
        // was cancelled.
        if (ended.end == SolverProcess::End::Cancelled) break;
        // Any end other than a clean exit with status 0 yields one message and no result. For
        // example, exit status 3 reads "N fuori dai limiti della sezione" and exit status 2 reads
        // "...terminato con stato 2".
        if (ended.end != SolverProcess::End::Exited || ended.exitStatus != 0) {
            std::string why = ended.end == SolverProcess::End::NotStarted ? ended.problem
                              : ended.end == SolverProcess::End::TimedOut ? "il calcolo non è finito entro 10 minuti"
                              : ended.end == SolverProcess::End::Crashed  ? "il programma di calcolo è terminato in modo anomalo"
                              : ended.exitStatus == kAxialForceRefused
                                  ? "N fuori dai limiti della sezione"
                                  : "il programma di calcolo è terminato con stato " + std::to_string(ended.exitStatus);
            r.messages.push_back(prefix + "nessun risultato (" + why + ")");
            continue;
        }
        // Only files this run wrote: the folder was empty and each must be
        // newer than the 1.in the run read.
        switch (a.code) {
        case AnalysisCode::UltimateMoments: {
            // A missing or unreadable moments file is named in the messages. The ultimate state is
            // taken only when its file is Ready and reads whole, and its absence adds no message.
            UltimateReading reading = readUltimateMoments(folder, false);
            if (reading.moments) r.ultimate = reading.moments;
            else r.messages.push_back(prefix + reading.message);
            if (resultState(folder, kStateFileName, false) == ResultState::Ready) {
                const auto text = readWholeFile(findExchangeFile(folder, kStateFileName));
                if (text) r.state = readUltimateState(*text);
            }
            break;
        }
        case AnalysisCode::InteractionDomain: {
            DomainRecords domain = readDomainRecords(folder, false);
            if (domain.ok()) r.domain = std::move(domain);
            else r.messages.push_back(prefix + recordsStatusMessage(domain.status, "DOM.out"));
            break;
        }
        case AnalysisCode::MomentCurvature: {
            CurvatureRecords curvature = readCurvatureRecords(folder, false);
            if (curvature.ok()) r.curvature = std::move(curvature);
            else r.messages.push_back(prefix + recordsStatusMessage(curvature.status, "cur.out"));
            break;
        }
        }
    }

    // The load cases are read even after a cancel, so rows that are not numbers are always named
    // in the messages.
    const ModelCases cases = modelLoadCases(model);
    for (const std::string& problem : cases.problems) r.messages.push_back(std::string(kTableName) + ": " + problem);
    // These input bytes serve twice: as the input of both table runs and as the data a saved
    // surface must match.
    const std::string tableInput = inputFileBytes(model, AnalysisCode::UltimateMoments);
    if (!cases.cases.empty() && !process_.cancelled()) {
        if (onStep) onStep(kTableName);
        const fs::path folder = scratch_ / "4";
        if (auto problem = freshFolder(folder)) {
            r.messages.push_back(std::string(kTableName) + ": " + *problem);
        } else {
            LoadCaseTableRun table(solver_, folder, tableInput);
            LoadCaseTableRun::Outcome outcome = runTable(table, cases.cases);
            // Cases and results are stored together only when the table finished, so caseResults
            // is aligned with cases. A cancelled table adds no message.
            if (outcome.end == LoadCaseTableRun::End::Finished) {
                r.cases = cases.cases;
                r.caseResults = std::move(outcome.results);
            } else if (outcome.end != LoadCaseTableRun::End::Cancelled) {
                r.messages.push_back(std::string(kTableName) + ": nessun risultato (" + outcome.problem + ")");
            }
        }
    }

    // The service stresses of the same cases, when the model carries its
    // service settings; settings that are no numbers are named, not run.
    if (!cases.cases.empty() && model.service != ServiceSettings{} && !process_.cancelled()) {
        const std::string prefix = std::string(kServiceName) + ": ";
        if (onStep) onStep(kServiceName);
        // Settings that are not valid numbers are named and the service run is skipped.
        const ServiceParameterReading settings =
            readServiceParameters(model.service.n, model.service.fct, model.service.sigmaC, model.service.sigmaS);
        const fs::path folder = scratch_ / std::to_string(kServiceAnalysisCode);
        if (!settings.problem.empty()) {
            r.messages.push_back(prefix + settings.problem);
        } else if (auto problem = freshFolder(folder)) {
            r.messages.push_back(prefix + *problem);
        } else {
            LoadCaseTableRun table(solver_, folder, tableInput, LoadCaseTableRun::Kind::ServiceStresses,
                                   settings.parameters);
            LoadCaseTableRun::Outcome outcome = runTable(table, cases.cases);
            // The result is taken only when there is one service result per case. Each result is
            // then judged against the allowable stresses and the worst row is marked.
            if (outcome.end == LoadCaseTableRun::End::Finished && outcome.service.size() == cases.cases.size()) {
                ServiceTable service;
                service.parameters = settings.parameters;
                service.units = model.units.text;
                service.cases = cases.cases;
                service.results = std::move(outcome.service);
                for (ServiceCaseResult& result : service.results) judgeServiceCase(result, service.parameters);
                service.worst = worstServiceCase(service.results);
                r.service = std::move(service);
            } else if (outcome.end != LoadCaseTableRun::End::Cancelled) {
                r.messages.push_back(prefix + "nessun risultato (" + outcome.problem + ")");
            }
        }
    }

    // A surface computed earlier for these data; one of other data is named.
    std::vector<std::string> otherData;
    // The folders are searched in order, and the first surface found wins. A folder holding a
    // surface of other data is only noted.
    for (const fs::path& working : surfaceFolders_) {
        SavedSurface saved = readSavedSurface(working / kSurfaceFolder, tableInput);
        if (saved.found()) {
            r.surface = std::move(saved);
            break;
        }
        if (saved.status == SavedSurfaceStatus::OtherData) otherData.push_back((working / kSurfaceFolder).string());
    }
    // Surfaces of other data are named only when no folder gave a surface of these data.
    if (!r.surface)
        for (const std::string& where : otherData)
            r.messages.push_back(std::string(kSurfaceName) +
                                 ": la superficie calcolata appartiene ad altri dati (sezione, legami, tolleranza o "
                                 "nd) e non è riportata (" + where + ")");

    // A cancel takes precedence over a missing ultimate state. Without ultimate moments, the
    // refusal lists every message collected, one per line, and the results are still returned.
    if (process_.cancelled()) {
        out.refusal = "Relazione annullata";
    } else if (!r.ultimate) {
        out.refusal = "Nessuno stato ultimo della sezione per questi dati: la relazione non è scritta.";
        for (const std::string& m : r.messages) out.refusal += "\n" + m;
    }
    std::error_code ignored;
    // scratch_ is removed on every path that reaches this point, and removal errors are ignored.
    fs::remove_all(scratch_, ignored);
    return out;
}

}  // namespace velmora
