// The two "Esporta in .xls" exports: the moment-curvature table (cur.out) and
// the interaction domain (dom.out) written as .xlsx workbooks with their
// charts into the working folder, for the engineer to keep, chart and print.
// Plain C++: the workbook is written with libxlsxwriter; opening it on the
// desktop is the window's business.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/curvature_file.h"
#include "exchange/domain_file.h"

struct lxw_workbook;

namespace velmora {

// What an export left behind: the workbook written, or why none was.
struct ExportResult {
    std::filesystem::path workbook;  // empty when nothing was written
    std::string problem;             // one Italian sentence (UTF-8); empty when written

    bool ok() const { return problem.empty(); }
};

// Workbook names, as the spreadsheet templates were named.
inline constexpr std::string_view kCurvatureWorkbookStem = "grafici";
inline constexpr std::string_view kDomainWorkbookStem = "DOMINIO";

// Titles in cell A1.
inline constexpr std::string_view kCurvatureTitle = "DIAGRAMMA MOMENTO-CURVATURA";
inline constexpr std::string_view kDomainTitle = "DOMINIO D'INTERAZIONE";

// Label written beside the last moment-curvature row, the ultimate state.
inline constexpr std::string_view kUltimateStateLabel = "stato ultimo";

// A dom.out record as the domain workbook shows it: its curvature components
// x and y multiplied by Mx/|Mx| and My/|My|, so that they take the signs of
// the moments (kept as read where that moment is 0: there is no sign to give).
// The workbook leaves out the point number.
DomainRecord withMomentSigns(const DomainRecord& record);

// A name in `folder` that no file has yet: "<stem>.xlsx", else
// "<stem>_2.xlsx", "<stem>_3.xlsx", ... so that a workbook still open from an
// earlier export is never overwritten.
std::filesystem::path freshWorkbookPath(const std::filesystem::path& folder, std::string_view stem);

// A workbook that `fill` builds, written into `folder` under a scratch name
// and then given the first free name of `stem` (freshWorkbookPath): a failed
// write leaves nothing behind, and no existing file is ever replaced.
ExportResult writeWorkbookAtFreshName(const std::filesystem::path& folder, std::string_view stem,
                                      const std::function<void(lxw_workbook*)>& fill);

// The moment-curvature workbook from the records of cur.out (the zero record
// first, the ultimate state last), one record a row from row 4, the last row
// labelled as the ultimate state, with a scatter chart of Mtot-Cur, Mx-Curx and
// My-Cury. Written under a scratch name and renamed, so a failed write leaves
// no workbook behind.
ExportResult writeCurvatureWorkbook(const std::filesystem::path& folder,
                                    const std::vector<CurvatureRecord>& records);

// The domain workbook from the blocks of dom.out: one worksheet per block (one
// block for most concrete laws, 20 for laws 7 and 8, one per step of the
// concrete eps2), each with its 60 points in rows 4 to 63 and a scatter chart
// of the closed domain, My against Mx. Written like the curvature workbook.
ExportResult writeDomainWorkbook(const std::filesystem::path& folder,
                                 const std::vector<std::vector<DomainRecord>>& blocks);

// The buttons' whole work: read cur.out / dom.out from the working folder
// (judged against the last 1.in and a solver still running) and write the
// workbook; a missing, stale or incomplete file writes nothing and says why.
ExportResult exportMomentCurvature(const std::filesystem::path& folder, bool solverRunning);
ExportResult exportDomain(const std::filesystem::path& folder, bool solverRunning);

}  // namespace velmora
