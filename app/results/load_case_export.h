// The load-case table written as a workbook the engineer can keep and print:
// the table's cells as shown, numbers as numbers, under a title with the unit
// pair, in a new file of the working folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "spreadsheet_export.h"

namespace velmora {

inline constexpr std::string_view kLoadCaseWorkbookStem = "VERIFICHE";
inline constexpr std::string_view kLoadCaseTitle = "VERIFICHE DEI CASI DI CARICO";

// `rows` are the table's rows, cell by cell (name, N, Mx, My, MRx, MRy,
// utilisation, verdict), the computed values in full; cells that read whole
// as numbers are written as numbers, on the sheet "Verifiche".
ExportResult writeLoadCaseWorkbook(const std::filesystem::path& folder, const std::string& units,
                                   const std::vector<std::vector<std::string>>& rows);

}  // namespace velmora
