// The window "Verifiche": a table of load cases (name, N, Mx, My) typed or
// pasted from a spreadsheet, checked against the section by one solver run of
// the whole table in the folder "Verifiche" of the working folder without
// blocking the program, in one of two modes: the capacities (analysis 4: the
// capacity in each case's direction, the utilisation and a verdict) or
// "Tensioni di esercizio" (analysis 6: the elastic stresses of concrete,
// bars and FRP, the depth of the compressed zone, the utilisation against
// the allowable stresses and a verdict; a row opened shows its state in the
// state picture). The progress bar follows the solver's count; the worst
// case is named above.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <memory>
#include <vector>

#include "app/results/load_case_run.h"
#include "app/results/load_cases.h"
#include "app/model/section_model.h"
#include "app/pictures/surface_plot.h"
#include "app/results/service_stresses.h"
#include "app/ui/off_thread_job.h"
#include "app/ui/run_gate.h"

#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace velmora {

class StatoUltimo;

class LoadCasesWindow : public QWidget {
    Q_OBJECT
public:
    // Asked before every run: why the data on screen may not be used now
    // (a data dialog open with edits not yet confirmed), or nothing.
    void setRunGate(RunGate gate) { runGate_ = std::move(gate); }
    // Columns of the table.
    enum Column { Name, AxialForce, MomentX, MomentY, CapacityX, CapacityY, Utilisation, VerdictColumn, ColumnCount };
    // Columns of the table in the mode "Tensioni di esercizio" (the first
    // four are the cases').
    enum ServiceColumn {
        SigmaC = MomentY + 1, SigmaSMin, SigmaSMax, SigmaF, Depth, ServiceUtilisation, ServiceVerdictColumn,
        ServiceColumnCount
    };
    enum class Mode { Capacities, ServiceStresses };

    // `model` holds the section and the table's rows; `solverPath` is
    // RERUZAVODUR; `workingFolder` gives the folder where the exports are
    // written and whose folder "Verifiche" holds the run's files (1.in,
    // casi.in, casi.out).
    LoadCasesWindow(SectionModel& model, QString solverPath, std::function<QString()> workingFolder,
                    QWidget* parent = nullptr);
    ~LoadCasesWindow() override;

    // Rows from the model's load cases (after a project was opened).
    void loadFromModel();
    // Adds the rows of a pasted block at the end of the table; rows that are
    // not numbers are refused with one message naming them.
    void pasteText(const QString& text);
    // Checks every case of the table; refused when the section is not ready.
    void runAll();
    void cancel();
    bool running() const { return runner_ != nullptr; }
    // An analysis of the main window is running (empty: none): the table's
    // run waits for it, its button disabled and its tooltip naming it.
    void setAnalysisRunning(const QString& analysis);
    // The whole table as tab-separated text, header first, as a spreadsheet
    // takes it; results with all the digits the solver wrote.
    QString tableText() const;
    // Writes the table into a new workbook in the working folder and opens it.
    void exportWorkbook();

    QTableWidget* table() const { return table_; }

    // The cases of the table that read as numbers, with their verdicts, for
    // the interaction surface; and the 1.in the verdicts were computed from
    // (empty when none are on show).
    std::vector<SurfaceCase> checkedCases() const;
    std::string checkedInput() const { return resultsShown_ ? resultsInput_ : std::string(); }
    // Shows the table in `mode`: its result columns, with the results of the
    // last run in that mode that still belong to the rows and the section.
    void setMode(Mode mode);
    Mode mode() const { return mode_; }
    // The service results as shown, with the parameters they were computed
    // and judged with (rows without a result of the last service run are
    // left out); none when the section, laws, tolerance or nd have changed
    // since the run.
    ServiceTable serviceTable() const;
    // Takes off the results of both modes, and a service state on show, when
    // the data they were computed from have changed (called as the data
    // change, besides when the window is shown or activated).
    void holdAgainstData() { dropResultsOfAnotherSection(); }
    // The state of a row of the service results in the state picture: the
    // solver runs the row's case alone, so the picture is always that case's.
    // False, with a message in the picture's window, when it has none.
    bool openServiceState(int row);
    StatoUltimo* serviceStateWindow() const { return stateWindow_; }

signals:
    // The rows of the model changed (typed, pasted, removed).
    void casesEdited();
    // Every case of the last run has its row, or the run was cancelled.
    void runFinished();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Each time the window is shown or comes to the front its results are
    // held against the section as it stands now.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void addRow(const LoadCaseRow& row);
    std::vector<LoadCaseRow> tableRows() const;
    void storeRows();
    void clearResults(int row);
    // Drops the results of both modes kept for the case of `row`.
    void forgetResults(int row);
    void showResult(int caseId, const CaseResult& result);
    void showServiceResult(int caseId, const ServiceCaseResult& result);
    // The service results shown again, judged with the allowable stresses as
    // they stand.
    void rejudgeService();
    void serviceSettingEdited(bool solverParameter);
    int columnCount() const { return mode_ == Mode::Capacities ? int(ColumnCount) : int(ServiceColumnCount); }
    int utilisationColumn() const { return mode_ == Mode::Capacities ? int(Utilisation) : int(ServiceUtilisation); }
    int verdictColumn() const { return mode_ == Mode::Capacities ? int(VerdictColumn) : int(ServiceVerdictColumn); }
    QString modeName() const;
    // The header of the table in the mode shown, the results' units with them.
    void setHeaders();
    // The service state picture, when it shows a state, says why it no longer
    // does.
    void takeOffServiceState(const QString& why);
    void showProgress(std::size_t done, std::size_t total);
    void finishRun(const LoadCaseTableRun::Outcome& outcome);
    // The cell's text with all its digits (export, copy).
    QString fullText(int row, int column) const;
    void showWorst();
    void setRunning(bool running);
    int rowOfCase(int caseId) const;

    SectionModel& model_;
    QString solverPath_;
    RunGate runGate_;
    std::function<QString()> workingFolder_;

    Mode mode_ = Mode::Capacities;
    QComboBox* modeBox_ = nullptr;
    QWidget* serviceBox_ = nullptr;
    QLineEdit* nBox_ = nullptr;
    QLineEdit* fctBox_ = nullptr;
    QLineEdit* sigmaCBox_ = nullptr;
    QLineEdit* sigmaSBox_ = nullptr;
    QPushButton* stateButton_ = nullptr;
    StatoUltimo* stateWindow_ = nullptr;
    int stateCaseId_ = -1;   // the case whose service state is on show, -1 none
    // The last results of each mode by case, kept while the mode is not
    // shown; the cases as sent to the service run, and its parameters.
    std::map<int, CaseResult> capacityResults_;
    std::map<int, ServiceCaseResult> serviceResults_;
    std::map<int, LoadCase> serviceCases_;
    ServiceParameters serviceRun_;
    Mode runMode_ = Mode::Capacities;

    QLabel* unitsLabel_ = nullptr;
    QLabel* worstLabel_ = nullptr;
    QTableWidget* table_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::vector<QPushButton*> editButtons_;

    std::unique_ptr<LoadCaseTableRun> runner_;
    OffThreadJob runJob_;
    std::vector<int> runIds_;   // the case of each line of casi.in
    // The solver input the shown results were computed from: results of a
    // section, laws, tolerance or nd changed since are never left on show.
    std::string resultsInput_;
    bool resultsShown_ = false;
    std::string currentInput() const;
    void dropResultsOfAnotherSection();
    bool filling_ = false;
    QString analysisRunning_;   // the window writes cells itself: no edit signal
};

}  // namespace velmora
