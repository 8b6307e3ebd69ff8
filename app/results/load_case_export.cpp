/*
 * Writes a load-case table into a new workbook through libxlsxwriter. The two public writers
 * differ only in file stem, title, sheet name, headers and an optional parameter note. Both go
 * through one sheet writer that fills the workbook inside the callback given to
 * writeWorkbookAtFreshName: bold title, unit line, notes, bold headers, then the rows.
 */
#include "app/results/load_case_export.h"

#include <xlsxwriter.h>

#include <array>

#include "app/model/number_rules.h"

#include "app/results/load_cases.h"

namespace velmora {

namespace {

// Rows are written by position with no check against these headers, so each row's cells must
// follow this column order.
const std::vector<const char*> kHeaders = {"Nome", "N", "Mx", "My", "MRx", "MRy", "Utilizzo", "Esito"};
const std::vector<const char*> kServiceHeaders = {"Nome", "N", "Mx", "My", "sigma_c", "sigma_s min", "sigma_s max",
                                                  "sigma_f", "x", "Utilizzo", "Esito"};
// The title is row 0 and the units row 1. Notes start at row 2, and each note moves the headers
// down by one. With one note, the headers sit on row 3 and the first case on row 4 (zero based).
constexpr lxw_row_t kUnitsRow = 1;

// A table of cases on a sheet of its own: title, units, the lines of `notes`,
// the headers, then the rows (cells that read whole as numbers, the first
// column aside, as numbers).
ExportResult writeCaseSheet(const std::filesystem::path& folder, std::string_view stem, std::string_view title,
                            const char* sheetName, const std::vector<const char*>& headers, const std::string& units,
                            const std::vector<std::string>& notes, const std::vector<std::vector<std::string>>& rows)
{
    return writeWorkbookAtFreshName(folder, stem, [&](lxw_workbook* workbook) {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName);
        lxw_format* bold = workbook_add_format(workbook);
        format_set_bold(bold);
        worksheet_write_string(sheet, 0, 0, std::string(title).c_str(), bold);
        // With empty units the row stays blank, and the notes still start on the row after it.
        if (!units.empty()) worksheet_write_string(sheet, kUnitsRow, 0, ("Unit\xc3\xa0: " + units).c_str(), nullptr);
        for (std::size_t k = 0; k < notes.size(); ++k)
            worksheet_write_string(sheet, kUnitsRow + 1 + lxw_row_t(k), 0, notes[k].c_str(), nullptr);
        const lxw_row_t headerRow = kUnitsRow + 1 + lxw_row_t(notes.size());
        const lxw_row_t firstRow = headerRow + 1;
        for (std::size_t c = 0; c < headers.size(); ++c)
            worksheet_write_string(sheet, headerRow, lxw_col_t(c), headers[c], bold);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const std::string& cell = rows[r][c];
                // Empty cells are left unwritten rather than written as empty strings.
                if (cell.empty()) continue;
                const lxw_row_t row = firstRow + lxw_row_t(r);
                // The name column is always text, so a case named "12" stays text. Other cells
                // become numbers only when readCellNumber accepts the whole text; otherwise, like
                // a verdict, they are written as they are.
                if (const auto number = c == 0 ? std::nullopt : readCellNumber(cell))
                    worksheet_write_number(sheet, row, lxw_col_t(c), *number, nullptr);
                else
                    worksheet_write_string(sheet, row, lxw_col_t(c), cell.c_str(), nullptr);
            }
        }
        // Every column that has a header is given width 14. Both header lists are fixed and not
        // empty.
        worksheet_set_column(sheet, 0, lxw_col_t(headers.size() - 1), 14, nullptr);
    });
}

}  // namespace

ExportResult writeLoadCaseWorkbook(const std::filesystem::path& folder, const std::string& units,
                                   const std::vector<std::vector<std::string>>& rows)
{
    return writeCaseSheet(folder, kLoadCaseWorkbookStem, kLoadCaseTitle, "Verifiche", kHeaders, units, {}, rows);
}

ExportResult writeServiceWorkbook(const std::filesystem::path& folder, const std::string& units,
                                  const std::string& parameters, const std::vector<std::vector<std::string>>& rows)
{
    // The string_view sheet name is copied into a temporary whose text lives until this whole call
    // returns, and the workbook is filled within the call.
    return writeCaseSheet(folder, kServiceWorkbookStem, kServiceTitle, std::string(kServiceSheet).c_str(),
                          kServiceHeaders, units,
                          parameters.empty() ? std::vector<std::string>{} : std::vector<std::string>{parameters}, rows);
}

std::string serviceParametersLine(const ServiceParameters& p)
{
    // The values are joined in this fixed order, each formatted by formatNumber, with "; " between
    // them.
    return "n = " + formatNumber(p.n) + "; fct = " + formatNumber(p.fct) + "; sigma_c,adm = " +
           formatNumber(p.sigmaCAllowed) + "; sigma_s,adm = " + formatNumber(p.sigmaSAllowed);
}

}  // namespace velmora
