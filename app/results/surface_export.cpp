/*
 * Writes an interaction surface into an .xlsx workbook through libxlsxwriter. writeSurfaceWorkbook
 * refuses an empty surface, then hands writeWorkbookAtFreshName a callback that makes one bold
 * format and fills the sheet "Punti" before "Livelli", which sets their order in the workbook.
 * "Punti" lists every point row by row. "Livelli" gives each level its own pair of columns and one
 * scatter chart whose series point at those columns through absolute cell ranges, so the sheet
 * name inside the ranges must match the name the sheet was added under.
 */
#include "app/results/surface_export.h"

#include <xlsxwriter.h>

#include <array>

namespace velmora {

namespace {

// Rows are zero-based as libxlsxwriter counts them: title, note and header take the first three,
// and data starts in the fourth row (index 3).
constexpr lxw_row_t kTitleRow = 0, kNoteRow = 1, kHeaderRow = 2, kFirstDataRow = 3;
// Charts read whole columns of at most this many levels side by side.
constexpr std::size_t kLevelColumns = 2;

// Spreadsheet letters for a zero-based column, in bijective base 26: column 0 gives "A" and 25
// gives "Z". For 26, c = 27 gives 'A', then c = 1 gives another 'A', so "AA". For 27 the result is
// "AB".
std::string columnName(lxw_col_t column)
{
    std::string name;
    for (unsigned c = column + 1; c > 0; c = (c - 1) / 26) name.insert(name.begin(), char('A' + (c - 1) % 26));
    return name;
}

// An absolute reference formula with 1-based row numbers and the sheet name quoted. Sheet
// "Livelli", column 1, rows 4 to 76 give ='Livelli'!$B$5:$B$77.
std::string range(std::string_view sheet, lxw_col_t column, lxw_row_t first, lxw_row_t last)
{
    const std::string col = columnName(column);
    return "='" + std::string(sheet) + "'!$" + col + "$" + std::to_string(first + 1) + ":$" + col + "$" +
           std::to_string(last + 1);
}

// One row a point, levels in order and numbered from 1 as in superficie.out. Mx and My stay empty
// cells for a point that did not converge, so it does not read as a capacity of zero; column 5
// still tells 1 or 0.
void fillPoints(lxw_workbook* workbook, const InteractionSurface& surface, const std::string& note, lxw_format* bold)
{
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Punti");
    worksheet_write_string(sheet, kTitleRow, 0, std::string(kSurfaceTitle).c_str(), bold);
    worksheet_write_string(sheet, kNoteRow, 0, note.c_str(), nullptr);
    const std::array<const char*, 6> headers = {"livello", "N", "angolo", "Mx", "My", "convergente"};
    for (std::size_t c = 0; c < headers.size(); ++c)
        worksheet_write_string(sheet, kHeaderRow, lxw_col_t(c), headers[c], bold);
    lxw_row_t row = kFirstDataRow;
    for (std::size_t l = 0; l < surface.levels.size(); ++l) {
        for (const SurfacePoint& p : surface.levels[l].points) {
            worksheet_write_number(sheet, row, 0, double(l + 1), nullptr);
            worksheet_write_number(sheet, row, 1, surface.levels[l].n, nullptr);
            worksheet_write_number(sheet, row, 2, p.angle, nullptr);
            if (p.converged) {
                worksheet_write_number(sheet, row, 3, p.mx, nullptr);
                worksheet_write_number(sheet, row, 4, p.my, nullptr);
            }
            worksheet_write_number(sheet, row, 5, p.converged ? 1.0 : 0.0, nullptr);
            ++row;
        }
    }
}

// The levels side by side, each closed on its first point, with one chart
// series a level. A direction without a point is left blank: the chart's
// line has a gap there.
void fillLevels(lxw_workbook* workbook, const InteractionSurface& surface, const std::string& note, lxw_format* bold)
{
    // The name is kept in one variable because both the sheet and every chart range must use the
    // same text.
    const char* name = "Livelli";
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, name);
    worksheet_write_string(sheet, kTitleRow, 0, std::string(kSurfaceTitle).c_str(), bold);
    worksheet_write_string(sheet, kNoteRow, 0, note.c_str(), nullptr);
    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_SCATTER_STRAIGHT);
    chart_title_set_name(chart, "Livelli di N: My in funzione di Mx");
    chart_axis_set_name(chart->x_axis, "Mx");
    chart_axis_set_name(chart->y_axis, "My");
    chart_axis_set_label_position(chart->x_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
    chart_axis_set_label_position(chart->y_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
    chart_show_blanks_as(chart, LXW_CHART_BLANKS_AS_GAP);
    lxw_row_t last = kFirstDataRow;
    for (std::size_t l = 0; l < surface.levels.size(); ++l) {
        const SurfaceLevel& level = surface.levels[l];
        // Level l takes columns 2l and 2l + 1: level 0 is in A and B, level 2 in E and F.
        const lxw_col_t mx = lxw_col_t(l * kLevelColumns), my = mx + 1;
        const std::string title = "N = " + nineDigits(level.n);
        worksheet_write_string(sheet, kHeaderRow, mx, title.c_str(), bold);
        lxw_row_t row = kFirstDataRow;
        // The Mx/My subheader sits on kFirstDataRow, so the values start one row lower, at first.
        worksheet_write_string(sheet, row, mx, "Mx", bold);
        worksheet_write_string(sheet, row, my, "My", bold);
        ++row;
        const lxw_row_t first = row;
        // k runs to points.size() inclusive and the modulo maps the last step back to point 0,
        // closing each curve. With 72 directions this writes 73 rows, the last repeating direction
        // 0. readSurface only returns levels of three or more points, so the modulo never divides
        // by zero for a surface it read.
        for (std::size_t k = 0; k <= level.points.size(); ++k) {
            const SurfacePoint& p = level.points[k % level.points.size()];
            if (p.converged) {
                worksheet_write_number(sheet, row, mx, p.mx, nullptr);
                worksheet_write_number(sheet, row, my, p.my, nullptr);
            }
            ++row;
        }
        // readSurface gives every level the same number of points, so each level ends on the same
        // row; after the loop last is the lowest row used, and the chart goes two rows under it.
        last = row - 1;
        lxw_chart_series* series = chart_add_series(chart, range(name, mx, first, last).c_str(),
                                                    range(name, my, first, last).c_str());
        chart_series_set_name(series, title.c_str());
    }
    // Scales the chart from its default size: twice as wide and 2.5 times as tall.
    lxw_chart_options placement{};
    placement.x_scale = 2.0;
    placement.y_scale = 2.5;
    worksheet_insert_chart_opt(sheet, last + 2, 0, chart, &placement);
}

}  // namespace

ExportResult writeSurfaceWorkbook(const std::filesystem::path& folder, const InteractionSurface& surface,
                                  const std::string& note)
{
    // An empty surface returns only the message, and no file is created.
    if (surface.empty())
        return {{}, "Nessuna superficie da esportare. Nessun foglio di calcolo è stato scritto."};
    return writeWorkbookAtFreshName(folder, kSurfaceWorkbookStem, [&](lxw_workbook* workbook) {
        lxw_format* bold = workbook_add_format(workbook);
        format_set_bold(bold);
        fillPoints(workbook, surface, note, bold);
        fillLevels(workbook, surface, note, bold);
    });
}

}  // namespace velmora
