/*
 * Writes the results of cur.out and dom.out as .xlsx workbooks through libxlsxwriter. Each export
 * reads the records, turns down empty input with an Italian message, then gives a fill callback to
 * writeWorkbookAtFreshName, which builds the workbook in a hidden scratch file, closes it and only
 * then links or renames it to the first unused name. The fill functions place a title, an optional
 * note, headers and data rows at fixed rows, and add scatter charts whose series point at the
 * written cells through sheet-qualified ranges, so each chart must use the name its worksheet was
 * created with. Domain curvatures take the signs of their moments before they are written.
 */
#include "app/results/spreadsheet_export.h"
#include "app/results/result_messages.h"

#include <xlsxwriter.h>

#include <array>
#include <system_error>

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Rows and columns from 0 as libxlsxwriter counts them: row 3 is the
// workbook's row 4, column 0 its column A.
constexpr lxw_row_t kTitleRow = 0;
// Holds the block note of a domain sheet and the label of its closing segment.
constexpr lxw_row_t kNoteRow = 1;
constexpr lxw_row_t kHeaderRow = 2;
constexpr lxw_row_t kFirstDataRow = 3;

// Column headers of the moment-curvature table, in the order of cur.out.
constexpr std::array<const char*, 10> kCurvatureHeaders = {"Mx", "My", "Cu", "Cx", "Cy",
                                                           "Mtot", "x", "Y", "epss", "epsc"};
// Column headers of the domain table, named like those of the curvature table.
constexpr std::array<const char*, 5> kDomainHeaders = {"Mx", "My", "Cu", "Cx", "Cy"};

// Columns of the curvature table that its chart plots.
constexpr lxw_col_t kMxColumn = 0, kMyColumn = 1, kCurColumn = 2, kCurxColumn = 3, kCuryColumn = 4,
                    kMtotColumn = 5;
// The label beside the ultimate state's row: first column after the table.
constexpr lxw_col_t kUltimateLabelColumn = 10;
// The domain's closing segment (last point back to the first) takes its two
// points by formula from the table, in these two columns.
constexpr lxw_col_t kClosingMxColumn = 6, kClosingMyColumn = 7;

// These names serve both to create the worksheets and inside chart references, where columnRange
// quotes them.
constexpr std::string_view kCurvatureSheet = "Momento-Curvatura";
constexpr std::string_view kDomainSheet = "Dominio";

// Used for both domain series, so the closing segment draws like the rest of the outline.
constexpr lxw_color_t kDomainColour = 0x1F4E9A;

// One letter counted from A, enough for the columns referenced here, which go no further than H.
std::string columnName(lxw_col_t column) { return std::string(1, static_cast<char>('A' + column)); }

// "$C$4:$C$24" style reference to one column of rows `first` to `last`
// (from 0), on the sheet `sheet`, as a chart series takes it.
std::string columnRange(std::string_view sheet, lxw_col_t column, lxw_row_t first, lxw_row_t last)
{
    // Column 6 of rows 3 to 4 on "Dominio" gives "='Dominio'!$G$4:$G$5".
    const std::string col = "$" + columnName(column) + "$";
    return "='" + std::string(sheet) + "'!" + col + std::to_string(first + 1) + ":" + col + std::to_string(last + 1);
}

std::string writeFailure(const fs::path& folder, std::string_view reason)
{
    return "Il foglio di calcolo non si è potuto scrivere nella cartella " + folder.string() + ": " +
           std::string(reason) + ".";
}

struct Formats {
    lxw_format* title;
    lxw_format* header;
};

// Formats belong to the workbook they are added to; the domain export adds one set and shares it
// across all its sheets.
Formats addFormats(lxw_workbook* workbook)
{
    Formats f{workbook_add_format(workbook), workbook_add_format(workbook)};
    format_set_bold(f.title);
    format_set_font_size(f.title, 14);
    format_set_bold(f.header);
    format_set_align(f.header, LXW_ALIGN_CENTER);
    return f;
}

template <std::size_t N>
void writeHeaders(lxw_worksheet* sheet, const std::array<const char*, N>& headers, lxw_format* format)
{
    for (std::size_t c = 0; c < N; ++c)
        worksheet_write_string(sheet, kHeaderRow, static_cast<lxw_col_t>(c), headers[c], format);
}

// Only the x axis gets major gridlines.
void nameAxes(lxw_chart* chart, const char* x, const char* y)
{
    chart_axis_set_name(chart->x_axis, x);
    chart_axis_set_name(chart->y_axis, y);
    // Tick labels at the chart's edge, not on axes that cross inside the plot.
    chart_axis_set_label_position(chart->x_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
    chart_axis_set_label_position(chart->y_axis, LXW_CHART_AXIS_LABEL_POSITION_LOW);
    chart_axis_major_gridlines_set_visible(chart->x_axis, LXW_TRUE);
}

// Needs at least one record (writeCurvatureWorkbook checks it) so that lastRow is a data row and
// the chart ranges are not empty.
void fillCurvatureSheet(lxw_workbook* workbook, const std::vector<CurvatureRecord>& records)
{
    const Formats formats = addFormats(workbook);
    const std::string sheetName(kCurvatureSheet);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str());
    // Columns A to J, the table, 18 wide; K, the ultimate-state label, 14.
    worksheet_set_column(sheet, 0, kUltimateLabelColumn - 1, 18, nullptr);
    worksheet_set_column(sheet, kUltimateLabelColumn, kUltimateLabelColumn, 14, nullptr);
    worksheet_write_string(sheet, kTitleRow, 0, std::string(kCurvatureTitle).c_str(), formats.title);
    writeHeaders(sheet, kCurvatureHeaders, formats.header);

    lxw_row_t row = kFirstDataRow;
    for (const CurvatureRecord& r : records) {
        // In the order of kCurvatureHeaders, so each number lands under its header.
        const std::array<double, 10> values = {r.mx,    r.my,    r.curvature, r.curvatureX,  r.curvatureY,
                                               r.mtot,  r.axisX, r.axisY,     r.steelStrain, r.concreteStrain};
        for (std::size_t c = 0; c < values.size(); ++c)
            worksheet_write_number(sheet, row, static_cast<lxw_col_t>(c), values[c], nullptr);
        ++row;
    }
    const lxw_row_t lastRow = row - 1;
    // The last record is the ultimate state, so its row takes the label.
    worksheet_write_string(sheet, lastRow, kUltimateLabelColumn, std::string(kUltimateStateLabel).c_str(), nullptr);

    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
    chart_title_set_name(chart, std::string(kCurvatureTitle).c_str());
    nameAxes(chart, "Curvatura", "Momento");
    struct Series {
        const char* name;
        lxw_col_t curvature;
        lxw_col_t moment;
    };
    // Each series plots a moment column against a curvature column: the first range gives the x
    // values, the second the y values.
    for (const Series& s : {Series{"Mtot - Cur", kCurColumn, kMtotColumn}, Series{"Mx - Curx", kCurxColumn, kMxColumn},
                            Series{"My - Cury", kCuryColumn, kMyColumn}}) {
        lxw_chart_series* series =
            chart_add_series(chart, columnRange(sheetName, s.curvature, kFirstDataRow, lastRow).c_str(),
                             columnRange(sheetName, s.moment, kFirstDataRow, lastRow).c_str());
        chart_series_set_name(series, s.name);
        chart_series_set_marker_size(series, 4);
    }
    chart_legend_set_position(chart, LXW_CHART_LEGEND_BOTTOM);
    lxw_chart_options placement{};
    placement.x_scale = 1.6;
    placement.y_scale = 1.6;
    // Anchored at the header row in column M, leaving column L empty between the label and the
    // chart.
    worksheet_insert_chart_opt(sheet, kHeaderRow, kUltimateLabelColumn + 2, chart, &placement);
}

void fillDomainSheet(lxw_workbook* workbook, const Formats& formats, const std::vector<DomainRecord>& block,
                     std::size_t blockNumber, std::size_t blockCount)
{
    // "Dominio" for a single block, "Dominio 3" for the third of several; the chart ranges below
    // use this same name.
    const std::string sheetName =
        blockCount == 1 ? std::string(kDomainSheet) : std::string(kDomainSheet) + " " + std::to_string(blockNumber);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str());
    worksheet_set_column(sheet, 0, kClosingMyColumn, 18, nullptr);
    worksheet_write_string(sheet, kTitleRow, 0, std::string(kDomainTitle).c_str(), formats.title);
    if (blockCount > 1) {
        // Block 3 of 20 reads "Blocco 3 di 20: passo 3 della eps2 del calcestruzzo".
        const std::string note = "Blocco " + std::to_string(blockNumber) + " di " + std::to_string(blockCount) +
                                 ": passo " + std::to_string(blockNumber) + " della eps2 del calcestruzzo";
        worksheet_write_string(sheet, kNoteRow, 0, note.c_str(), nullptr);
    }
    writeHeaders(sheet, kDomainHeaders, formats.header);

    lxw_row_t row = kFirstDataRow;
    for (const DomainRecord& record : block) {
        const DomainRecord r = withMomentSigns(record);
        const std::array<double, 5> values = {r.mx, r.my, r.curvature, r.curvatureX, r.curvatureY};
        for (std::size_t c = 0; c < values.size(); ++c)
            worksheet_write_number(sheet, row, static_cast<lxw_col_t>(c), values[c], nullptr);
        ++row;
    }
    const lxw_row_t lastRow = row - 1;

    // The closing segment from the last point back to the first, by formulas
    // so that it follows the table if the engineer edits a point.
    worksheet_write_string(sheet, kNoteRow, kClosingMxColumn, "chiusura del dominio", nullptr);
    worksheet_write_string(sheet, kHeaderRow, kClosingMxColumn, "Mx", formats.header);
    worksheet_write_string(sheet, kHeaderRow, kClosingMyColumn, "My", formats.header);
    // Row G4/H4 takes the last point and G5/H5 the first: with 60 points lastRow is 62, so G4 is
    // "=A63" and G5 is "=A4". The record values are written as cached results for readers that do
    // not recalculate; back() and front() need a non-empty block.
    const std::array<std::pair<lxw_row_t, const DomainRecord*>, 2> closing = {
        std::pair{lastRow, &block.back()}, std::pair{kFirstDataRow, &block.front()}};
    for (std::size_t k = 0; k < closing.size(); ++k) {
        const auto [source, record] = closing[k];
        const lxw_row_t target = kFirstDataRow + static_cast<lxw_row_t>(k);
        const std::string at = std::to_string(source + 1);
        worksheet_write_formula_num(sheet, target, kClosingMxColumn, ("=A" + at).c_str(), nullptr, record->mx);
        worksheet_write_formula_num(sheet, target, kClosingMyColumn, ("=B" + at).c_str(), nullptr, record->my);
    }

    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_SCATTER_STRAIGHT_WITH_MARKERS);
    chart_title_set_name(chart, std::string(kDomainTitle).c_str());
    nameAxes(chart, "Mx", "My");
    lxw_chart_line line{};
    line.color = kDomainColour;
    line.width = 1.5;
    lxw_chart_series* points =
        chart_add_series(chart, columnRange(sheetName, 0, kFirstDataRow, lastRow).c_str(),
                         columnRange(sheetName, 1, kFirstDataRow, lastRow).c_str());
    chart_series_set_name(points, "Dominio");
    chart_series_set_line(points, &line);
    chart_series_set_marker_type(points, LXW_CHART_MARKER_CIRCLE);
    chart_series_set_marker_size(points, 4);
    // Plots only the two closing cells, without markers, since both end points already show in the
    // main series.
    lxw_chart_series* closingSeries =
        chart_add_series(chart, columnRange(sheetName, kClosingMxColumn, kFirstDataRow, kFirstDataRow + 1).c_str(),
                         columnRange(sheetName, kClosingMyColumn, kFirstDataRow, kFirstDataRow + 1).c_str());
    chart_series_set_name(closingSeries, "chiusura");
    chart_series_set_line(closingSeries, &line);
    chart_series_set_marker_type(closingSeries, LXW_CHART_MARKER_NONE);
    // No legend, as the two series together draw one outline.
    chart_legend_set_position(chart, LXW_CHART_LEGEND_NONE);
    lxw_chart_options placement{};
    placement.x_scale = 1.5;
    placement.y_scale = 2.0;
    // Anchored at the header row in column J, beside the closing columns G and H.
    worksheet_insert_chart_opt(sheet, kHeaderRow, kClosingMyColumn + 2, chart, &placement);
}

std::string notWritten(const std::string& reason) { return reason + " Nessun foglio di calcolo è stato scritto."; }

}  // namespace

// mx = -5 with curvatureX 0.002 gives -0.002; mx = 0 or above leaves it as read; mx and my
// themselves are never changed.
DomainRecord withMomentSigns(const DomainRecord& record)
{
    // Multiplying by M/|M| is a change of sign where M < 0 and none where M > 0.
    DomainRecord signedRecord = record;
    if (record.mx < 0.0) signedRecord.curvatureX = -record.curvatureX;
    if (record.my < 0.0) signedRecord.curvatureY = -record.curvatureY;
    return signedRecord;
}

// If grafici.xlsx and grafici_2.xlsx exist, grafici_3.xlsx is returned; symlink_status makes a
// dangling link count as a taken name.
fs::path freshWorkbookPath(const fs::path& folder, std::string_view stem)
{
    std::error_code ec;
    for (int n = 1;; ++n) {
        const std::string suffix = n == 1 ? "" : "_" + std::to_string(n);
        const fs::path candidate = folder / (std::string(stem) + suffix + ".xlsx");
        if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
    }
}

ExportResult writeWorkbookAtFreshName(const fs::path& folder, std::string_view stem,
                                      const std::function<void(lxw_workbook*)>& fill)
{
    // Leading dot and .part suffix keep the unfinished file apart from the workbook names
    // freshWorkbookPath hands out.
    const fs::path scratch = folder / ("." + std::string(stem) + ".xlsx.part");
    std::error_code ec;
    lxw_workbook* workbook = workbook_new(scratch.string().c_str());
    if (!workbook) return {{}, writeFailure(folder, "memoria insufficiente")};
    fill(workbook);
    // Closing is what writes the file; if it fails, the scratch file is removed and the library's
    // error text becomes the reason.
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        fs::remove(scratch, ec);
        return {{}, writeFailure(folder, lxw_strerror(closed))};
    }
    // A hard link fails where the name is taken, so a file that appeared since
    // the name was chosen is never replaced; where links are not supported the
    // scratch file is renamed.
    for (;;) {
        const fs::path target = freshWorkbookPath(folder, stem);
        // On success the scratch name is dropped and the link stays; a name taken since it was
        // chosen sends the loop to the next free name; any other link error falls back to renaming
        // the scratch file to the chosen name.
        fs::create_hard_link(scratch, target, ec);
        if (!ec) {
            fs::remove(scratch, ec);
            return {target, {}};
        }
        if (ec == std::errc::file_exists) continue;
        fs::rename(scratch, target, ec);
        if (!ec) return {target, {}};
        const std::string reason = ec.message();
        fs::remove(scratch, ec);
        return {{}, writeFailure(folder, reason)};
    }
}

ExportResult writeCurvatureWorkbook(const fs::path& folder, const std::vector<CurvatureRecord>& records)
{
    if (records.empty()) return {{}, notWritten("Nessun record del diagramma momento-curvatura da esportare.")};
    return writeWorkbookAtFreshName(folder, kCurvatureWorkbookStem,
                         [&](lxw_workbook* workbook) { fillCurvatureSheet(workbook, records); });
}

ExportResult writeDomainWorkbook(const fs::path& folder, const std::vector<std::vector<DomainRecord>>& blocks)
{
    // Every block is checked before any writing, since fillDomainSheet reads front() and back() of
    // each.
    for (const auto& block : blocks)
        if (block.empty()) return {{}, notWritten("Un blocco del dominio non ha punti.")};
    if (blocks.empty()) return {{}, notWritten("Nessun punto del dominio da esportare.")};
    return writeWorkbookAtFreshName(folder, kDomainWorkbookStem, [&](lxw_workbook* workbook) {
        const Formats formats = addFormats(workbook);
        // Sheets are numbered from 1, matching the note "Blocco b di n".
        for (std::size_t b = 0; b < blocks.size(); ++b) fillDomainSheet(workbook, formats, blocks[b], b + 1, blocks.size());
    });
}

ExportResult exportMomentCurvature(const fs::path& folder, bool solverRunning)
{
    const CurvatureRecords read = readCurvatureRecords(folder, solverRunning);
    // A file that cannot be used yields the reader's status message naming the file, and no
    // workbook is written.
    if (!read.ok()) return {{}, notWritten(recordsStatusMessage(read.status, "cur.out"))};
    return writeCurvatureWorkbook(folder, read.records);
}

ExportResult exportDomain(const fs::path& folder, bool solverRunning)
{
    const DomainRecords read = readDomainRecords(folder, solverRunning);
    if (!read.ok()) return {{}, notWritten(recordsStatusMessage(read.status, "dom.out"))};
    return writeDomainWorkbook(folder, read.blocks);
}

}  // namespace velmora
