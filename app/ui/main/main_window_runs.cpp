// The runs of the main window and the data their results belong to. Each run
// is stamped with the 1.in it reads; every view asks, before it reads a
// result file, whether the files belong to the analysis it shows and to the
// data on screen, and results already on show are taken off the screen as
// soon as the data they belong to change.

#include <algorithm>
#include <filesystem>

#include "app/ui/results/curvature_window.h"
#include "app/ui/results/domain_window.h"
#include "app/ui/results/load_cases_window.h"
#include "app/ui/main/main_window.h"
#include "app/ui/main/results_band.h"
#include "app/lang/language.h"
#include "exchange/working_folder.h"
#include "app/ui/said.h"
#include "app/ui/analysis_process.h"
#include "app/ui/results/state_window.h"

namespace velmora {

namespace {

// The texts of this part of the window, in one place for the translations.
const char* const kOtherAnalysis =
    "Nessun risultato di \"%1\" da mostrare: l'ultimo calcolo avviato è \"%2\", che non lo calcola e ha "
    "riscritto i file dei risultati. Avviare \"%1\".";

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

std::optional<RunStamp> MainWindow::resultsStamp()
{
    const auto bytes =
        readWholeFile(findExchangeFile(std::filesystem::path(workingFolder().toStdU16String()), kInputFileName));
    if (!bytes) return std::nullopt;
    // The run of this session that wrote this 1.in knows the angle and units typed for it.
    if (lastRun_ && lastRun_->input == *bytes) return lastRun_;
    return stampFromInputFile(*bytes);
}

ResultCheck MainWindow::resultCheck(std::initializer_list<AnalysisCode> accepted, AnalysisCode wanted)
{
    // While the solver works the reader says so itself.
    if (solver_->isRunning()) return {};
    const std::optional<RunStamp> stamp = resultsStamp();
    if (!stamp) return {};
    if (std::find(accepted.begin(), accepted.end(), stamp->code) == accepted.end())
        return {std::nullopt, tx(kOtherAnalysis)
                                  .arg(qs(analysisName(wanted)), qs(analysisName(stamp->code)))
                                  .toStdString()};
    const std::vector<std::string> changes = changesSince(*stamp, model_);
    if (!changes.empty()) return {std::nullopt, staleNote(*stamp, changes)};
    return {stamp, {}};
}

void MainWindow::runStarted(AnalysisCode code)
{
    running_ = code;
    lastRun_ = stampOf(model_, code);
    const QString name = qs(analysisName(code));
    band_->showRunning(name);
    // The files of the analysis are being written anew: nothing to view
    // until the run ends well.
    switch (code) {
    case AnalysisCode::UltimateMoments: model_.flags.ultimateViewable = false; break;
    case AnalysisCode::InteractionDomain: model_.flags.domainViewable = false; break;
    case AnalysisCode::MomentCurvature: model_.flags.curvatureViewable = false; break;
    }
    if (loadCases_) loadCases_->setAnalysisRunning(name);
    showProgress();
}

void MainWindow::runEnded(bool success)
{
    if (!running_) return;
    const AnalysisCode code = *running_;
    running_.reset();
    switch (code) {
    case AnalysisCode::UltimateMoments: model_.flags.ultimateViewable = success; break;
    case AnalysisCode::InteractionDomain: model_.flags.domainViewable = success; break;
    case AnalysisCode::MomentCurvature: model_.flags.curvatureViewable = success; break;
    }
    band_->showIdle();
    if (loadCases_) loadCases_->setAnalysisRunning({});
    showProgress();
    refreshResultCurrency();
}

void MainWindow::refreshResultCurrency()
{
    band_->holdUltimateAgainstData();
    if (domainWindow_) domainWindow_->holdAgainst(model_);
    for (CurvatureWindow* w : curvatureWindows_)
        if (w) w->holdAgainst(model_);
    if (statoUltimo_) statoUltimo_->holdAgainst(model_);
    if (loadCases_) loadCases_->holdAgainstData();
}

}  // namespace velmora
