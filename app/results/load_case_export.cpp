#include "load_case_export.h"

#include <xlsxwriter.h>

#include <array>

#include "load_cases.h"

namespace velmora {

namespace {

constexpr std::array<const char*, 8> kHeaders = {"Nome", "N", "Mx", "My", "MRx", "MRy", "Utilizzo", "Esito"};
constexpr lxw_row_t kUnitsRow = 1;
constexpr lxw_row_t kHeaderRow = 2;
constexpr lxw_row_t kFirstRow = 3;

}  // namespace

ExportResult writeLoadCaseWorkbook(const std::filesystem::path& folder, const std::string& units,
                                   const std::vector<std::vector<std::string>>& rows)
{
    return writeWorkbookAtFreshName(folder, kLoadCaseWorkbookStem, [&](lxw_workbook* workbook) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Verifiche");
        lxw_format* bold = workbook_add_format(workbook);
        format_set_bold(bold);
        worksheet_write_string(sheet, 0, 0, std::string(kLoadCaseTitle).c_str(), bold);
        if (!units.empty()) worksheet_write_string(sheet, kUnitsRow, 0, ("Unit\xc3\xa0: " + units).c_str(), nullptr);
        for (std::size_t c = 0; c < kHeaders.size(); ++c)
            worksheet_write_string(sheet, kHeaderRow, lxw_col_t(c), kHeaders[c], bold);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const std::string& cell = rows[r][c];
                if (cell.empty()) continue;
                const lxw_row_t row = kFirstRow + lxw_row_t(r);
                if (const auto number = c == 0 ? std::nullopt : readCellNumber(cell))
                    worksheet_write_number(sheet, row, lxw_col_t(c), *number, nullptr);
                else
                    worksheet_write_string(sheet, row, lxw_col_t(c), cell.c_str(), nullptr);
            }
        }
        worksheet_set_column(sheet, 0, lxw_col_t(kHeaders.size() - 1), 14, nullptr);
    });
}

}  // namespace velmora
