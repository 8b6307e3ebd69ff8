// The runs a calculation report needs, made afresh for the model it documents:
// ultimate moments, the Mx-My domain, the moment-curvature diagram and, when
// the model has a load-case table, the table and, with the model's service
// settings, its service stresses. Each analysis runs in a folder
// of its own under a scratch folder, emptied first, so no result of another
// run can be taken for this one; a result is taken only from a run that ended
// well and wrote its file after the 1.in it read. The interaction surface is
// not computed (it takes long): one computed earlier for the same data in a
// working folder's "Superficie" is taken. Plain C++.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/results/load_case_run.h"
#include "app/results/report_content.h"
#include "app/model/section_model.h"
#include "app/results/solver_process.h"

namespace velmora {

struct ReportRun {
    ReportResults results;
    // Why no report can be written (the model refused, the solver missing, no
    // ultimate state at this N): the message for the engineer; empty when
    // the report can be written.
    std::string refusal;
};

class ReportRunner {
public:
    // `solver`: RERUZAVODUR; `scratch`: the folder the runs are made in, the
    // runner's own: it is removed with all it holds when the runs end.
    ReportRunner(std::filesystem::path solver, std::filesystem::path scratch);
    ~ReportRunner();

    // Called before each analysis with its name ("Momenti Ultmi", ...).
    using Step = std::function<void(const std::string& analysis)>;
    // The angle shown is applied to ex and ey first, as a run from the main
    // window does. Blocks until every run ended.
    ReportRun run(const SectionModel& model, const Step& onStep = {});
    // Safe from any thread: the running solver is ended and no more start.
    void cancel();
    // The working folders whose "Superficie" may hold the surface of the
    // model, searched in this order; none by default.
    void lookForSurfaceIn(std::vector<std::filesystem::path> workingFolders)
    {
        surfaceFolders_ = std::move(workingFolders);
    }

private:
    // One table run (capacities or service stresses) that cancel() can end.
    LoadCaseTableRun::Outcome runTable(LoadCaseTableRun& table, const std::vector<LoadCase>& cases);

    std::filesystem::path solver_;
    std::filesystem::path scratch_;
    SolverProcess process_;
    std::mutex tableMutex_;
    LoadCaseTableRun* table_ = nullptr;
    std::vector<std::filesystem::path> surfaceFolders_;
};

}  // namespace velmora
