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

void MainWindow::buildStateButton(QWidget* band, QGridLayout* grid)
{
    stateButton_ = new QPushButton(QStringLiteral("Stato ultimo"), band);
    stateButton_->setObjectName(QStringLiteral("CommandStato"));
    stateButton_->setToolTip(QStringLiteral("Visualizza lo stato ultimo: asse neutro, zona compressa, "
                                            "deformazioni e tensioni delle barre"));
    stateButton_->setEnabled(false);
    // Under Command8, in its own cell of the band.
    int row = 0, column = 0, rows = 1, columns = 1;
    const int index = grid->indexOf(ultimateViewButton_);
    if (index >= 0) {
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        grid->removeWidget(ultimateViewButton_);
        auto* cell = new QVBoxLayout;
        cell->setSpacing(3);
        cell->addWidget(ultimateViewButton_);
        cell->addWidget(stateButton_);
        grid->addLayout(cell, row, column, rows, columns);
    } else {
        grid->addWidget(stateButton_, 3, 1);
    }
    connect(stateButton_, &QPushButton::clicked, this, &MainWindow::showUltimateState);
}

void MainWindow::refreshStateButton()
{
    if (stateButton_) stateButton_->setEnabled(model_.flags.ultimateViewable || model_.flags.curvatureViewable);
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
