// The main window's road to the picture of the ultimate state: the button
// "Stato ultimo" stacked under "Visualizza " of "Momenti Ultmi", usable when
// an ultimate-moment or moment-curvature run has been started, and the window
// it opens, which reads stato.out of the working folder afresh at each click.
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/main/main_window.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/analysis_process.h"
#include "app/ui/results/state_window.h"

namespace velmora {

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
