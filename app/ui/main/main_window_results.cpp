// The main window's result views of the domain and of the moment-curvature
// diagram: each button opens its window and has it read its file afresh.
#include "app/ui/main/main_window.h"

#include "app/ui/results/curvature_window.h"
#include "app/ui/results/domain_window.h"
#include "app/ui/language_switcher.h"
#include "app/ui/analysis_process.h"

namespace velmora {

namespace {

int currentLanguageCode() { return static_cast<int>(LanguageSwitcher::instance().code()); }

}  // namespace

void MainWindow::openDomainView()
{
    // Created on first use and kept for the run, with its check values.
    if (!domainWindow_) domainWindow_ = new DomainWindow(this);
    domainWindow_->setSource(workingFolder(), [this] { return solver_->isRunning(); });
    domainWindow_->setResultCheck(
        [this] { return resultCheck({AnalysisCode::InteractionDomain}, AnalysisCode::InteractionDomain); });
    domainWindow_->setUnits(QString::fromStdString(model_.units.text));
    domainWindow_->refresh();
}

CurvatureWindow* MainWindow::curvatureWindow(CurvatureComponent component) const
{
    return curvatureWindows_[static_cast<int>(component)];
}

void MainWindow::openCurvatureView(CurvatureComponent component)
{
    // Created on first use, discarded with its drawing when closed.
    QPointer<CurvatureWindow>& window = curvatureWindows_[static_cast<int>(component)];
    if (!window) {
        window = new CurvatureWindow(component, this);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setLanguageCode(currentLanguageCode);
    }
    window->setSource(workingFolder(), [this] { return solver_->isRunning(); });
    window->setResultCheck(
        [this] { return resultCheck({AnalysisCode::MomentCurvature}, AnalysisCode::MomentCurvature); });
    window->setUnits(QString::fromStdString(model_.units.text));
    const bool fresh = !window->isVisible();
    // A window that never showed a diagram is not kept open empty.
    if (!window->refresh() && fresh && window->records().empty()) window->deleteLater();
}

}  // namespace velmora
