// cur.out, the moment-curvature diagram: its record, the solver's writer and
// the reader of the views and exports side by side. A reader gets all 21
// records of one finished run or a reason why there are none. Plain C++.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/limits.h"
#include "exchange/working_folder.h"

namespace velmora {

inline constexpr const char* kCurvatureFileName = "cur.out";

// Records of a finished moment-curvature run: the zero record, then 20 steps.
inline constexpr std::size_t kCurvatureRecordCount = exchange::kSteps + 1;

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

// The whole cur.out text: the "(10a36)" title and zero records, then the
// steps "(11F36.9)" in the order given, from the smallest curvature to the
// ultimate state.
void appendCurvatureFile(std::string& out, const CurvatureRecord (&steps)[exchange::kSteps]);

// The records of a cur.out text: the title line dropped, then groups of ten
// numbers; exactly the 21 records of a finished run, none cut off.
CurvatureRecords parseCurvatureRecords(std::string_view text);

// cur.out of `folder`, judged like readDomainRecords.
CurvatureRecords readCurvatureRecords(const std::filesystem::path& folder, bool solverRunning);

}  // namespace velmora
