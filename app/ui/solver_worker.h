// The solver RERUZAVODUR run on a thread of its own while the windows stay
// live: its console lines and its end come back on the window's thread as
// signals. The process itself (its start, its process group, a time limit, a
// cancel) is SolverProcess, the one way every run of the program starts it.
#pragma once

#include <QObject>
#include <QString>

#include <chrono>
#include <list>
#include <memory>

#include "app/results/solver_process.h"

namespace velmora {

class SolverWorker : public QObject {
    Q_OBJECT
public:
    explicit SolverWorker(QObject* parent = nullptr);
    // Every solver still running is ended, with all it started.
    ~SolverWorker() override;

    // Starts `solver` in `folder`. A run started while another still works
    // takes over the signals; the older one goes on to its end unheard.
    void start(const QString& solver, const QString& folder,
               std::chrono::milliseconds limit = SolverProcess::kNoLimit);
    // Ends the current run's solver and its process group.
    void cancel();
    bool isRunning() const { return current_ != 0; }

signals:
    // One console line of the current run, its line end dropped (the solver
    // writes Latin-1).
    void line(const QString& text);
    // The current run's end.
    void ended(const velmora::SolverProcess::Outcome& outcome);

private:
    struct Run;
    void runEnded(int id, const SolverProcess::Outcome& outcome);

    std::list<std::unique_ptr<Run>> runs_;
    int current_ = 0;   // the run that is heard, 0 when none
    int lastId_ = 0;
};

// A folder or file name of the windows as a path of the system.
std::filesystem::path toSystemPath(const QString& path);

}  // namespace velmora
