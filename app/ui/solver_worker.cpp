/*
 * Runs the solver through an OffThreadJob per start, each in a Run that gets a fresh id and
 * becomes the current one. Console lines and the run's end are handed to onThreadOf(this, ...) and
 * come back to this object. Lines are emitted only while their run is still current. runEnded
 * waits for the job, erases the Run and emits ended only for the current run. The destructor
 * cancels every process before waiting on any job.
 */
#include "app/ui/solver_worker.h"

#include "app/ui/off_thread_job.h"

namespace velmora {

struct SolverWorker::Run {
    int id = 0;
    SolverProcess process;
    OffThreadJob job;
};

std::filesystem::path toSystemPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

SolverWorker::SolverWorker(QObject* parent) : QObject(parent) {}

SolverWorker::~SolverWorker()
{
    // All processes are cancelled before any wait, so no wait has to outlast a solver that is
    // still running.
    for (const auto& run : runs_) run->process.cancel();
    // Lines and ends a thread posted before it was joined go with this object.
    for (const auto& run : runs_) run->job.wait();
}

void SolverWorker::start(const QString& solver, const QString& folder, std::chrono::milliseconds limit)
{
    auto owned = std::make_unique<Run>();
    Run* run = owned.get();
    // Ids start at 1, so current_ == 0 can stand for "no run".
    run->id = ++lastId_;
    current_ = run->id;
    runs_.push_back(std::move(owned));
    // The raw `run` stays valid: its list node is erased only in runEnded, after this job is
    // waited for.
    run->job.start([this, run, solverPath = toSystemPath(solver), folderPath = toSystemPath(folder), limit] {
        const int id = run->id;
        const SolverProcess::Outcome outcome =
            run->process.run(solverPath, folderPath, limit, [this, id](std::string_view text) {
                const QString line = QString::fromLatin1(text.data(), qsizetype(text.size()));
                onThreadOf(this, [this, id, line] {
                    // Lines of a run that is no longer current are dropped.
                    if (id == current_) emit this->line(line);
                });
            });
        onThreadOf(this, [this, id, outcome] { runEnded(id, outcome); });
    });
}

void SolverWorker::cancel()
{
    for (const auto& run : runs_)
        if (run->id == current_) run->process.cancel();
}

void SolverWorker::runEnded(int id, const SolverProcess::Outcome& outcome)
{
    for (auto it = runs_.begin(); it != runs_.end(); ++it) {
        if ((*it)->id != id) continue;
        (*it)->job.wait();
        runs_.erase(it);
        break;
    }
    // A superseded run ends silently; isRunning() still reports the current one.
    if (id != current_) return;
    current_ = 0;
    emit ended(outcome);
}

}  // namespace velmora
