// The records of the solver's domain file (dom.out) and moment-curvature file
// (cur.out) as plain values, read whole or not at all: a view or an export
// either gets every record of one finished run or a reason why there is none.
// Plain C++: no toolkit types.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/limits.h"

namespace velmora {

// Why records could not be had (Ok when they could).
enum class RecordsStatus {
    Ok,
    Missing,      // no such file in the working folder
    Stale,        // older than the last 1.in: the last run did not write it
    Running,      // the solver is still working on the last request
    Unreadable,   // the file exists but its bytes cannot be read
    NotNumeric,   // a field that is not a number (asterisks of a value too wide, text)
    Short,        // fewer records than a finished run writes, or a record cut off
    Extra,        // more records than the run that 1.in asked for writes
    Misnumbered,  // domain points not numbered 1 to 60 within each block
};

// ---------------------------------------------------------------- dom.out

// Points of one domain: the solver writes 60 per step.
inline constexpr std::size_t kDomainPointsPerBlock = exchange::kDomainPoints;

// One record of dom.out: point number, Mx and My of the domain point, and the
// curvature at the point with its x and y components.
struct DomainRecord {
    int point = 0;
    double mx = 0.0;
    double my = 0.0;
    double curvature = 0.0;
    double curvatureX = 0.0;
    double curvatureY = 0.0;
};

// The domain file: one block of 60 points per step of the run (one step for
// most concrete laws; 20 for laws 7 and 8, one per value of the concrete
// eps2). Blocks are in file order; points in the order they go round the domain.
struct DomainRecords {
    RecordsStatus status = RecordsStatus::Missing;
    std::vector<std::vector<DomainRecord>> blocks;

    bool ok() const { return status == RecordsStatus::Ok; }
};

// Blocks of a finished domain run: 20 for concrete laws 7 and 8, else 1.
inline constexpr std::size_t kDomainStepBlocks = exchange::kSteps;

// The blocks the domain run of a 1.in text writes, from its concrete law;
// nothing when the text does not show the law.
std::optional<std::size_t> domainBlocksOfInput(std::string_view input);

// The records of a dom.out text: six numbers each, in whole blocks of 60
// numbered 1 to 60. No records unless the whole text is `blocks` such blocks
// (without it, 1 or kDomainStepBlocks: what one finished run writes).
DomainRecords parseDomainRecords(std::string_view text, std::optional<std::size_t> blocks = std::nullopt);

// dom.out of `folder` (name matched without regard to case), judged against
// the last 1.in (its concrete law gives the blocks a finished run writes)
// and a solver still running.
DomainRecords readDomainRecords(const std::filesystem::path& folder, bool solverRunning);

// ---------------------------------------------------------------- cur.out

// Records of a finished moment-curvature run: the zero record, then 20 steps.
inline constexpr std::size_t kCurvatureRecordCount = 21;

// One record of cur.out, columns in file order.
struct CurvatureRecord {
    double mx = 0.0;
    double my = 0.0;
    double curvature = 0.0;   // Cur: resultant curvature of the step
    double curvatureX = 0.0;  // Curx
    double curvatureY = 0.0;  // Cury
    double mtot = 0.0;        // resultant moment (Mx^2 + My^2)^0.5
    double axisX = 0.0;       // X: where the neutral axis crosses the x axis (9999999: nowhere)
    double axisY = 0.0;       // Y: where it crosses the y axis
    double steelStrain = 0.0;     // epss
    double concreteStrain = 0.0;  // epsc
};

// The moment-curvature table as the file lists it: record 0 is the line of
// zeros under the titles (the origin of the diagram), then the steps from the
// smallest curvature up to the ultimate state (the last record).
struct CurvatureRecords {
    RecordsStatus status = RecordsStatus::Missing;
    std::vector<CurvatureRecord> records;

    bool ok() const { return status == RecordsStatus::Ok; }
};

// The records of a cur.out text: the title line dropped, then groups of ten
// numbers; exactly the 21 records of a finished run, none cut off.
CurvatureRecords parseCurvatureRecords(std::string_view text);

// cur.out of `folder`, judged like readDomainRecords.
CurvatureRecords readCurvatureRecords(const std::filesystem::path& folder, bool solverRunning);

}  // namespace velmora
