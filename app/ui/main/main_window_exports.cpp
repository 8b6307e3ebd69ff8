// The buttons "Esporta in .xls" of the results band: the moment-curvature
// table (Command18(0)) and the interaction domain (Excel_Dominio(1)) written as
// workbooks into the working folder, then opened with the desktop's program
// for spreadsheets.
#include "app/ui/main/main_window.h"
#include "app/ui/said.h"

#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <filesystem>

#include "app/ui/analysis_process.h"
#include "app/results/spreadsheet_export.h"
#include "app/ui/results/workbook_opener.h"

namespace velmora {

namespace {

// The path is built from UTF-16, so a working folder with accented letters reaches the exporter
// unchanged.
std::filesystem::path pathOf(const QString& folder) { return std::filesystem::path(folder.toStdU16String()); }

}  // namespace

void MainWindow::exportCurvatureWorkbook()
{
    // The check refuses result files written by another analysis or for data changed since that
    // run, and then nothing is written. While the solver runs it reports no problem, so the
    // running state is passed on for the exporter to judge.
    const ResultCheck check = resultCheck({AnalysisCode::MomentCurvature}, AnalysisCode::MomentCurvature);
    // Both calls return void, so the refusal ends the method through showWorkbook.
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

// A non-empty problem is shown as an error. An empty one means the workbook was written: it is
// opened, and a message appears only when it cannot be.
void MainWindow::showWorkbook(const QString& workbook, const QString& problem)
{
    QMessageBox::Icon icon = QMessageBox::Critical;
    QString text = problem;
    if (problem.isEmpty()) {
        // The desktop is asked to open the file only when desktopOpensWorkbooks allows it. Success
        // ends here with no message.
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
    // show() returns at once and nothing keeps the pointer, so the box deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

}  // namespace velmora
