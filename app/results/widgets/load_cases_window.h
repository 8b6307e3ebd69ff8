// The window "Verifiche": a table of load cases (name, N, Mx, My) typed or
// pasted from a spreadsheet, each checked against the section by its own
// ultimate-moment run of the solver, several at a time without blocking the
// program; the capacity in the case's direction, the utilisation and a
// verdict fill each row as its run ends, and the worst case is named above.
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "load_cases.h"
#include "section_model.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace velmora {

class LoadCasesWindow : public QWidget {
    Q_OBJECT
public:
    // Columns of the table.
    enum Column { Name, AxialForce, MomentX, MomentY, CapacityX, CapacityY, Utilisation, VerdictColumn, ColumnCount };

    // `model` holds the section and the table's rows; `solverPath` is
    // RERUZAVODUR; `workingFolder` gives the folder where exports are written.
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
    // The whole table as tab-separated text, header first, as a spreadsheet
    // takes it.
    QString tableText() const;
    // Writes the table into a new workbook in the working folder and opens it.
    void exportWorkbook();

    QTableWidget* table() const { return table_; }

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
    void showResult(int caseId, const CaseResult& result);
    void finishRun();
    void showWorst();
    void setRunning(bool running);
    int rowOfCase(int caseId) const;

    SectionModel& model_;
    QString solverPath_;
    std::function<QString()> workingFolder_;

    QLabel* unitsLabel_ = nullptr;
    QLabel* worstLabel_ = nullptr;
    QTableWidget* table_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::vector<QPushButton*> editButtons_;

    std::unique_ptr<LoadCaseRunner> runner_;
    std::thread runThread_;
    int runTotal_ = 0;
    int runDone_ = 0;
    // The solver input the shown results were computed from: results of a
    // section, laws, tolerance or nd changed since are never left on show.
    std::string resultsInput_;
    bool resultsShown_ = false;
    std::string currentInput() const;
    void dropResultsOfAnotherSection();
    bool filling_ = false;   // the window writes cells itself: no edit signal
};

}  // namespace velmora
