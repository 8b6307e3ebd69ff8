// DOM.out, the Mx-My interaction domain: its record, the solver's writer and
// the reader of the views and exports side by side. A reader gets every
// record of one finished run or a reason why there is none. Plain C++.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/limits.h"
#include "exchange/working_folder.h"

namespace velmora {

inline constexpr const char* kDomainFileName = "DOM.out";

// Points of one domain: the solver writes 60 per step.
inline constexpr std::size_t kDomainPointsPerBlock = exchange::kDomainPoints;

// One record of DOM.out: point number, Mx and My of the domain point, and the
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

// Appends one block of 60 records "(i4,2F16.2,3F16.12)", each with its point
// number, Mx, My and the three curvatures.
void appendDomainBlock(std::string& out, const DomainRecord (&points)[kDomainPointsPerBlock]);

// The blocks the domain run of a 1.in text writes, from its concrete law;
// nothing when the text does not show the law.
std::optional<std::size_t> domainBlocksOfInput(std::string_view input);

// The records of a DOM.out text: six numbers each, in whole blocks of 60
// numbered 1 to 60. No records unless the whole text is `blocks` such blocks
// (without it, 1 or kDomainStepBlocks: what one finished run writes).
DomainRecords parseDomainRecords(std::string_view text, std::optional<std::size_t> blocks = std::nullopt);

// DOM.out of `folder` (name matched without regard to case), judged against
// the last 1.in (its concrete law gives the blocks a finished run writes)
// and a solver still running.
DomainRecords readDomainRecords(const std::filesystem::path& folder, bool solverRunning);

}  // namespace velmora
