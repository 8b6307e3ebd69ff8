// The main window: the "Dati" area that opens the data-entry dialogs and holds
// the load and the solution settings, the section drawing area, and the
// "Elaborazioni" band that starts the three analyses and opens their results.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <array>
#include <utility>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "app/model/input_file.h"
#include "app/model/run_stamp.h"
#include "app/model/section_model.h"
#include "app/ui/run_gate.h"
#include "app/ui/main/direction_picture.h"
#include "app/ui/main/project_menu.h"
#include "app/ui/section_area.h"

class QAction;
class QFileDialog;
class QPushButton;

namespace velmora {

class LoadCasesWindow;
class SurfaceWindow;
class EntryDialog;
class DataPanel;
class LoadPanel;
class ResultsBand;
class SolverRun;
class PictureWindow;
class StatoUltimo;
class DomainWindow;
class CurvatureWindow;
enum class CurvatureComponent;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `programFolder` holds RERUZAVODUR; empty means the folder of Velmora.
    explicit MainWindow(QWidget* parent = nullptr, const QString& programFolder = {});
    ~MainWindow() override;

    SectionModel& model() { return model_; }
    // The one folder of 1.in and the result files: the current directory at the
    // moment it is first needed, fixed for the rest of the run.
    QString workingFolder();

    // Refreshes every data button's colour, the band's buttons and the menu
    // entries from the model's progress flags.
    void showProgress();

    // The analysis sequence of one analysis button.
    void runAnalysis(AnalysisCode code);

    // Draws the section in Picture1 and fills the area and centroid boxes:
    // "Visualizza Sezione", a click in the drawing area, a project just loaded.
    void showSection();
    // Fills the seven result boxes from mom.out ("Visualizza " of "Momenti
    // Ultmi"), or says why no result can be shown and leaves them as they were.
    void showUltimateMoments();

signals:
    // The program is ending ("ESCI" or the window closed).
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    QWidget* buildDataArea();
    void connectResultsBand();
    void buildDialogs();
    void connectControls();

    // The whole main window out of use while the outline dialog is open.
    void lockForOutline(bool locked);
    void refreshUnitLabel();
    void showHelp(PictureWindow*& window, PictureWindow* (*make)(QWidget*));
    // `details`: the solver's lines explaining a failure; empty when the
    // engineer has already been told (axial force out of range) or all went well.
    void solverFinished(bool success, const QString& status, const QString& details);
    void showSolverMessage(const QString& title, const QString& text, bool error);

    // Ultimate state picture (main_window_results.cpp): "Stato ultimo", usable
    // after an ultimate-moment or moment-curvature run, opens the window
    // drawn from stato.out.
    void showUltimateState();
    StatoUltimo* statoUltimo_ = nullptr;

    // Spreadsheet exports (main_window_results.cpp): the buttons "Esporta in
    // .xls" write a fresh workbook into the working folder and open it with the
    // desktop's program; `showWorkbook` opens a written workbook, or says why
    // none was written (`problem`) or where it lies when nothing can open it.
    void exportCurvatureWorkbook();
    void exportDomainWorkbook();
    void showWorkbook(const QString& workbook, const QString& problem);

    // Interface language: the menu "Lingua" on the menu bar and the language
    // of the run, read from lingua.txt at start and stored again by "ESCI".
    void setUpLanguage();
    void storeLanguage();

    // Load-case table (main_window_cases.cpp): the button "Verifiche" of the
    // results band and its menu entry, usable once the section, the bars and
    // both laws are confirmed.
    void buildLoadCasesMenu();
    void openLoadCases();
    QAction* loadCasesAction_ = nullptr;
    LoadCasesWindow* loadCases_ = nullptr;

    // Interaction surface (main_window_cases.cpp): the button "Superficie
    // N-Mx-My" beside "Verifiche" and its menu entry, usable like it; the
    // window receives the main window's N and the cases of "Verifiche".
public:
    void openSurface();
    SurfaceWindow* surfaceWindow() const { return surface_; }
private:
    void handCasesToSurface();
    QAction* surfaceAction_ = nullptr;
    SurfaceWindow* surface_ = nullptr;
    // Calculation report (main_window_report.cpp): "Relazione..." on the menu
    // bar runs every analysis of the data on screen in a scratch folder of
    // the working folder and prints the report as PDF.
public:
    // The report of the data on screen written to `path`; false with the
    // message when it is not written (nothing is left at `path` then).
    bool writeReport(const QString& path, QString* error);
private:
    void buildReportMenu();
    void writeReportCommand();

    // Project files: "Apri" and "Salva" on the menu bar, the project's name
    // in the title with a marker for unsaved changes, and the question to
    // save them before the program ends (ProjectMenu).
public:
    // Opens a project: the model, every dialog and the drawing follow it. A
    // file that cannot be read is reported and changes nothing.
    bool openProjectFile(const QString& path) { return project_->openFile(path); }
    // Saves the model as a project (".vl" appended when missing).
    bool saveProjectFile(const QString& path) { return project_->saveFile(path); }
    bool hasUnsavedChanges() const { return project_->hasUnsavedChanges(); }
    QString projectPath() const { return project_->path(); }
    // The file dialog of "Apri" or "Salva", set up and not yet shown.
    QFileDialog* makeProjectDialog(bool save) { return project_->makeDialog(save); }
    // Answers "save the changes?" in place of the message box.
    using SaveAnswer = ProjectMenu::SaveAnswer;
    void setSaveQuestion(std::function<SaveAnswer()> ask) { project_->setSaveQuestion(std::move(ask)); }
    // Offers unsaved changes for saving; false when the engineer cancels.
    bool settleUnsavedChanges() { return project_->settleUnsavedChanges(); }
private:
    void showLoadedProject();
    ProjectMenu* project_ = nullptr;

    // Domain and moment-curvature windows (main_window_results.cpp): `Command7`
    // opens `frmdominio`, `Command11`, `Command12` and `momen` open `Form3`,
    // `Form2` and `frmmomen`; each window reads its file afresh at every click.
public:
    void openDomainView();
    void openCurvatureView(CurvatureComponent component);
    // The windows made so far: null before first use, and a curvature window
    // again once closed (it is discarded with its drawing).
    DomainWindow* domainWindow() const { return domainWindow_; }
    CurvatureWindow* curvatureWindow(CurvatureComponent component) const;
private:
    DomainWindow* domainWindow_ = nullptr;
    // Guarded: a window closed by the engineer, or deleted with this window's
    // children after its members are gone, clears its place by itself.
    QPointer<CurvatureWindow> curvatureWindows_[3];

    // Runs and the data their results belong to (main_window_runs.cpp). One
    // analysis runs at a time: its buttons wait while it works, the status
    // names it, and the view buttons of a failed run stay disabled.
public:
    // What a view of the analyses `accepted` may show now: the stamp of the
    // last run when its results belong to the data on screen, or why not
    // ("i risultati appartengono a N = 500000, angolo 0: ricalcolare").
    ResultCheck resultCheck(std::initializer_list<AnalysisCode> accepted, AnalysisCode wanted);
    // The analysis running now, if any.
    std::optional<AnalysisCode> runningAnalysis() const { return running_; }
    // Takes every result on show whose data have changed off the screen,
    // and brings back those whose data are again those of their run.
    void refreshResultCurrency();
    // Why no run may start now: a data dialog open with edits not yet
    // confirmed (its button named), or nothing.
    std::optional<QString> openEditsProblem() const;
    // The check every other window asks before it starts the solver.
    RunGate runGate() const { return [this] { return openEditsProblem(); }; }
    // The six data dialogs, each with the button that opens it.
    std::array<std::pair<EntryDialog*, QPushButton*>, 6> dataDialogs() const;
private:
    std::optional<RunStamp> resultsStamp();
    void runStarted(AnalysisCode code);
    void runEnded(bool success);
    std::optional<RunStamp> lastRun_;
    std::optional<AnalysisCode> running_;

    SectionModel model_;
    QString programFolder_;
    QString workingFolder_;
    SolverRun* solver_ = nullptr;

    // The "Dati" area: the data buttons with their dialogs and the section
    // drawing; the load and the solution settings.
    DataPanel* data_ = nullptr;
    LoadPanel* load_ = nullptr;

    // The "Elaborazioni" band: the analysis and result buttons, the ultimate
    // moments, the solver's progress and status.
    ResultsBand* band_ = nullptr;

    // Help windows, created at first use and kept for the run.
    PictureWindow* toleranceHelp_ = nullptr;
    PictureWindow* discretisationHelp_ = nullptr;
    PictureWindow* eccentricityHelp_ = nullptr;
    bool ending_ = false;
    bool placed_ = false;
};

}  // namespace velmora
