// The main window's result views of the domain, of the moment-curvature
// diagram and of the ultimate state ("Stato ultimo", usable when an
// ultimate-moment or moment-curvature run has been started, drawn from
// stato.out): each button opens its window and has it read its file afresh.
#include "app/ui/main/main_window.h"

#include "app/ui/results/curvature_window.h"
#include "app/ui/results/domain_window.h"
#include "app/ui/results/state_window.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/pictures/section_picture.h"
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

void MainWindow::showUltimateState()
{
    if (!statoUltimo_) statoUltimo_ = new StatoUltimo(this);
    const double barRadius = model_.shape == ShapeKind::Rettangolare ? kRectangleBarRadius : kPolygonBarRadius;
    // The state of an ultimate-moment run, or the ultimate step of a moment-curvature run.
    const ResultCheck check =
        resultCheck({AnalysisCode::UltimateMoments, AnalysisCode::MomentCurvature}, AnalysisCode::UltimateMoments);
    statoUltimo_->showFolder(workingFolder(), solver_ && solver_->isRunning(), stateUnits(model_.units.text),
                             barRadius, check);
    if (!statoUltimo_->isVisible()) showCentred(statoUltimo_);
    statoUltimo_->raise();
    statoUltimo_->activateWindow();
}

}  // namespace velmora
