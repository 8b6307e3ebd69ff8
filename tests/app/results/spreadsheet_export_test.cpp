// The "Esporta in .xls" workbooks read back by an independent reader
// (openpyxl and the package's chart XML, through read_workbook.py on Debian's
// own Python) and compared cell by cell with the solver's files.
#include "app/results/spreadsheet_export.h"
#include "app/results/result_messages.h"
#include "app/results/load_case_export.h"
#include "tests/app/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace velmora {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- reading back

struct Cell {
    // Formulas keep their text in `text` and the value the workbook cached for them in `number`.
    char kind = 0;  // 'n' number, 's' text, 'f' formula
    double number = 0.0;
    std::string text;
};

// One chart series: its sheet, name, the x and y ranges as written in the chart, and the number of
// points cached for each range.
struct Series {
    std::string sheet, name, x, y;
    int xPoints = 0, yPoints = 0;
};

// `kind` is the chart's element name, as "scatterChart", and `part` is the package part the chart
// was read from.
struct Chart {
    std::string sheet, part, kind, title;
};

struct Workbook {
    std::vector<std::string> sheets;
    // Keyed as "sheet!A1", so a sheet and a cell are looked up with one string.
    std::map<std::string, Cell> cells;  // "sheet!A1"
    std::vector<Chart> charts;
    std::vector<Series> series;

    // Gives nullptr for a cell the reader did not list, which the tests use to check that a cell
    // is empty.
    const Cell* at(const std::string& sheet, const std::string& ref) const
    {
        const auto it = cells.find(sheet + "!" + ref);
        return it == cells.end() ? nullptr : &it->second;
    }
    std::size_t cellCount(const std::string& sheet) const
    {
        std::size_t n = 0;
        // rfind(prefix, 0) == 0 tests whether the key starts with "sheet!", counting the cells of
        // that sheet only.
        for (const auto& [key, cell] : cells) n += key.rfind(sheet + "!", 0) == 0 ? 1 : 0;
        return n;
    }
};

// getline on '\t' returns a field for each tab-separated part, but no empty field after a final
// tab.
std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string f; std::getline(in, f, '\t');) fields.push_back(f);
    return fields;
}

// Runs read_workbook.py on the file through popen, gathers all its output, then parses one record
// per line, "sheet", "cell", "chart" or "series", with tab-separated fields.
Workbook readBack(const fs::path& file)
{
    const std::string command = "/usr/bin/python3 '" VELMORA_TEST_DATA_DIR "/read_workbook.py' '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run " + command);
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    // A non-zero exit from the reader throws, so a failed reading never passes as an empty
    // workbook.
    if (pclose(pipe) != 0) throw std::runtime_error("the workbook reader failed on " + file.string());

    Workbook book;
    std::stringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto f = splitTabs(line);
        if (f[0] == "sheet") {
            book.sheets.push_back(f.at(1));
        } else if (f[0] == "cell") {
            Cell c;
            // The first letter of the fourth field gives the cell kind.
            c.kind = f.at(3).at(0);
            if (c.kind == 'n') c.number = std::stod(f.at(4));
            if (c.kind == 's') c.text = f.at(4);
            if (c.kind == 'f') c.text = f.at(4), c.number = std::stod(f.at(5));
            book.cells[f[1] + "!" + f[2]] = c;
        } else if (f[0] == "chart") {
            book.charts.push_back({f.at(1), f.at(2), f.at(3), f.at(4)});
        } else if (f[0] == "series") {
            // The third field is skipped; the sixth and seventh fields hold the point counts of
            // the x and y ranges.
            book.series.push_back({f.at(1), f.at(3), f.at(4), f.at(5), std::stoi(f.at(6)), std::stoi(f.at(7))});
        }
    }
    return book;
}

// ---------------------------------------------------------------- the source files

// The numbers of a result file's text, read here token by token apart from the
// program's own readers.
std::vector<double> numbersOf(const std::string& text)
{
    std::vector<double> numbers;
    std::istringstream in(text);
    // Each whitespace-separated token goes through strtod; a token that is not a number counts as
    // 0 and still adds an entry.
    for (std::string token; in >> token;) numbers.push_back(std::strtod(token.c_str(), nullptr));
    return numbers;
}

std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A number as the workbook stores it: libxlsxwriter writes 16 significant
// digits, so every number of up to 16 digits in the source comes back
// exactly, and a longer one as its 16-digit rounding.
double asStored(double value)
{
    // "%.16G" rounds to 16 significant digits, so asStored(1.0 / 3) is 0.3333333333333333, while
    // 0.222 comes back as 0.222.
    char text[40];
    std::snprintf(text, sizeof text, "%.16G", value);
    return std::strtod(text, nullptr);
}

// Single-letter columns only, A to Z.
std::string cellRef(char column, int row) { return std::string(1, column) + std::to_string(row); }

void expectNumber(const Workbook& book, const std::string& sheet, const std::string& ref, double expected)
{
    const Cell* cell = book.at(sheet, ref);
    ASSERT_NE(cell, nullptr) << sheet << "!" << ref << " is empty";
    EXPECT_EQ(cell->kind, 'n') << sheet << "!" << ref;
    // Compared exactly, not within a tolerance, since the stored number is the source value
    // rounded to 16 digits.
    EXPECT_EQ(cell->number, asStored(expected)) << sheet << "!" << ref;
}

void expectText(const Workbook& book, const std::string& sheet, const std::string& ref, const std::string& expected)
{
    const Cell* cell = book.at(sheet, ref);
    ASSERT_NE(cell, nullptr) << sheet << "!" << ref << " is empty";
    EXPECT_EQ(cell->kind, 's') << sheet << "!" << ref;
    EXPECT_EQ(cell->text, expected) << sheet << "!" << ref;
}

// ---------------------------------------------------------------- scratch folders

using velmora::testing::ScratchFolder;

// A bundled example solved by the built solver in a scratch copy of its
// folder; `analysis` replaces the analysis code on the last line of 1.in.
void solveExample(const ScratchFolder& folder, const std::string& example, char analysis = 0)
{
    std::string input = fileText(fs::path(VELMORA_EXAMPLES_DIR) / example / "1.in");
    // find_last_not_of finds the last character before the final line ends, the analysis code,
    // which the given letter replaces; with 0 the input stays as bundled.
    if (analysis) input[input.find_last_not_of("\r\n")] = analysis;
    folder.write("1.in", input);
    // Runs the built solver inside the scratch folder with no input, keeping its output in
    // solver.txt so a failure shows it.
    const std::string command = "cd '" + folder.path().string() + "' && '" VELMORA_PROGRAM_DIR
                                "/RERUZAVODUR' </dev/null >solver.txt 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << fileText(folder.path() / "solver.txt");
}

// A dom.out record as the solver writes it: (i4,2F16.2,3F16.12).
std::string domainLine(int point, double mx, double my, double cur, double curx, double cury)
{
    char line[100];
    // Each line is 4 + 2×16 + 3×16 characters plus CRLF, 86 in all, which fits the 100-byte
    // buffer.
    std::snprintf(line, sizeof line, "%4d%16.2f%16.2f%16.12f%16.12f%16.12f\r\n", point, mx, my, cur, curx, cury);
    return line;
}

// ---------------------------------------------------------------- moment-curvature

const std::vector<std::string> kCurvatureHeaders = {"Mx", "My", "Cu", "Cx", "Cy", "Mtot", "x", "Y", "epss", "epsc"};

TEST(MomentCurvatureWorkbook, SolverFileFillsRowsFourToTwentyFourWithTheUltimateStateLabelled)
{
    ScratchFolder folder;
    solveExample(folder, "frp-strips");
    // The second argument says whether the solver is still running; false here.
    const ExportResult result = exportMomentCurvature(folder.path(), false);
    ASSERT_TRUE(result.ok()) << result.problem;
    EXPECT_EQ(result.workbook, folder.path() / "grafici.xlsx");

    const std::string source = fileText(folder.path() / "cur.out");
    // The first line of cur.out is a header, so the numbers start after its first '\n'.
    const std::vector<double> numbers = numbersOf(source.substr(source.find('\n') + 1));
    ASSERT_EQ(numbers.size(), 210u) << "21 records of ten numbers";

    const Workbook book = readBack(result.workbook);
    ASSERT_EQ(book.sheets.size(), 1u);
    const std::string sheet = book.sheets[0];
    expectText(book, sheet, "A1", "DIAGRAMMA MOMENTO-CURVATURA");
    // Headers go on row 3 and the 21 records on rows 4 to 24, record r on row r + 4.
    for (int c = 0; c < 10; ++c) expectText(book, sheet, cellRef(char('A' + c), 3), kCurvatureHeaders[c]);
    for (int record = 0; record < 21; ++record)
        for (int c = 0; c < 10; ++c)
            expectNumber(book, sheet, cellRef(char('A' + c), record + 4), numbers[record * 10 + c]);
    // The 21st record, on row 24, is labelled as the ultimate state in column K.
    expectText(book, sheet, "K24", "stato ultimo");
    // Title, ten headers, 21 rows of ten numbers and the label: nothing else.
    EXPECT_EQ(book.cellCount(sheet), 1u + 10u + 210u + 1u);

    ASSERT_EQ(book.charts.size(), 1u);
    EXPECT_EQ(book.charts[0].kind, "scatterChart");
    EXPECT_EQ(book.charts[0].title, "DIAGRAMMA MOMENTO-CURVATURA");
    struct Expected {
        std::string name, x, y;
    };
    const std::string q = "'" + sheet + "'!";
    // Column C holds Cu, F Mtot, D Cx, A Mx, E Cy and B My, so each series plots a moment against
    // its curvature with curvature on x.
    const std::vector<Expected> expected = {{"Mtot - Cur", q + "$C$4:$C$24", q + "$F$4:$F$24"},
                                            {"Mx - Curx", q + "$D$4:$D$24", q + "$A$4:$A$24"},
                                            {"My - Cury", q + "$E$4:$E$24", q + "$B$4:$B$24"}};
    ASSERT_EQ(book.series.size(), expected.size());
    for (std::size_t s = 0; s < expected.size(); ++s) {
        EXPECT_EQ(book.series[s].name, expected[s].name);
        EXPECT_EQ(book.series[s].x, expected[s].x);
        EXPECT_EQ(book.series[s].y, expected[s].y);
        EXPECT_EQ(book.series[s].xPoints, 21);
        EXPECT_EQ(book.series[s].yPoints, 21);
    }
}

// Each export picks the next free name, grafici, grafici_2, grafici_3, and never overwrites an
// earlier workbook.
TEST(MomentCurvatureWorkbook, EveryExportGetsItsOwnNameAndEarlierWorkbooksStayAsTheyWere)
{
    ScratchFolder folder;
    solveExample(folder, "frp-strips");
    const std::vector<std::string> expected = {"grafici.xlsx", "grafici_2.xlsx", "grafici_3.xlsx"};
    std::string first;
    for (const std::string& name : expected) {
        const ExportResult result = exportMomentCurvature(folder.path(), false);
        ASSERT_TRUE(result.ok()) << result.problem;
        EXPECT_EQ(result.workbook.filename().string(), name);
        if (first.empty()) first = fileText(result.workbook);
    }
    // The first workbook's bytes are compared after two more exports to show it was left
    // untouched.
    EXPECT_EQ(fileText(folder.path() / "grafici.xlsx"), first);
    std::vector<std::string> workbooks;
    for (const std::string& name : folder.names())
        if (name.find("xlsx") != std::string::npos) workbooks.push_back(name);
    EXPECT_EQ(workbooks, expected) << "no scratch file left behind";
}

// ---------------------------------------------------------------- domain

// Records whose signs the export rule decides: the fifth value takes the sign
// of Mx, the sixth that of My (value × M/|M|), and stays as read where M is 0.
struct SignCase {
    double mx, my, curx, cury;
    double exportedCurx, exportedCury;
};
// Row 5: Mx = -250.25, so -0.0012 becomes 0.0012; My = -75.5, so -0.0007 becomes 0.0007. The rule
// multiplies by the moment's sign and does not take the absolute value.
const std::vector<SignCase> kSignCases = {
    {-120.5, 40.0, 0.0031, -0.002, -0.0031, -0.002},  // the worked example
    {0.0, 40.0, 0.0031, 0.002, 0.0031, 0.002},        // Mx = 0: fifth value as read
    {0.0, 0.0, -0.0031, -0.002, -0.0031, -0.002},     // both moments 0, negative values as read
    {250.25, -75.5, 0.0012, 0.0007, 0.0012, -0.0007},
    {-250.25, -75.5, -0.0012, -0.0007, 0.0012, 0.0007},
    {99.99, 0.0, 0.000012105246, -0.000008561893, 0.000012105246, -0.000008561893},
};

// A dom.out text of `blocks` blocks of 60 points: the sign cases first, then
// points on an ellipse scaled by the block.
std::string domainText(int blocks, std::vector<std::vector<double>>& expectedRows)
{
    std::string text;
    for (int b = 0; b < blocks; ++b) {
        for (int p = 1; p <= 60; ++p) {
            double mx, my, cur = 0.000012 + p * 1e-9, curx, cury, ex, ey;
            // Only the first block's first six points use the sign cases.
            if (b == 0 && p <= static_cast<int>(kSignCases.size())) {
                const SignCase& s = kSignCases[p - 1];
                mx = s.mx, my = s.my, curx = s.curx, cury = s.cury, ex = s.exportedCurx, ey = s.exportedCury;
            } else {
                // Sixty points 6 degrees apart go once round the ellipse; the radii grow by 10 and
                // 5 with each block, so every block has different numbers.
                const double angle = p * 6.0 * 3.14159265358979 / 180.0;
                // Moments are rounded to 2 decimals and curvatures to 12, the F16.2 and F16.12
                // precisions, so the expected rows equal what the file holds.
                mx = std::round((1000.0 + b * 10.0) * std::cos(angle) * 100.0) / 100.0;
                my = std::round((400.0 + b * 5.0) * std::sin(angle) * 100.0) / 100.0;
                curx = std::round(std::abs(std::cos(angle)) * 1e-5 * 1e12) / 1e12;
                cury = std::round(std::abs(std::sin(angle)) * 1e-5 * 1e12) / 1e12;
                // Curvatures here are never negative, so the sign comes from the moment alone; a
                // moment that rounds to -0.0 keeps the value, since -0.0 < 0 is false.
                ex = mx < 0 ? -curx : curx;
                ey = my < 0 ? -cury : cury;
            }
            text += domainLine(p, mx, my, cur, curx, cury);
            // The expected row drops the point number: Mx, My, curvature, then the signed
            // curvature components.
            expectedRows.push_back({mx, my, std::round(cur * 1e12) / 1e12, ex, ey});
        }
    }
    return text;
}

// Checks the 60 points that start at rows[firstRow], placed in A4:E63 of one sheet.
void expectDomainSheet(const Workbook& book, const std::string& sheet, const std::vector<std::vector<double>>& rows,
                       std::size_t firstRow)
{
    expectText(book, sheet, "A1", "DOMINIO D'INTERAZIONE");
    for (int p = 0; p < 60; ++p)
        for (int c = 0; c < 5; ++c)
            expectNumber(book, sheet, cellRef(char('A' + c), p + 4), rows[firstRow + p][c]);
    EXPECT_EQ(book.at(sheet, "A64"), nullptr) << "only 60 points a sheet";

    // The closing segment takes the last and the first point from the table.
    const std::vector<std::pair<std::string, std::string>> closing = {
        {"G4", "=A63"}, {"H4", "=B63"}, {"G5", "=A4"}, {"H5", "=B4"}};
    const std::vector<double> closingValues = {rows[firstRow + 59][0], rows[firstRow + 59][1], rows[firstRow][0],
                                               rows[firstRow][1]};
    for (std::size_t k = 0; k < closing.size(); ++k) {
        const Cell* cell = book.at(sheet, closing[k].first);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, 'f');
        EXPECT_EQ(cell->text, closing[k].second);
        EXPECT_EQ(cell->number, asStored(closingValues[k]));
    }

    std::vector<Series> series;
    for (const Series& s : book.series)
        if (s.sheet == sheet) series.push_back(s);
    const std::string q = "'" + sheet + "'!";
    // The first series draws the 60 points and the second draws the two-point closing segment.
    ASSERT_EQ(series.size(), 2u);
    EXPECT_EQ(series[0].x, q + "$A$4:$A$63");
    EXPECT_EQ(series[0].y, q + "$B$4:$B$63");
    EXPECT_EQ(series[0].xPoints, 60);
    EXPECT_EQ(series[1].x, q + "$G$4:$G$5");
    EXPECT_EQ(series[1].y, q + "$H$4:$H$5");
}

TEST(DomainWorkbook, SignsOfTheCurvatureComponentsFollowTheMoments)
{
    ScratchFolder folder;
    std::vector<std::vector<double>> rows;
    // Written as "DOM.out"; the 20-block test writes "dom.out", and both names are read.
    folder.write("DOM.out", domainText(1, rows));
    const ExportResult result = exportDomain(folder.path(), false);
    ASSERT_TRUE(result.ok()) << result.problem;
    EXPECT_EQ(result.workbook, folder.path() / "DOMINIO.xlsx");

    const Workbook book = readBack(result.workbook);
    // With one block the single sheet is "Dominio", with no block number.
    ASSERT_EQ(book.sheets, std::vector<std::string>{"Dominio"});
    for (std::size_t k = 0; k < kSignCases.size(); ++k) {
        SCOPED_TRACE("sign case " + std::to_string(k + 1));
        expectNumber(book, "Dominio", cellRef('D', int(k) + 4), kSignCases[k].exportedCurx);
        expectNumber(book, "Dominio", cellRef('E', int(k) + 4), kSignCases[k].exportedCury);
    }
    expectDomainSheet(book, "Dominio", rows, 0);
    EXPECT_EQ(book.at("Dominio", "A2"), nullptr) << "one block: row 2 empty";
    ASSERT_EQ(book.charts.size(), 1u);
    EXPECT_EQ(book.charts[0].kind, "scatterChart");
    EXPECT_EQ(book.charts[0].title, "DOMINIO D'INTERAZIONE");
}

TEST(DomainWorkbook, TwentyBlocksOfLaws7And8GiveOneSheetEach)
{
    ScratchFolder folder;
    std::vector<std::vector<double>> rows;
    folder.write("dom.out", domainText(20, rows));
    // Twenty blocks of 60 points each.
    ASSERT_EQ(rows.size(), 1200u);
    const ExportResult result = exportDomain(folder.path(), false);
    ASSERT_TRUE(result.ok()) << result.problem;

    const Workbook book = readBack(result.workbook);
    ASSERT_EQ(book.sheets.size(), 20u);
    EXPECT_EQ(book.charts.size(), 20u);
    for (std::size_t b = 0; b < 20; ++b) {
        const std::string sheet = "Dominio " + std::to_string(b + 1);
        SCOPED_TRACE(sheet);
        EXPECT_EQ(book.sheets[b], sheet);
        expectDomainSheet(book, sheet, rows, b * 60);
        // Row 2 of every sheet names its block and the eps2 step it belongs to.
        expectText(book, sheet, "A2",
                   "Blocco " + std::to_string(b + 1) + " di 20: passo " + std::to_string(b + 1) +
                       " della eps2 del calcestruzzo");
    }
}

TEST(DomainWorkbook, SolverFilesOfTheBundledExamples)
{
    struct Case {
        std::string example;
        std::size_t blocks;
    };
    // The circular column's domain, and the confined column (law 8) asked for
    // its domain: 20 blocks, one per step of the concrete eps2.
    for (const Case& c : {Case{"circular-column", 1}, Case{"confined-law8", 20}}) {
        SCOPED_TRACE(c.example);
        ScratchFolder folder;
        // '3' is set as the analysis code on the last line of 1.in.
        solveExample(folder, c.example, '3');
        const ExportResult result = exportDomain(folder.path(), false);
        ASSERT_TRUE(result.ok()) << result.problem;
        const std::vector<double> numbers = numbersOf(fileText(folder.path() / "DOM.out"));
        // Six numbers a record, point plus five values, and 60 records a block, giving 360 numbers
        // a block.
        ASSERT_EQ(numbers.size(), c.blocks * 360);
        std::vector<std::vector<double>> rows;
        for (std::size_t r = 0; r < c.blocks * 60; ++r) {
            const double* f = &numbers[r * 6];
            // The expected row applies the sign rule of the export to the solver's own numbers,
            // skipping the point number in f[0].
            rows.push_back({f[1], f[2], f[3], f[1] < 0 ? -f[4] : f[4], f[2] < 0 ? -f[5] : f[5]});
        }
        const Workbook book = readBack(result.workbook);
        ASSERT_EQ(book.sheets.size(), c.blocks);
        for (std::size_t b = 0; b < c.blocks; ++b) expectDomainSheet(book, book.sheets[b], rows, b * 60);
    }
}

// ---------------------------------------------------------------- nothing written

struct NothingCase {
    std::string what;
    std::string file;     // the source file written into the folder ("" for none)
    std::string content;
    bool domain;
    bool running;
    // The status whose message the export must give.
    RecordsStatus reason;  // why the records could not be had
};

std::string curvatureText(int records)
{
    std::string text = "Mx My Cur Curx Cury Mtot X Y epss epsc\r\n";
    // Each record is 53 characters after a 40-character header, so the first 700 characters hold
    // 12 whole records and only the first six numbers of the 13th.
    for (int r = 0; r < records; ++r) text += "1.5 2.5 0.001 0.001 0 3 9999999 9999999 0.01 0.0035\r\n";
    return text;
}

std::string cutDomainText()
{
    std::vector<std::vector<double>> rows;
    const std::string whole = domainText(1, rows);
    // Dropping the last 30 characters of 86-character lines removes the last record's line end,
    // its last field and part of the field before it.
    return whole.substr(0, whole.size() - 30);
}

TEST(Exports, AMissingOrIncompleteSourceWritesNothingAndSaysWhy)
{
    const std::vector<NothingCase> cases = {
        {"no cur.out", "", "", false, false, RecordsStatus::Missing},
        {"no dom.out", "", "", true, false, RecordsStatus::Missing},
        {"cur.out of 20 records", "cur.out", curvatureText(20), false, false, RecordsStatus::Short},
        {"cur.out with a record cut off", "cur.out", curvatureText(21).substr(0, 700), false, false, RecordsStatus::Short},
        {"cur.out with a field of asterisks", "cur.out",
         curvatureText(21) + "************************************ 1 2 3 4 5 6 7 8 9\r\n", false, false, RecordsStatus::NotNumeric},
        {"dom.out cut off in its last record", "dom.out", cutDomainText(), true, false, RecordsStatus::Short},
        {"empty dom.out", "dom.out", "", true, false, RecordsStatus::Short},
        {"solver still running", "cur.out", curvatureText(21), false, true, RecordsStatus::Running},
    };
    // For each case, nothing may be written: the folder lists the same names as before, and the
    // problem is the status message followed by the fixed sentence.
    for (const NothingCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder folder;
        if (!c.file.empty()) folder.write(c.file, c.content);
        const auto before = folder.names();
        const ExportResult result =
            c.domain ? exportDomain(folder.path(), c.running) : exportMomentCurvature(folder.path(), c.running);
        EXPECT_FALSE(result.ok());
        EXPECT_TRUE(result.workbook.empty());
        EXPECT_EQ(result.problem, recordsStatusMessage(c.reason, c.domain ? "dom.out" : "cur.out") +
                                      " Nessun foglio di calcolo è stato scritto.");
        EXPECT_EQ(folder.names(), before);
    }
}

TEST(Exports, AResultOlderThanTheLastRequestWritesNothing)
{
    ScratchFolder folder;
    folder.write("cur.out", curvatureText(21));
    const auto old = fs::last_write_time(folder.path() / "cur.out");
    folder.write("1.in", "new request\r\n");
    // The request is set 5 seconds after cur.out explicitly, since two quick writes could share a
    // timestamp.
    fs::last_write_time(folder.path() / "1.in", old + std::chrono::seconds(5));
    const ExportResult result = exportMomentCurvature(folder.path(), false);
    EXPECT_EQ(result.problem,
              recordsStatusMessage(RecordsStatus::Stale, "cur.out") + " Nessun foglio di calcolo è stato scritto.");
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"1.in", "cur.out"}));
}

// Writing into a folder that does not exist fails with the folder named and leaves no file in its
// parent.
TEST(Exports, AFolderThatCannotBeWrittenLeavesNothingBehind)
{
    ScratchFolder folder;
    const fs::path missing = folder.path() / "no such folder";
    std::vector<CurvatureRecord> records(21);
    const ExportResult result = writeCurvatureWorkbook(missing, records);
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.problem.find("no such folder"), std::string::npos) << result.problem;
    EXPECT_TRUE(folder.names().empty());
}

TEST(Exports, TheSignRuleOfOneRecord)
{
    for (const SignCase& s : kSignCases) {
        // Fields are point, Mx, My, curvature and the two components; only the two components may
        // change.
        const DomainRecord row = withMomentSigns({1, s.mx, s.my, 0.5, s.curx, s.cury});
        EXPECT_EQ(row.curvatureX, s.exportedCurx) << s.mx;
        EXPECT_EQ(row.curvatureY, s.exportedCury) << s.my;
        EXPECT_EQ(row.mx, s.mx);
        EXPECT_EQ(row.curvature, 0.5);
    }
}

// Cells that read as numbers are written as numbers, the name column always stays text, empty
// strings leave a cell empty, and a second export takes the _2 name.
TEST(LoadCaseWorkbook, TheTableAsShownWithNumbersAsNumbers)
{
    ScratchFolder folder;
    const std::vector<std::vector<std::string>> rows = {
        {"C1", "500000", "1e8", "0", "450648508.957873", "-45.479955", "0.222", "OK"},
        {"12", "1000000000", "0", "0", "", "", "", "N oltre la capacità"},
    };
    const ExportResult written = writeLoadCaseWorkbook(folder.path(), "N   , mm", rows);
    ASSERT_TRUE(written.ok()) << written.problem;
    EXPECT_EQ(written.workbook.filename(), "VERIFICHE.xlsx");
    const Workbook book = readBack(written.workbook);
    ASSERT_EQ(book.sheets.size(), 1u);
    const std::string sheet = book.sheets[0];
    EXPECT_EQ(sheet, "Verifiche");
    expectText(book, sheet, "A1", "VERIFICHE DEI CASI DI CARICO");
    expectText(book, sheet, "A2", "Unità: N   , mm");
    expectText(book, sheet, "G3", "Utilizzo");
    expectText(book, sheet, "A4", "C1");
    // Fifteen significant digits come back exactly.
    expectNumber(book, sheet, "E4", 450648508.957873);
    expectNumber(book, sheet, "G4", 0.222);
    expectText(book, sheet, "H4", "OK");
    expectText(book, sheet, "A5", "12");   // a name stays a name
    expectNumber(book, sheet, "B5", 1e9);
    EXPECT_EQ(book.at(sheet, "E5"), nullptr);
    expectText(book, sheet, "H5", "N oltre la capacità");
    EXPECT_EQ(writeLoadCaseWorkbook(folder.path(), "", rows).workbook.filename(), "VERIFICHE_2.xlsx");
}

// The parameters line takes row 3, so headers sit on row 4 and data start on row 5, one row lower
// than in the load-case sheet.
TEST(LoadCaseWorkbook, ServiceStressesOnTheSheetOfTheirMode)
{
    ScratchFolder folder;
    const std::vector<std::vector<std::string>> rows = {
        {"rara", "0", "1e8", "0", "15.2343084", "-212.798518", "-212.798518", "", "125.715366", "0.846", "OK"},
        {"trazione", "-100000", "0", "0", "", "", "", "", "", "", "non equilibrabile"},
    };
    const ExportResult written = writeServiceWorkbook(folder.path(), "N   , mm",
                                                      serviceParametersLine({6.6445, 0, 18, 360}), rows);
    ASSERT_TRUE(written.ok()) << written.problem;
    EXPECT_EQ(written.workbook.filename(), "TENSIONI.xlsx");
    const Workbook book = readBack(written.workbook);
    ASSERT_EQ(book.sheets.size(), 1u);
    const std::string sheet = book.sheets[0];
    EXPECT_EQ(sheet, "Tensioni di esercizio");
    expectText(book, sheet, "A1", "TENSIONI DI ESERCIZIO DEI CASI DI CARICO");
    expectText(book, sheet, "A2", "Unità: N   , mm");
    // Each parameter is written in its shortest form, so 6.6445 appears as typed and 18 without
    // decimals.
    expectText(book, sheet, "A3", "n = 6.6445; fct = 0; sigma_c,adm = 18; sigma_s,adm = 360");
    expectText(book, sheet, "E4", "sigma_c");
    expectText(book, sheet, "K4", "Esito");
    expectNumber(book, sheet, "E5", 15.2343084);
    expectNumber(book, sheet, "I5", 125.715366);
    // An empty sigma_f string leaves H5 with no cell at all.
    EXPECT_EQ(book.at(sheet, "H5"), nullptr);   // no strips: no sigma_f
    expectText(book, sheet, "K6", "non equilibrabile");
}

}  // namespace
}  // namespace velmora

