// The load-case table as one solver run: 1.in (analysis 4) and casi.in are
// written into the working folder, RERUZAVODUR judges every case on all the
// machine's cores and writes casi.out, which is read back by position. The
// solver counts the cases done on its console ("k/n"), which drives the
// progress; a cancel or the time limit ends the solver and everything it
// started (its process group). Plain C++, shared by the window and the
// benchmark.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app/results/load_cases.h"
#include "exchange/input_file.h"
#include "app/results/service_stresses.h"
#include "app/results/solver_process.h"

namespace velmora {

// casi.in for the cases: one a line, name N Mx My tab-separated, CR LF, every
// number with the digits that read back exactly. A name is one field: blanks,
// tabs, '#' and control characters become '_', an empty name '-'.
std::string loadCaseFileText(const std::vector<LoadCase>& cases);

// 1.in of the model (any analysis code) with analysis 4 on its last line.
std::string tableInput(std::string_view input);

// Result files of the table runs: the lines of a text (CR LF or LF), the
// tab-separated fields of a line, and one field as a finite number written
// whole (nothing before or after it).
std::vector<std::string_view> resultLines(std::string_view text);
std::vector<std::string_view> tabFields(std::string_view line);
bool resultNumber(std::string_view field, double& value);

// casi.out read back against the cases sent, in their order: every case its
// line of eight fields with the N sent, a known verdict, and for OK and NON
// VERIFICATA the utilisation. `problem` says what is wrong otherwise.
struct CaseTableReading {
    std::vector<CaseResult> results;
    std::string problem;
};
CaseTableReading readCaseTable(std::string_view text, const std::vector<LoadCase>& cases);

class LoadCaseTableRun {
public:
    enum class End { Finished, Cancelled, TimedOut, Failed };
    // What the run computes: the capacities (analysis 4, casi.out) or the
    // service stresses (analysis 6, tensioni.out and tensioni_stato.out).
    enum class Kind { Capacities, ServiceStresses };
    struct Outcome {
        End end = End::Failed;
        std::string problem;               // why there are no results (Failed, TimedOut)
        std::vector<CaseResult> results;   // one per case when Finished (capacities)
        std::vector<ServiceCaseResult> service;   // one per case when Finished (service stresses, not judged)
    };
    using Progress = std::function<void(std::size_t done, std::size_t total)>;

    // `input` is the model's 1.in (its analysis code is replaced by 4, or 6
    // for the service stresses, whose casi.in starts with the line of n and
    // fct of `service`).
    LoadCaseTableRun(std::filesystem::path solver, std::filesystem::path folder, std::string input,
                     Kind kind = Kind::Capacities, ServiceParameters service = {});

    // The run is ended and reported as an error after this long; by default
    // one minute and a second a case.
    void setTimeLimit(std::chrono::milliseconds limit) { limit_ = limit; }
    static std::chrono::milliseconds defaultTimeLimit(std::size_t cases);

    // Blocks until the solver ended. `onProgress` is called on the calling
    // thread as the solver counts.
    Outcome run(const std::vector<LoadCase>& cases, const Progress& onProgress = {});
    // Safe from any thread: the solver is ended, or never started.
    void cancel() { process_.cancel(); }
    bool cancelled() const { return process_.cancelled(); }

private:
    std::filesystem::path solver_;
    std::filesystem::path folder_;
    std::string input_;
    Kind kind_ = Kind::Capacities;
    ServiceParameters service_;
    std::chrono::milliseconds limit_{0};
    SolverProcess process_;
};

}  // namespace velmora
