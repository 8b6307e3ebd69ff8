// The interaction surface written as an .xlsx workbook into the working
// folder: every point of superficie.out in one table, and the levels side by
// side (Mx, My of each level, closed) with a chart of all the levels' Mx-My
// curves. Plain C++ on libxlsxwriter, like the other exports.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/results/spreadsheet_export.h"
#include "app/results/surface_data.h"

namespace velmora {

inline constexpr std::string_view kSurfaceWorkbookStem = "SUPERFICIE";
inline constexpr std::string_view kSurfaceTitle = "SUPERFICIE DI INTERAZIONE N-Mx-My";

// `note` (what the surface belongs to: project, units, run time) goes under
// the title of each sheet. Nothing is written for an empty surface.
ExportResult writeSurfaceWorkbook(const std::filesystem::path& folder, const InteractionSurface& surface,
                                  const std::string& note);

}  // namespace velmora
