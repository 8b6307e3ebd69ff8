// The main window's road to the load-case table "Verifiche" and to the
// interaction surface: a button each in the results band and an entry each on
// the menu bar, usable once the section, the bars and both laws are confirmed.
#include <QAction>
#include <QMenuBar>

#include <QLineEdit>

#include "app/results/load_cases.h"
#include "app/ui/results/load_cases_window.h"
#include "app/ui/main/main_window.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/said.h"

#include "app/ui/analysis_process.h"
#include "app/ui/main/load_panel.h"
#include "app/ui/results/surface_window.h"

namespace velmora {

void MainWindow::buildLoadCasesMenu()
{
    const QString tip = QStringLiteral("Verifica di una tabella di casi di carico (N, Mx, My)");
    loadCasesAction_ = menuBar()->addAction(QStringLiteral("Verifiche"));
    loadCasesAction_->setObjectName(QStringLiteral("mnuVerifiche"));
    loadCasesAction_->setToolTip(tip);
    connect(loadCasesAction_, &QAction::triggered, this, &MainWindow::openLoadCases);
    surfaceAction_ = menuBar()->addAction(QString());
    surfaceAction_->setObjectName(QStringLiteral("mnuSuperficie"));
    sayText(surfaceAction_, "Superficie N-Mx-My");
    connect(surfaceAction_, &QAction::triggered, this, &MainWindow::openSurface);
}

void MainWindow::handCasesToSurface()
{
    if (!surface_) return;
    if (loadCases_) surface_->setCases(loadCases_->checkedCases(), loadCases_->checkedInput());
}

void MainWindow::openSurface()
{
    if (!surface_) {
        surface_ = new SurfaceWindow(
            model_, solver_->solverPath(), [this] { return workingFolder(); },
            [this] { return project_->name(); }, this);
        surface_->setRunGate(runGate());
        surface_->loadSurface();
        // The main window's N is the highlighted level as it is typed.
        connect(load_->axialForceBox(), &QLineEdit::textChanged, surface_,
                [this](const QString& n) { surface_->setCurrentN(readCellNumber(n.toStdString())); });
    }
    surface_->setCurrentN(readCellNumber(load_->axialForceBox()->text().toStdString()));
    handCasesToSurface();
    surface_->show();
    surface_->raise();
    surface_->activateWindow();
}

void MainWindow::openLoadCases()
{
    if (!loadCases_) {
        loadCases_ = new LoadCasesWindow(model_, solver_->solverPath(), [this] { return workingFolder(); }, this);
        loadCases_->setRunGate(runGate());
        // The table is saved with the project: an edit marks it unsaved.
        connect(loadCases_, &LoadCasesWindow::casesEdited, project_, &ProjectMenu::refreshTitle);
        connect(loadCases_, &LoadCasesWindow::runFinished, this, &MainWindow::handCasesToSurface);
    } else {
        loadCases_->loadFromModel();
    }
    if (!loadCases_->isVisible()) showCentred(loadCases_);
    loadCases_->raise();
    loadCases_->activateWindow();
}

}  // namespace velmora
