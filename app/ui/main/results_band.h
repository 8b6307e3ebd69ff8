// The "Elaborazioni" band of the main window: the three analysis buttons with
// the buttons that view and export their results, the seven ultimate-moment
// boxes with their units and the data they belong to, "Stato ultimo",
// "Verifiche" and "Superficie N-Mx-My", the solver's progress and status, and
// "ESCI". The band shows what it is told and says which button was pressed;
// the runs and the windows are the main window's.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <optional>
#include <string>

#include "app/model/run_stamp.h"
#include "app/model/section_model.h"
#include "app/pictures/curvature_plot.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace velmora {

// "Verifiche" and "Superficie N-Mx-My" are usable once the section, the bars
// and both laws are confirmed.
bool loadCasesReady(const ProgressFlags& flags);

class ResultsBand : public QObject {
    Q_OBJECT
public:
    // Builds the band as a frame of `parent`, its controls in tab order.
    ResultsBand(const SectionModel& model, QWidget* parent, QObject* owner);

    QWidget* widget() const { return band_; }

    // The view, export and table buttons usable as the model's progress flags allow.
    void showProgress();
    // An analysis works: its buttons wait, the status names it.
    void showRunning(const QString& analysis);
    // No analysis works: the buttons usable again, their tooltips in the
    // language of the run.
    void showIdle();
    void setStatus(const QString& text);
    // The solver's steps; a busy display has total 0.
    void showSolverSteps(int done, int total);
    // The run's end on the bar: a busy display becomes a full or an empty
    // bar, a counted one keeps its steps.
    void finishSolverSteps(bool success);

    // The seven ultimate values of one reading of mom.out and the run they
    // belong to (none: shown without a note).
    void showUltimate(const std::array<std::string, 7>& texts, const std::optional<RunStamp>& run);
    // No value shown: the boxes empty and `problem` in their place.
    void refuseUltimate(const QString& problem);
    // The values shown while their data are those on screen; otherwise taken
    // off, with what changed.
    void holdUltimateAgainstData();
    // The unit pair the values are written in.
    void showUltimateUnits();

signals:
    void analysisWanted(velmora::AnalysisCode code);
    void ultimateViewWanted();
    void stateWanted();
    void domainViewWanted();
    void domainExportWanted();
    void curvatureViewWanted(velmora::CurvatureComponent component);
    void curvatureExportWanted();
    void loadCasesWanted();
    void surfaceWanted();
    void exitWanted();

private:
    void buildStateButton(QGridLayout* grid);
    void buildUltimateBoxes(QGridLayout* grid);
    void buildTableButtons(QGridLayout* grid);
    void buildStatus(QGridLayout* grid);
    void connectButtons(QPushButton* exitButton);

    const SectionModel& model_;
    QWidget* band_ = nullptr;
    QPushButton* ultimateButton_ = nullptr;
    QPushButton* ultimateViewButton_ = nullptr;
    QPushButton* stateButton_ = nullptr;
    QPushButton* domainButton_ = nullptr;
    QPushButton* domainViewButton_ = nullptr;
    QPushButton* domainExportButton_ = nullptr;
    QPushButton* curvatureButton_ = nullptr;
    QPushButton* curvatureViewButton_ = nullptr;
    QPushButton* curvatureXButton_ = nullptr;
    QPushButton* curvatureYButton_ = nullptr;
    QPushButton* curvatureExportButton_ = nullptr;
    QPushButton* loadCasesButton_ = nullptr;
    QPushButton* surfaceButton_ = nullptr;
    QProgressBar* runProgress_ = nullptr;
    QLabel* runStatus_ = nullptr;

    QLineEdit* ultimateBoxes_[7] = {};
    QLabel* ultimateUnits_ = nullptr;
    // The data the values belong to, or why they are no longer shown.
    QLabel* ultimateNote_ = nullptr;
    // The ultimate moments in the boxes, the run they belong to and their texts.
    std::optional<RunStamp> ultimateShown_;
    std::array<std::string, 7> ultimateTexts_;
};

}  // namespace velmora
