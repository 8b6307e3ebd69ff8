// The load-case table written as a workbook the engineer can keep and print:
// the table's cells as shown, numbers as numbers, under a title with the unit
// pair, in a new file of the working folder.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/results/service_stresses.h"
#include "app/results/spreadsheet_export.h"

namespace velmora {

inline constexpr std::string_view kLoadCaseWorkbookStem = "VERIFICHE";
inline constexpr std::string_view kLoadCaseTitle = "VERIFICHE DEI CASI DI CARICO";

// `rows` are the table's rows, cell by cell (name, N, Mx, My, MRx, MRy,
// utilisation, verdict), the computed values in full; cells that read whole
// as numbers are written as numbers, on the sheet "Verifiche".
ExportResult writeLoadCaseWorkbook(const std::filesystem::path& folder, const std::string& units,
                                   const std::vector<std::vector<std::string>>& rows);

inline constexpr std::string_view kServiceWorkbookStem = "TENSIONI";
inline constexpr std::string_view kServiceTitle = "TENSIONI DI ESERCIZIO DEI CASI DI CARICO";
inline constexpr std::string_view kServiceSheet = "Tensioni di esercizio";

// The service-stress table on the sheet "Tensioni di esercizio": the rows
// (name, N, Mx, My, sigma_c, sigma_s min, sigma_s max, sigma_f, x,
// utilisation, verdict) under the title, the unit pair and `parameters`
// (serviceParametersLine; no line when empty: rows without stresses).
ExportResult writeServiceWorkbook(const std::filesystem::path& folder, const std::string& units,
                                  const std::string& parameters, const std::vector<std::vector<std::string>>& rows);

// "n = 15; fct = 0; sigma_c,adm = 13.5; sigma_s,adm = 360": the parameters a
// service table was computed and judged with.
std::string serviceParametersLine(const ServiceParameters& parameters);

}  // namespace velmora
