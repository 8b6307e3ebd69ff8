// The main window's result views: the ultimate moments in the band's boxes
// read from mom.out, the windows of the domain, of the moment-curvature
// diagram and of the ultimate state ("Stato ultimo", usable when an
// ultimate-moment or moment-curvature run has been started, drawn from
// stato.out), each reading its file afresh at every click, and the buttons
// "Esporta in .xls" that write the moment-curvature table (Command18(0)) and
// the interaction domain (Excel_Dominio(1)) as workbooks into the working
// folder and open them with the desktop's program for spreadsheets.
#include "app/ui/main/main_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QUrl>

#include <filesystem>

#include "app/ui/results/curvature_window.h"
#include "app/ui/results/domain_window.h"
#include "app/ui/results/state_window.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/pictures/section_picture.h"
#include "app/ui/language_switcher.h"
#include "app/ui/analysis_process.h"
#include "app/ui/main/results_band.h"
#include "app/ui/said.h"
#include "app/lang/language.h"
#include "app/results/moment_boxes.h"
#include "app/results/spreadsheet_export.h"
#include "app/ui/results/workbook_opener.h"

namespace velmora {

namespace {

std::filesystem::path pathOf(const QString& folder) { return std::filesystem::path(folder.toStdU16String()); }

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


void MainWindow::showUltimateMoments()
{
    const ResultCheck check = resultCheck({AnalysisCode::UltimateMoments}, AnalysisCode::UltimateMoments);
    if (!check.problem.empty()) {
        // Nothing of another run or of other data is left beside the data on screen.
        band_->refuseUltimate(QString::fromStdString(check.problem));
        showSolverMessage(QString::fromStdString(currentCaptions().text(15)), QString::fromStdString(check.problem),
                          false);
        return;
    }
    const UltimateReading reading =
        readUltimateMoments(std::filesystem::path(workingFolder().toStdU16String()), solver_->isRunning());
    if (!reading.moments) {
        // The boxes keep what they show: numbers of an earlier run must not
        // pass for the answer to the last request.
        showSolverMessage(QString::fromStdString(currentCaptions().text(15)), QString::fromStdString(reading.message),
                          false);
        return;
    }
    band_->showUltimate(ultimateTexts(*reading.moments), check.stamp);
}

void MainWindow::exportCurvatureWorkbook()
{
    const ResultCheck check = resultCheck({AnalysisCode::MomentCurvature}, AnalysisCode::MomentCurvature);
    if (!check.problem.empty()) return showWorkbook({}, QString::fromStdString(check.problem));
    const ExportResult result = exportMomentCurvature(pathOf(workingFolder()), solver_->isRunning());
    showWorkbook(QString::fromStdU16String(result.workbook.u16string()), QString::fromStdString(result.problem));
}

void MainWindow::exportDomainWorkbook()
{
    const ResultCheck check = resultCheck({AnalysisCode::InteractionDomain}, AnalysisCode::InteractionDomain);
    if (!check.problem.empty()) return showWorkbook({}, QString::fromStdString(check.problem));
    const ExportResult result = exportDomain(pathOf(workingFolder()), solver_->isRunning());
    showWorkbook(QString::fromStdU16String(result.workbook.u16string()), QString::fromStdString(result.problem));
}

void MainWindow::showWorkbook(const QString& workbook, const QString& problem)
{
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString text = problem;
    if (problem.isEmpty()) {
        if (desktopOpensWorkbooks() && QDesktopServices::openUrl(QUrl::fromLocalFile(workbook))) return;
        icon = QMessageBox::Information;
        text = tx("Il foglio di calcolo è stato scritto in\n%1\nma su questo computer nessun programma "
                  "per fogli di calcolo può aprirlo: lo si apra con un programma che legge i file .xlsx.")
                   .arg(QDir::toNativeSeparators(workbook));
    }
    // Not modal, like the solver's messages: the engineer keeps working.
    auto* box = new QMessageBox(icon, tx("Esporta in .xls"), text, QMessageBox::Ok, this);

    box->setObjectName(QStringLiteral("ExportMessage"));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace velmora
