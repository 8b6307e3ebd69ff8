// The calculation report from the main window: "Relazione..." on the menu
// bar asks where to write the PDF (".pdf" appended), runs every analysis the
// data on screen call for in a scratch folder of the working folder while
// a progress dialog offers to cancel, and prints the report.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QProgressDialog>

#include <filesystem>

#include "app/lang/language.h"
#include "app/ui/main/main_window.h"
#include "app/ui/said.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/model/program_version.h"
#include "app/ui/report_writer.h"
#include "app/ui/analysis_process.h"
#include "app/ui/off_thread_job.h"
#include "app/ui/main/load_panel.h"
#include "app/ui/main/results_band.h"

namespace velmora {

namespace {

// The runs' own folder in the working folder, removed after the runs: a
// name of its own, so that no folder of the engineer's is touched.
QString reportFolderName() { return QStringLiteral(".relazione-%1").arg(QCoreApplication::applicationPid()); }

std::filesystem::path toPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace

void MainWindow::buildReportMenu()
{
    QAction* report = menuBar()->addAction(QString());
    report->setObjectName(QStringLiteral("mnuRelazione"));
    sayText(report, "Relazione...");
    sayToolTip(report, "Relazione di calcolo in PDF dei dati mostrati: sezione, materiali, "
                       "dati dell'analisi e risultati");

    connect(report, &QAction::triggered, this, &MainWindow::writeReportCommand);
}

void MainWindow::writeReportCommand()
{
    QString path = QFileDialog::getSaveFileName(this, tx("Relazione"),
                                                QDir(workingFolder()).filePath(QStringLiteral("relazione.pdf")),
                                                tx("Documenti PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    QString error;
    if (writeReport(path, &error)) {
        band_->setStatus(tx("Relazione scritta: %1").arg(QDir::toNativeSeparators(path)));
    } else if (!error.isEmpty()) {
        band_->setStatus(tx("Relazione non scritta"));
        showErrorMessage(this, error);
    }
}

bool MainWindow::writeReport(const QString& path, QString* error)
{
    // The report documents confirmed data only, as a run does.
    if (const auto open = openEditsProblem()) {
        if (error) *error = *open;
        return false;
    }
    // The report documents the data on screen: the angle the box shows, the
    // steel law as its dialog shows it, as a run does.
    load_->applyAngle();
    ReportRunner runner(toPath(solver_->solverPath()), toPath(QDir(workingFolder()).filePath(reportFolderName())));
    runner.lookForSurfaceIn({toPath(workingFolder())});
    QProgressDialog progress(tx("Relazione: calcolo in corso..."), tx("Annulla"), 0, 0, this);
    progress.setObjectName(QStringLiteral("RelazioneProgress"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    connect(&progress, &QProgressDialog::canceled, this, [&runner] { runner.cancel(); });

    // The window stays painted and the dialog can cancel while the solver runs.
    ReportRun run;
    const SectionModel model = model_;
    runKeepingWindowsLive([&] {
        run = runner.run(model, [&progress](const std::string& analysis) {
            onThreadOf(&progress, [&progress, text = QString::fromStdString(analysis)] {
                progress.setLabelText(tx("Relazione: %1...").arg(text));
            });
        });
    });
    // The last analysis named before the end.
    QCoreApplication::sendPostedEvents(&progress);
    const bool cancelled = progress.wasCanceled();
    progress.reset();
    if (cancelled) {
        if (error) error->clear();
        return false;
    }

    ReportRequest request;
    request.projectName = project_->name().toStdString();
    request.dateTime = reportDateTime();
    request.version = programVersion();
    request.language = currentLanguage();
    request.captions = currentCaptions();
    if (auto problem = writeRunReport(model, run, request, path)) {
        if (error) *error = *problem;
        return false;
    }
    return true;
}

}  // namespace velmora
