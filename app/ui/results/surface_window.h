// The window "Superficie N-Mx-My": the section's N-Mx-My interaction surface
// computed by one solver run of analysis 5 in the folder "Superficie" of the
// working folder (progress bar and Cancel, the program never held up), shown
// in three tabs: the surface in 3D, the Mx-My slice at a chosen N and the N-M
// diagram of a chosen moment direction, with the load cases of "Verifiche" as
// green and red points. Each view saves as PNG, copies its numbers
// tab-separated and exports the surface to .xlsx. A surface of other data
// (section, laws, tolerance or nd changed since its run) is never shown: the
// window says so and offers a new run.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/results/solver_process.h"
#include "app/ui/drawing_view.h"
#include "app/ui/run_gate.h"
#include "app/model/section_model.h"
#include "app/results/surface_data.h"
#include "app/pictures/surface_plot.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTabWidget;

namespace velmora {

class SolverWorker;

// A picture of the surface window: the drawing, and the load cases' points
// that answer the mouse with their name and utilisation. The 3D picture also
// turns when dragged and zooms with the wheel.
class SurfacePicture : public DrawingView {
    Q_OBJECT
public:
    explicit SurfacePicture(QWidget* parent = nullptr);
    void setSurfaceDrawing(const SurfaceDrawing& drawing, const std::vector<SurfaceCase>& cases);
    // The hover text of the case point under `pixel`; empty when none.
    QString tipAt(QPointF pixel) const;
    void setOrbiting(bool orbiting) { orbiting_ = orbiting; }

signals:
    void dragged(double dx, double dy);   // pixels
    void wheeled(double steps);

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::vector<CaseMark> marks_;
    std::vector<QString> tips_;
    bool orbiting_ = false;
    QPointF last_;
};

class SurfaceWindow : public QWidget {
    Q_OBJECT
public:
    // Asked before every run: why the data on screen may not be used now
    // (a data dialog open with edits not yet confirmed), or nothing.
    void setRunGate(RunGate gate) { runGate_ = std::move(gate); }
    enum Tab { View3d, Slice, NmTab };

    // `model` is the section; `solverPath` RERUZAVODUR; `workingFolder` the
    // folder whose folder "Superficie" holds the run's 1.in and
    // superficie.out; `projectName` the project's name (empty when unsaved).
    SurfaceWindow(SectionModel& model, QString solverPath, std::function<QString()> workingFolder,
                  std::function<QString()> projectName, QWidget* parent = nullptr);
    ~SurfaceWindow() override;

    // Reads the surface of the last run in the folder "Superficie" when it
    // belongs to the model as it stands; otherwise the views say why not.
    bool loadSurface();
    // Starts a run of analysis 5; refused (with a message) when the model
    // cannot be written or a run is going.
    void runSurface();
    void cancel();
    bool running() const;
    // The surface shown belongs to the model as it stands.
    bool current() const;
    // Whether a surface is on show (current, read without a problem).
    bool showing() const { return showing_; }

    // The main window's N, drawn as the highlighted level.
    void setCurrentN(std::optional<double> n);
    // The load cases of "Verifiche" and the 1.in their verdicts came from
    // (empty: no verdicts); verdicts of other data are dropped.
    void setCases(std::vector<SurfaceCase> cases, std::string casesInput);

    // The data of a tab as tab-separated text (also put on the clipboard by
    // "Copia dati").
    QString dataText(Tab tab) const;
    bool savePng(Tab tab, const QString& path);
    // Writes the surface workbook into the working folder; the file, or empty
    // with `problem` set.
    QString exportWorkbook(QString* problem);

    SurfacePicture* picture(Tab tab) const { return pictures_[tab]; }
    QTabWidget* tabs() const { return tabs_; }
    QLabel* statusLabel() const { return status_; }
    QSlider* nSlider() const { return nSlider_; }
    QLineEdit* nBox() const { return nBox_; }
    QLineEdit* angleBox() const { return angleBox_; }
    const InteractionSurface& surface() const { return surface_; }
    Orbit& orbit() { return orbit_; }
    void redraw();

signals:
    void runFinished(bool ok);

protected:
    // Each time the window is shown or comes to the front, its surface is held
    // against the section as it stands.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString runFolder() const;
    std::string modelInput() const;
    void dropStale();
    void showNothing(const QString& why);
    void runEnded(const SolverProcess::Outcome& outcome);
    void readLine(const QString& text);
    void setRunning(bool running);
    void sliderMoved(int position);
    void nTyped();
    std::vector<SurfaceCase> casesShown() const;
    SurfaceHeading heading() const;
    double sliceN() const;

    SectionModel& model_;
    QString solverPath_;
    RunGate runGate_;
    std::function<QString()> workingFolder_;
    std::function<QString()> projectName_;

    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QPushButton* runButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    SurfacePicture* pictures_[3] = {};
    QSlider* nSlider_ = nullptr;
    QLineEdit* nBox_ = nullptr;
    QLineEdit* angleBox_ = nullptr;
    QLineEdit* bandBox_ = nullptr;

    SolverWorker* solver_ = nullptr;
    QString console_;
    bool cancelled_ = false;

    InteractionSurface surface_;
    std::string surfaceInput_;   // the 1.in the shown surface was computed from
    QString runTime_;
    bool showing_ = false;
    double sliceN_ = 0.0;
    std::optional<double> currentN_;
    std::vector<SurfaceCase> cases_;
    std::string casesInput_;
    Orbit orbit_;
};

}  // namespace velmora
