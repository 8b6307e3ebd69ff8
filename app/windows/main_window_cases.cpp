// The main window's road to the load-case table "Verifiche": a button in the
// results band beside the analyses and an entry on the menu bar, both usable
// once the section, the bars and both laws are confirmed.
#include <QAction>
#include <QGridLayout>
#include <QMenuBar>
#include <QPushButton>

#include "load_cases_window.h"
#include "main_window.h"
#include "solver_run.h"

namespace velmora {

void MainWindow::buildLoadCases(QWidget* band, QGridLayout* grid)
{
    const QString tip = QStringLiteral("Verifica di una tabella di casi di carico (N, Mx, My): per ogni caso "
                                       "il momento resistente nella sua direzione e l'utilizzo");
    verifiche_ = new QPushButton(QStringLiteral("Verifiche"), band);
    verifiche_->setObjectName(QStringLiteral("CommandVerifiche"));
    verifiche_->setToolTip(tip);
    grid->addWidget(verifiche_, 3, 0);
    connect(verifiche_, &QPushButton::clicked, this, &MainWindow::openLoadCases);
}

void MainWindow::buildLoadCasesMenu()
{
    const QString tip = QStringLiteral("Verifica di una tabella di casi di carico (N, Mx, My)");
    mnuVerifiche_ = menuBar()->addAction(QStringLiteral("Verifiche"));
    mnuVerifiche_->setObjectName(QStringLiteral("mnuVerifiche"));
    mnuVerifiche_->setToolTip(tip);
    connect(mnuVerifiche_, &QAction::triggered, this, &MainWindow::openLoadCases);
}

void MainWindow::openLoadCases()
{
    if (!loadCases_) {
        loadCases_ = new LoadCasesWindow(model_, solver_->solverPath(), [this] { return workingFolder(); }, this);
        // The table is saved with the project: an edit marks it unsaved.
        connect(loadCases_, &LoadCasesWindow::casesEdited, this, &MainWindow::refreshProjectTitle);
    } else {
        loadCases_->loadFromModel();
    }
    loadCases_->show();
    loadCases_->raise();
    loadCases_->activateWindow();
}

}  // namespace velmora
