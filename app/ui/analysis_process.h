// Runs the section solver RERUZAVODUR for one analysis: started from the
// program's own folder, in the working folder, without blocking the windows.
// Its console lines are followed: the curvature countdown and the domain's
// sector counter drive a progress display, its messages reach the engineer.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/model/input_file.h"
#include "app/results/solver_process.h"

namespace velmora {

class SolverWorker;

// What one console line of the solver means to the engineer.
struct SolverLine {
    enum class Kind { Counter, AxialForceOutOfRange, NotConverged, Other };
    Kind kind = Kind::Other;
    int counter = 0;        // for Counter: the number printed
};
SolverLine classifySolverLine(const QString& line);

// The solver's two lines on an axial force beyond the section, in Italian
// words for the engineer: the N asked and the two limits of the section.
// `rangeLine` is the solver's second line ("... COMPRESO FRA <Nmax> E <Nmin>"),
// with its numbers apart, run together or as asterisks where a value did not
// fit its field.
QString axialForceMessage(const QString& askedN, const QString& rangeLine);

// The axial force a 1.in asks for (its fifth line), or an empty text.
QString askedAxialForce(const QString& inputFilePath);

// Steps done out of all steps for a counter printed by the analysis: the
// countdown 19..0 of the moment-curvature diagram, the sectors 3..0 of the
// domain. Nothing for the ultimate moments, which print no counter.
struct SolverProgress { int done = 0; int total = 0; };
SolverProgress progressOf(AnalysisCode code, int counter);

class SolverRun : public QObject {
    Q_OBJECT
public:
    // `programFolder` holds RERUZAVODUR (normally the folder of Velmora).
    explicit SolverRun(QString programFolder, QObject* parent = nullptr);

    QString solverPath() const;

    // Starts the solver in `workingFolder`. False, with a message for the
    // user, when the solver is missing; a start that fails later is reported
    // through finished().
    bool start(AnalysisCode code, const QString& workingFolder, QString* error);
    bool isRunning() const;

signals:
    void started(velmora::AnalysisCode code);
    // A busy display has total 0.
    void progress(int done, int total);
    // The solver's own lines the engineer must read (axial force out of the
    // section's range, no convergence).
    void message(const QString& text);
    // The run's end: success, a status text for the results band, and the
    // solver's lines that explain a failure the engineer has not yet seen.
    void finished(bool success, const QString& status, const QString& details);

private:
    void handleLine(const QString& line);
    void processEnded(const SolverProcess::Outcome& outcome);

    QString programFolder_;
    SolverWorker* worker_ = nullptr;
    AnalysisCode code_ = AnalysisCode::UltimateMoments;
    QString askedN_;
    QStringList otherLines_;
    QStringList axialLines_;
    bool awaitingAxialRange_ = false;
    bool notConverged_ = false;
};

}  // namespace velmora
