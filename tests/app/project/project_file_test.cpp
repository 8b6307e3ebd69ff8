// Project files (.vl): the writer byte for byte, round trips of the shapes,
// units and FRP strips, files refused whole, and the bundled examples.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/model/input_file.h"
#include "app/model/law_presets.h"
#include "app/model/material_laws.h"
#include "app/model/number_rules.h"
#include "app/project/project_file.h"
#include "tests/app/project/project_models.h"
#include "tests/app/project/project_round_trip.h"
#include "app/model/row_lists.h"

using namespace velmora;
using namespace velmora::testing;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so the CRLF pairs reach the tests unchanged; a file that cannot be opened
// reads as an empty string.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Binary and truncating, so the bytes on disk are exactly the given string and nothing of an
// earlier, longer file remains.
void writeFile(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Splits on CRLF only: "a\r\nb\r\n" gives {"a", "b"}, with no empty element after the final pair,
// and a lone LF stays inside its line. joined() below is its inverse for such text.
std::vector<std::string> linesOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Each call wipes and recreates its folder under the system temp directory, so files left by an
// earlier run cannot change the outcome; tests give distinct names so they never share a folder.
fs::path scratchFolder(const std::string& name)
{
    const fs::path folder = fs::temp_directory_path() / ("velmora-project-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The stored file that goldenModel() must produce byte for byte and read back from.
const fs::path kGolden = fs::path(VELMORA_TEST_DATA_DIR) / "golden.vl";

// A five-sided polygon with three bars and two FRP strips: the model of golden.vl.
SectionModel goldenModel()
{
    SectionModel m;
    m.units.text = "kN , cm";
    m.axialForce = "1500.0";
    m.ex = "0.57735";
    m.ey = "1";
    m.angle = "30";
    m.tolerance = "0.005";
    m.nd = "80";
    m.vertexCount = "5";
    m.vertices = {{"0", "0"}, {"40", "0"}, {"40", "20"}, {"20.25", "60"}, {"-0.5", "60"}};
    m.concrete = {"6", "0.002", "14.17", "0.0035", "0.0", "0.0", "0.0"};
    m.barCount = "3";
    m.bars = {{"5", "5", "2.01"}, {"35", "5", "3.1416"}, {"20", "55", "0.785"}};
    m.stripCount = "2";
    m.strips = {{"0", "0", "40", "0", "0.165"}, {"40", "0", "40", "20", "1.2"}};
    m.frpUltimateStrain = "0.015";
    m.frpModulus = "230000";
    return m;
}

// What a model becomes through a file: coordinates through their patterns,
// the numbers printed by the writer as number texts, every text as it was.
std::string throughMask(const std::string& text, int decimals)
{
    // Parses the text, prints it with the writer's fixed-decimals mask, then parses and prints it
    // as a plain number. With 3 decimals "1.23456" becomes "1.235" and an empty text becomes "0",
    // which is what CoordinatesKeepThreeDecimals reads back.
    return formatNumber(readNumber(formatMask(readNumber(text), decimals)));
}

// Predicts the model a file yields: only as many rows as the counts announce, every cell passed
// through its column's mask, and the texts the writer prints as numbers put in formatNumber's
// form. Fields it leaves alone must come back as they were.
SectionModel asRead(SectionModel m)
{
    // A rectangle always has four vertex rows whatever its vertex count says; other shapes take
    // the row count from the text. resize drops rows beyond the count and pads short lists.
    const int vertices = m.shape == ShapeKind::Rettangolare ? 4 : rowCountFromText(m.vertexCount);
    m.vertices.resize(static_cast<std::size_t>(vertices));
    for (VertexRow& v : m.vertices) v = {throughMask(v.x, 3), throughMask(v.y, 3)};
    m.bars.resize(static_cast<std::size_t>(rowCountFromText(m.barCount)));
    // Bar coordinates keep three decimals, bar areas seven.
    for (BarRow& b : m.bars) b = {throughMask(b.x, 3), throughMask(b.y, 3), throughMask(b.area, 7)};
    m.strips.resize(static_cast<std::size_t>(rowCountFromText(m.stripCount)));
    for (StripRow& s : m.strips)
        s = {throughMask(s.xIn, 3), throughMask(s.yIn, 3), throughMask(s.xFin, 3), throughMask(s.yFin, 3),
             throughMask(s.spess, 6)};
    // The strip count, width and angle are written as numbers, so "30" stays "30" but an unset
    // width comes back as formatNumber's text.
    m.stripCount = formatNumber(readNumber(m.stripCount));
    m.width = formatNumber(readNumber(m.width));
    m.angle = formatNumber(readNumber(m.angle));
    return m;
}

// Writes the model and parses the bytes; a refusal is recorded as a failure and an initial model
// returned, so the caller's comparisons still run and report.
SectionModel roundTrip(const SectionModel& model)
{
    const ProjectReading reading = parseProject(projectFileBytes(model));
    EXPECT_TRUE(reading.project) << reading.error;
    return reading.project ? reading.project->model : SectionModel{};
}

// A model far from the initial one, to show that a refused file leaves it whole.
SectionModel editedModel()
{
    // Differs from both the initial model and golden.vl in units, circular cover, a confirmed law
    // and the flags, so a load that touched anything would show in an equality check.
    SectionModel m = rectangleModel();
    m.units.text = "kN , m";
    m.circularCover = "3";
    confirmConcreteLaw(m);
    m.flags.barsConfirmed = true;
    m.flags.ultimateViewable = true;
    return m;
}

}  // namespace

TEST(ProjectFile, WritesTheGoldenFileByteForByte)
{
    // Any change to the writer's layout, padding or number masks breaks this comparison.
    EXPECT_EQ(projectFileBytes(goldenModel()), readFile(kGolden));
}

TEST(ProjectFile, ReadsTheGoldenFileIntoAFreshModel)
{
    const ProjectReading reading = parseProject(readFile(kGolden));
    ASSERT_TRUE(reading.project) << reading.error;
    // The model read back equals asRead(goldenModel()), not goldenModel() itself, because
    // coordinates and numbers come back in their printed form.
    EXPECT_EQ(reading.project->model, asRead(goldenModel()));
    // The polygon model sets no width; the file carries it as a number, so it reads back as "0".
    EXPECT_EQ(reading.project->model.width, "0");
    EXPECT_EQ(reading.project->following, "");
}

TEST(ProjectFile, RoundTrips)
{
    SectionModel cm = goldenModel();
    cm.units.text = "N   , cm";
    SectionModel emptyUnits = rectangleModel();
    emptyUnits.units.text = "";
    SectionModel latin = goldenModel();
    latin.units.text = "kN\xC2\xB7m , \xC2\xB0";   // Latin-1 characters typed into the box
    const struct {
        const char* name;
        SectionModel model;
    } cases[] = {
        {"polygon with bars and FRP strips", goldenModel()},
        {"rectangle B 30 H 50 at 45 degrees", rectangleModel()},
        {"circle of diameter 40", circleModel(40)},
        {"unit pair N   , cm", cm},
        {"empty unit pair", emptyUnits},
        {"Latin-1 unit pair", latin},
        {"initial model", SectionModel{}},
    };
    // For every case the reader must give what asRead predicts and the writer must reproduce its
    // own bytes from that, so writing and reading are inverse on anything the writer emits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SectionModel back = roundTrip(c.model);
        EXPECT_EQ(back, asRead(c.model));
        // Saving what was read writes the same file again.
        EXPECT_EQ(projectFileBytes(back), projectFileBytes(c.model));
    }
}

TEST(ProjectFile, ShapesComeBackWithTheirSizes)
{
    // A rectangle comes back with its height, width and angle, and a vertex count of four.
    const SectionModel rectangle = roundTrip(rectangleModel());
    EXPECT_EQ(rectangle.shape, ShapeKind::Rettangolare);
    EXPECT_EQ(rectangle.diameterOrHeight, "50");
    EXPECT_EQ(rectangle.width, "30");
    EXPECT_EQ(rectangle.angle, "45");
    EXPECT_EQ(rectangle.vertexCount, "4");

    // A circle of diameter 40 is written as 98 vertices on radius 20: the last is (20, 0) and the
    // 49th has x -20.
    const SectionModel circle = roundTrip(circleModel(40));
    EXPECT_EQ(circle.shape, ShapeKind::Circolare);
    EXPECT_EQ(circle.diameterOrHeight, "40");
    ASSERT_EQ(circle.vertices.size(), 98u);
    EXPECT_EQ(circle.vertices[97], (VertexRow{"20", "0"}));
    EXPECT_EQ(circle.vertices[48].x, "-20");
}

TEST(ProjectFile, UnitPairsKeepTheirBlanksAndTheLinesAfterThem)
{
    // The blanks inside the unit pair survive the round trip, and forceUnit still finds "N" in the
    // padded text.
    SectionModel m = goldenModel();
    m.units.text = "N   , cm";
    SectionModel back = roundTrip(m);
    EXPECT_EQ(back.units.text, "N   , cm");
    EXPECT_EQ(forceUnit(back.units.text), "N");

    m.units.text = "";
    // An empty unit pair still takes its own line, the 45th, so every later line keeps its place.
    const std::vector<std::string> lines = linesOf(projectFileBytes(m));
    EXPECT_EQ(lines[44], "");   // the unit line, between nd and the shape kind
    back = roundTrip(m);
    EXPECT_EQ(back.units.text, "");
    // The strips and angle after the empty unit line still read back, showing that nothing
    // shifted.
    EXPECT_EQ(back.strips, asRead(m).strips);
    EXPECT_EQ(back.angle, "30");
}

TEST(ProjectFile, CoordinatesKeepThreeDecimals)
{
    // Only two vertices; the second has no X at all.
    SectionModel m;
    m.vertexCount = "2";
    m.vertices = {{"0.25", "1.23456"}, {"", "-0.5"}};
    const std::vector<std::string> lines = linesOf(projectFileBytes(m));
    // Coordinates are printed with three decimals and no leading zero: 0.25 as ".250", 1.23456
    // rounded to "1.235", and the empty X as ".000".
    EXPECT_EQ(lines[11], " 1    .250   1.235");
    EXPECT_EQ(lines[12], " 2    .000   -.500");
    EXPECT_EQ(lines[13], " 3    .250   1.235");   // the closing line repeats vertex 1
    const SectionModel back = roundTrip(m);
    // Read back, the rounding stays ("1.235") and the empty X becomes "0".
    EXPECT_EQ(back.vertices, (std::vector<VertexRow>{{"0.25", "1.235"}, {"0", "-0.5"}}));
}

TEST(ProjectFile, TolerancePlacesTheSlider)
{
    const struct {
        const char* tolerance;
        std::optional<int> position;
    } cases[] = {{"0.005", 5}, {"0.01", 10}, {"0.001", 1}, {"0.0025", 2}, {"0.0035", 4},
                 {"0.02", std::nullopt}, {"0.0004", std::nullopt}, {"abc", std::nullopt}};
    // The slider position is the tolerance in thousandths, between 1 and 10: 0.005 gives 5 and
    // 0.01 gives 10. Values outside that span (0.02, 0.0004) and text that is not a number give no
    // position.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tolerance);
        EXPECT_EQ(tolerancePosition(c.tolerance, 1, 10), c.position);
    }
    // The tolerance text itself survives the round trip unchanged.
    EXPECT_EQ(roundTrip(goldenModel()).tolerance, "0.005");
}

TEST(ProjectFile, LoadingMarksTheGroupsConfirmedAndKeepsWhatTheFileDoesNotHold)
{
    // A concrete confirmed copy with a value that golden.vl does not hold, to show that loading
    // overwrites it with the file's value.
    SectionModel model = editedModel();
    model.concreteConfirmedCopy[2] = std::string("99");
    // loadProject returns no message on success and fills the model in place.
    ASSERT_EQ(loadProject(kGolden, model), std::nullopt);
    EXPECT_EQ(model.axialForce, "1500.0");
    EXPECT_EQ(model.circularCover, "3");          // the circular layout is not in the file
    EXPECT_TRUE(model.flags.ultimateViewable);    // nor are the results
    // The confirmed copy now holds the file's third concrete value, so what is written back is the
    // file's law.
    EXPECT_EQ(model.concreteConfirmedCopy[2], std::optional<std::string>("14.17"));
    EXPECT_EQ(concreteLawForWriting(model), goldenModel().concrete);
    const ProgressFlags& f = model.flags;
    EXPECT_TRUE(f.sectionConfirmed && f.barsConfirmed && f.concreteConfirmed && f.steelConfirmed);
    EXPECT_TRUE(f.stripsConfirmed && f.frpMaterialConfirmed);

    // A project without strips confirms the section but leaves the strip and FRP groups
    // unconfirmed.
    SectionModel withoutStrips;
    const fs::path folder = scratchFolder("flags");
    ASSERT_EQ(saveProject(rectangleModel(), folder / "r.vl"), std::nullopt);
    ASSERT_EQ(loadProject(folder / "r.vl", withoutStrips), std::nullopt);
    EXPECT_TRUE(withoutStrips.flags.sectionConfirmed);
    EXPECT_FALSE(withoutStrips.flags.stripsConfirmed || withoutStrips.flags.frpMaterialConfirmed);
}

TEST(ProjectFile, EveryTruncationIsRefusedWithItsLineAndTheModelStaysWhole)
{
    const std::string golden = readFile(kGolden);
    const std::vector<std::string> lines = linesOf(golden);
    const fs::path file = scratchFolder("truncated") / "cut.vl";
    const SectionModel before = editedModel();
    std::string kept;
    // In round n the file holds the golden file's first n lines, so the reader must name line n +
    // 1 as the place where it met the end of the file. The loop stops before the full file, which
    // would be accepted.
    for (std::size_t n = 0; n + 1 < lines.size(); ++n) {
        SCOPED_TRACE("file cut after line " + std::to_string(n));
        if (n > 0) kept += lines[n - 1] + "\r\n";
        const ProjectReading reading = parseProject(kept);
        EXPECT_FALSE(reading.project);
        EXPECT_NE(reading.error.find("riga " + std::to_string(n + 1) + ":"), std::string::npos) << reading.error;
        EXPECT_NE(reading.error.find("la fine del file"), std::string::npos) << reading.error;

        // The same bytes through loadProject must fail and leave the edited model exactly as it
        // was, not half filled.
        writeFile(file, kept);
        SectionModel model = before;
        EXPECT_NE(loadProject(file, model), std::nullopt);
        EXPECT_EQ(model, before);
    }
}

TEST(ProjectFile, MalformedFilesAreRefusedWhole)
{
    // Each case replaces one line of golden.vl and expects the message to name that line and,
    // where given, the allowed range: vertices 0 to 99, bars and strips 0 to 100.
    const std::vector<std::string> golden = linesOf(readFile(kGolden));
    const struct {
        const char* name;
        std::size_t line;          // 1-based line replaced
        const char* text;
        const char* expected;      // in the message
    } cases[] = {
        {"150 vertices", 9, "150", "riga 9: si attendeva il numero di vertici (da 0 a 99), trovato \"150\""},
        {"letters for the vertex count", 9, "cinque", "riga 9: si attendeva il numero di vertici"},
        {"a negative vertex count", 9, "-2", "riga 9:"},
        {"150 bars", 34, "150", "riga 34: si attendeva il numero di barre (da 0 a 100), trovato \"150\""},
        {"letters for the bar count", 34, "tre", "riga 34: si attendeva il numero di barre"},
        {"150 strips", 48, " 150 ", "riga 48: si attendeva il numero di segmenti di fibra (da 0 a 100)"},
        {"letters for the strip count", 48, "due", "riga 48: si attendeva il numero di segmenti di fibra"},
        {"a vertex without Y", 13, " 2    40.000", "riga 13: si attendeva il vertice 2 (numero, X, Y)"},
        {"letters in a vertex", 14, " 3    40.000   abc", "riga 14: si attendeva il vertice 3"},
        {"a bar without its area", 37, " 2    35.000   5.000", "riga 37: si attendeva la barra 2 (numero, X, Y, AREA)"},
        {"a strip end of three numbers", 50, "40.000   .000   1", "riga 50: si attendeva il segmento 1 (X fin, Y fin)"},
        {"shape kind 3", 46, " 3 ", "riga 46: si attendeva la forma della sezione (0, 1 o 2)"},
        {"an angle in words", 58, "trenta", "riga 58: si attendeva l'angolo di sollecitazione"},
    };
    const fs::path file = scratchFolder("malformed") / "bad.vl";
    const SectionModel before = editedModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> lines = golden;
        lines[c.line - 1] = c.text;
        std::string bytes;
        for (const std::string& line : lines) bytes += line + "\r\n";
        // The parser and the loader must both refuse with the same message.
        const ProjectReading reading = parseProject(bytes);
        EXPECT_FALSE(reading.project);
        EXPECT_NE(reading.error.find(c.expected), std::string::npos) << reading.error;

        writeFile(file, bytes);
        SectionModel model = before;
        const std::optional<std::string> message = loadProject(file, model);
        ASSERT_TRUE(message);
        EXPECT_NE(message->find(c.expected), std::string::npos) << *message;
        // A refused load leaves every field of the model untouched.
        EXPECT_EQ(model, before);
    }
}

TEST(ProjectFile, MissingFileIsRefused)
{
    // The folder exists but the file does not; the message names both the failure and the file.
    const fs::path missing = scratchFolder("missing") / "none.vl";
    SectionModel model = editedModel();
    const std::optional<std::string> message = loadProject(missing, model);
    ASSERT_TRUE(message);
    EXPECT_NE(message->find("Impossibile aprire il file"), std::string::npos);
    EXPECT_NE(message->find("none.vl"), std::string::npos);
    EXPECT_EQ(model, editedModel());
    // A folder opens as no project and is refused through the same message path.
    EXPECT_NE(loadProject(missing.parent_path(), model), std::nullopt);   // a folder is no project
    // Nor is a FIFO, which is refused at once rather than waited on.
    const fs::path fifo = missing.parent_path() / "fifo.vl";
    // mkfifo is POSIX; the load must return instead of blocking on a reader that never writes, and
    // the model stays unchanged.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_NE(loadProject(fifo, model), std::nullopt);
    EXPECT_EQ(model, editedModel());
}

TEST(ProjectFile, LineFeedsAloneReadToo)
{
    // Every CR is removed, leaving LF-only line ends; the reader must accept them and give the
    // same model.
    std::string bytes = readFile(kGolden);
    std::string lf;
    for (const char c : bytes)
        if (c != '\r') lf.push_back(c);
    const ProjectReading reading = parseProject(lf);
    ASSERT_TRUE(reading.project) << reading.error;
    EXPECT_EQ(reading.project->model, asRead(goldenModel()));
}

TEST(ProjectFile, TextAfterTheLastLineIsKeptForLaterSections)
{
    // Text the reader does not know, after the last known line, is kept verbatim in following, and
    // the writer appends it unchanged after the layout.
    const std::string later = "CASI DI CARICO\r\n1500, 20, 30\r\n";
    const std::string bytes = projectFileBytes(goldenModel(), later);
    EXPECT_EQ(bytes, readFile(kGolden) + later);
    const ProjectReading reading = parseProject(bytes);
    ASSERT_TRUE(reading.project) << reading.error;
    EXPECT_EQ(reading.project->following, later);
    EXPECT_EQ(reading.project->model, asRead(goldenModel()));
}

TEST(ProjectFile, ExtensionIsAppendedOnlyWhenMissing)
{
    const struct {
        const char* chosen;
        const char* saved;
    } cases[] = {{"trave", "trave.vl"}, {"trave.vl", "trave.vl"}, {"trave.VL", "trave.VL"},
                 {"trave.v", "trave.v.vl"}, {"cartella.vl/trave", "cartella.vl/trave.vl"}};
    // ".vl" is appended unless the last component already ends in it, in either case; "trave.v"
    // gets ".vl" added, and a folder named "cartella.vl" does not count as an extension.
    for (const auto& c : cases) EXPECT_EQ(withProjectExtension(c.chosen), fs::path(c.saved)) << c.chosen;
}

TEST(ProjectFile, SavingReplacesTheFileOnlyWhenComplete)
{
    const fs::path folder = scratchFolder("save");
    const fs::path file = folder / "trave.vl";
    // Saving over an existing file replaces it completely, as the second save shows.
    ASSERT_EQ(saveProject(goldenModel(), file), std::nullopt);
    EXPECT_EQ(readFile(file), readFile(kGolden));
    ASSERT_EQ(saveProject(rectangleModel(), file), std::nullopt);
    EXPECT_EQ(readFile(file), projectFileBytes(rectangleModel()));

    // A model the file could not carry back is refused, and the file stays.
    const struct {
        const char* name;
        void (*spoil)(SectionModel&);
    } refusals[] = {
        {"150 vertices", [](SectionModel& m) { m.vertexCount = "150"; }},
        {"letters for the vertex count", [](SectionModel& m) { m.vertexCount = "abc"; }},
        {"101 bars", [](SectionModel& m) { m.barCount = "101"; }},
        {"101 strips", [](SectionModel& m) { m.stripCount = "101"; }},
    };
    // Each spoilt model exceeds what the reader accepts (vertices above 99, bars or strips above
    // 100, or a non-numeric count), so projectProblem flags it and saving must refuse it, leaving
    // the previous file's bytes in place.
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.name);
        SectionModel spoilt = goldenModel();
        r.spoil(spoilt);
        EXPECT_TRUE(projectProblem(spoilt));
        EXPECT_NE(saveProject(spoilt, file), std::nullopt);
        EXPECT_EQ(readFile(file), projectFileBytes(rectangleModel()));
    }
    // A folder that does not exist cannot take the file.
    EXPECT_NE(saveProject(goldenModel(), folder / "no" / "trave.vl"), std::nullopt);
    // Only trave.vl remains in the folder, so neither the refused saves nor the failed one left
    // any other file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST(ProjectFile, EveryBundledProjectWritesItsExamplesInputFile)
{
    int examples = 0;
    // Every example folder that has an input file must hold exactly one project file.
    for (const fs::directory_entry& dir : fs::directory_iterator(VELMORA_EXAMPLES_DIR)) {
        const fs::path input = dir.path() / kInputFileName;
        if (!fs::exists(input)) continue;
        ++examples;
        SCOPED_TRACE(dir.path().filename().string());
        std::vector<fs::path> projects;
        for (const fs::directory_entry& f : fs::directory_iterator(dir.path()))
            if (f.path().extension() == kProjectExtension) projects.push_back(f.path());
        ASSERT_EQ(projects.size(), 1u);

        SectionModel model;
        ASSERT_EQ(loadProject(projects[0], model), std::nullopt);
        const std::string expected = readFile(input);
        const std::vector<std::string> lines = linesOf(expected);
        // The analysis code is the first character of the input file's last line, cast to the
        // enum.
        const auto code = static_cast<AnalysisCode>(lines.back().at(0));
        EXPECT_EQ(inputFileProblem(model), std::nullopt);
        // Loading the project and writing the input file reproduces the bundled input file byte
        // for byte.
        EXPECT_EQ(inputFileBytes(model, code), expected);
        // And the program saves the project it opened as it was.
        EXPECT_EQ(projectFileBytes(model), readFile(projects[0]));
    }
    // The count guards against the loop silently finding fewer examples.
    EXPECT_EQ(examples, 6);
}

TEST(ProjectFile, LoadCaseTableFollowsTheLayoutOnlyWhenItHasRows)
{
    SectionModel withTable = goldenModel();
    withTable.loadCases = {{"C1", "500000", "1,5e8", "0"}, {"Pilastro \xC3\xA8 2", "-1000", "0", "-2e7"}};
    // The table follows the layout as "VERIFICHE", a padded count, then four lines per case. The
    // UTF-8 "è" in a name is written as the single Latin-1 byte E8 and comes back in UTF-8, since
    // the table read equals the one written.
    const std::string bytes = projectFileBytes(withTable);
    // The layout itself is the file without the table, byte for byte: a
    // reader that stops at the angle line finds what it always found.
    const std::string golden = readFile(kGolden);
    ASSERT_EQ(bytes.substr(0, golden.size()), golden);
    EXPECT_EQ(bytes.substr(golden.size()),
              "VERIFICHE\r\n 2 \r\nC1\r\n500000\r\n1,5e8\r\n0\r\nPilastro \xE8 2\r\n-1000\r\n0\r\n-2e7\r\n");
    // An empty table writes nothing, leaving the golden bytes untouched.
    EXPECT_EQ(projectFileBytes(goldenModel()), golden);

    // Text after the table is kept as following, just as after the layout.
    const ProjectReading reading = parseProject(bytes + "LATER\r\n");
    ASSERT_TRUE(reading.project) << reading.error;
    EXPECT_EQ(reading.project->model.loadCases, withTable.loadCases);
    EXPECT_EQ(reading.project->following, "LATER\r\n");
    EXPECT_TRUE(parseProject(golden).project->model.loadCases.empty());

    // Applying a project brings its table along, and a file without one
    // empties the table of the model it replaces.
    SectionModel model = editedModel();
    applyProject(reading.project->model, model);
    EXPECT_EQ(model.loadCases, withTable.loadCases);
    applyProject(parseProject(golden).project->model, model);
    EXPECT_TRUE(model.loadCases.empty());

    // A table cut short is refused with its line, like the layout.
    const std::string cut = bytes.substr(0, bytes.rfind("-1000"));
    const ProjectReading refused = parseProject(cut);
    EXPECT_FALSE(refused.project);
    EXPECT_NE(refused.error.find("N del caso di carico 2"), std::string::npos) << refused.error;
}

TEST(ProjectFile, ServiceSettingsFollowTheOtherSectionsOnlyWhenSet)
{
    // The service block "ESERCIZIO" and its four values come after the load-case table.
    const std::string golden = readFile(kGolden);
    SectionModel withService = goldenModel();
    withService.loadCases = {{"rara", "0", "1e8", "0"}};
    withService.service = {"6,645", "0", "18", "360"};
    const std::string bytes = projectFileBytes(withService);
    ASSERT_EQ(bytes.substr(0, golden.size()), golden);
    EXPECT_EQ(bytes.substr(golden.size()),
              "VERIFICHE\r\n 1 \r\nrara\r\n0\r\n1e8\r\n0\r\nESERCIZIO\r\n6,645\r\n0\r\n18\r\n360\r\n");
    // Settings at their initial values write nothing: the file is as before.
    SectionModel plain = goldenModel();
    EXPECT_EQ(projectFileBytes(plain), golden);

    const ProjectReading reading = parseProject(bytes + "LATER\r\n");
    ASSERT_TRUE(reading.project) << reading.error;
    EXPECT_EQ(reading.project->model.service, withService.service);
    EXPECT_EQ(reading.project->model.loadCases, withService.loadCases);
    EXPECT_EQ(reading.project->following, "LATER\r\n");
    // Without the block: the initial settings; applying it replaces those
    // of the model, and a file without it brings the initial ones back.
    EXPECT_EQ(parseProject(golden).project->model.service, ServiceSettings{});
    SectionModel model = editedModel();
    applyProject(reading.project->model, model);
    EXPECT_EQ(model.service, withService.service);
    applyProject(parseProject(golden).project->model, model);
    EXPECT_EQ(model.service, ServiceSettings{});

    // Line numbers of the appended blocks count on from the golden file's last line.
    const std::size_t goldenLines = linesOf(golden).size();
    const std::string block = "ESERCIZIO\r\n15\r\n0\r\n13.5\r\n360\r\n";
    const struct {
        const char* what;
        std::string text;
        std::string named;
    } refused[] = {
        {"cut short", golden + "ESERCIZIO\r\n15\r\n0\r\n13.5\r\n",
         "riga " + std::to_string(goldenLines + 5) + ": si attendeva la tensione ammissibile dell'acciaio"},
        {"twice", golden + block + block, "riga " + std::to_string(goldenLines + 6) + ": si attendeva al pi\xC3\xB9 un blocco ESERCIZIO"},
        {"before the table", golden + block + "VERIFICHE\r\n 0 \r\n",
         "riga " + std::to_string(goldenLines + 6) + ": si attendeva al pi\xC3\xB9 una tabella VERIFICHE"},
    };
    for (const auto& r : refused) {
        const ProjectReading read = parseProject(r.text);
        EXPECT_FALSE(read.project) << r.what;
        EXPECT_NE(read.error.find(r.named), std::string::npos) << r.what << ": " << read.error;
    }
}

namespace {

// Each named fault folder holds one project.vl; a missing file reads as an empty string.
std::string faultProject(const std::string& fault)
{
    return readFile(fs::path(VELMORA_TEST_DATA_DIR) / "faults" / fault / "project.vl");
}

// Appends CRLF to every line, including the last, to rebuild the text that linesOf split.
std::string joined(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}

}  // namespace

// An empty load-case table followed by bytes that begin with VERIFICHE: the
// second table would take the first one's place at the next save, so the
// file is refused at its line; a label with more after it on its line is no
// table and stays a later section.
TEST(ProjectFileFaults, vl_empty_table_save_refused)
{
    // The damaged project is refused, yet projectRoundTripProblem still reports nothing for it,
    // since a refused file has no save to check.
    const std::string bytes = faultProject("vl-empty-table-save-refused");
    const ProjectReading reading = parseProject(bytes);
    EXPECT_FALSE(reading.project);
    EXPECT_NE(reading.error.find("riga 55: si attendeva al pi\xC3\xB9 una tabella VERIFICHE e una riga NORMATIVA, trovato \"VERIFICHE\""),
              std::string::npos)
        << reading.error;
    EXPECT_EQ(projectRoundTripProblem(bytes), std::nullopt);

    const std::string golden = readFile(kGolden);
    // The label followed by more text on its line is not a table, so it stays in following. The
    // label followed by a tab is taken as a table and then refused, because "x" is no count.
    for (const std::string later : {"VERIFICHEype_info\r\n", "VERIFICHE 2\r\n 1 \r\n", "VERIFICHE\t\r\nx\r\n"}) {
        SCOPED_TRACE(later);
        const ProjectReading kept = parseProject(golden + later);
        if (later.find('\t') != std::string::npos) {
            EXPECT_FALSE(kept.project);   // the label with a tab after it, then no count
            continue;
        }
        ASSERT_TRUE(kept.project) << kept.error;
        EXPECT_TRUE(kept.project->model.loadCases.empty());
        EXPECT_EQ(kept.project->following, later);
        EXPECT_EQ(projectRoundTripProblem(golden + later), std::nullopt);
    }
}

// A rectangle is four vertices: six are refused at the count's line, not
// read as six and saved as four.
TEST(ProjectFileFaults, vl_rectangle_six_vertices)
{
    // The count line is the file's ninth; six vertices for a rectangle are refused there instead
    // of being shortened to four on save.
    const ProjectReading reading = parseProject(faultProject("vl-rectangle-six-vertices"));
    EXPECT_FALSE(reading.project);
    EXPECT_NE(reading.error.find("riga 9: si attendeva 4 vertici per la sezione rettangolare"), std::string::npos)
        << reading.error;
    // A rectangle's count written as 4.0 reads as the 4 that is saved.
    std::vector<std::string> lines = linesOf(projectFileBytes(rectangleModel()));
    // lines[8] is the vertex-count line; "4.0" reads as 4 and is saved as "4", and the round trip
    // still holds.
    lines[8] = "4.0";
    const ProjectReading four = parseProject(joined(lines));
    ASSERT_TRUE(four.project) << four.error;
    EXPECT_EQ(four.project->model.vertexCount, "4");
    EXPECT_EQ(projectRoundTripProblem(joined(lines)), std::nullopt);
}

// Load-case counts beyond any table (1e30, 2^63, 1e308), not whole, or
// negative are refused at their line before they become integers; a table
// that announces more cases than it holds is refused at the line where the
// missing case should begin.
TEST(ProjectFileFaults, vl_case_count_huge)
{
    const std::string bytes = faultProject("vl-case-count-huge");
    // In the damaged file the count is the last line, so the line count of the file is the line
    // the error must name.
    const std::size_t countLine = linesOf(bytes).size();
    const ProjectReading reading = parseProject(bytes);
    EXPECT_FALSE(reading.project);
    EXPECT_NE(reading.error.find("riga " + std::to_string(countLine) + ": si attendeva il numero di casi di carico"),
              std::string::npos)
        << reading.error;
    const std::string golden = readFile(kGolden);
    const std::size_t goldenLines = linesOf(golden).size();
    // The label sits at goldenLines + 1 and the count at + 2. Each count is refused there, whether
    // too large (1e30, 2^63, 1e308, 100001), fractional or negative.
    for (const char* count : {"1e30", "9223372036854775808", "1e308", "2.5", "-1", "100001"}) {
        const ProjectReading refused = parseProject(golden + "VERIFICHE\r\n" + count + "\r\n");
        EXPECT_FALSE(refused.project) << count;
        EXPECT_NE(refused.error.find("riga " + std::to_string(goldenLines + 2) + ":"), std::string::npos)
            << refused.error;
    }
    // Five announced, one held.
    const ProjectReading five = parseProject(golden + "VERIFICHE\r\n 5 \r\nC1\r\n1000\r\n20\r\n0\r\n");
    EXPECT_FALSE(five.project);
    EXPECT_NE(five.error.find("riga " + std::to_string(goldenLines + 7) +
                              ": si attendeva il nome del caso di carico 2, trovato la fine del file"),
              std::string::npos)
        << five.error;
}

// Every bundled project and a few thousand damaged variants of each: a file
// the reader accepts saves to a file that reads back to the same model.
TEST(ProjectFile, AnyAcceptedFileSavesToAFileThatReadsBackTheSame)
{
    // Gathers every project file in the example folders, plus golden.vl and built files that carry
    // a table, a NORMATIVA line, a service block and text after them.
    std::vector<std::string> projects;
    for (const fs::directory_entry& dir : fs::directory_iterator(VELMORA_EXAMPLES_DIR))
        for (const fs::directory_entry& f : fs::directory_iterator(dir.path()))
            if (f.path().extension() == kProjectExtension) projects.push_back(readFile(f.path()));
    projects.push_back(readFile(kGolden));
    SectionModel withTable = goldenModel();
    withTable.loadCases = {{"C1", "500000", "1,5e8", "0"}};
    projects.push_back(projectFileBytes(withTable, "LATER\r\n"));
    // Laws filled from a design code: the NORMATIVA line after the table.
    SectionModel chosen = rectangleModel();
    chosen.units.text = "kN , cm";
    const SteelChoice steel{SteelGrade::B450C, 1.15, SteelBranch::Inclined};
    // Default concrete choice and B450C steel, with the laws filled from those choices so the
    // reader keeps the NORMATIVA line.
    chosen.concrete = *lawTexts(concreteLaw(ConcreteChoice{}).mpa, chosen.units.text);
    chosen.steel = *lawTexts(steelLaw(steel).mpa, chosen.units.text);
    chosen.concreteChoice = choiceText(ConcreteChoice{}, chosen.units.text);
    chosen.steelChoice = choiceText(steel, chosen.units.text);
    chosen.loadCases = withTable.loadCases;
    projects.push_back(projectFileBytes(chosen, "LATER\r\n"));
    ASSERT_NE(projects.back().find("NORMATIVA|"), std::string::npos);
    // The service settings after every other optional section.
    chosen.service = {"6,645", "0", "18", "360"};
    projects.push_back(projectFileBytes(chosen, "LATER\r\n"));
    ASSERT_NE(projects.back().find("ESERCIZIO\r\n"), std::string::npos);
    // At least four files are built or read here, so this also asks for at least five bundled
    // projects.
    ASSERT_GE(projects.size(), 9u);

    // Replacement lines mix blanks, counts at and beyond the limits, malformed numbers, stray CR
    // and Latin-1 bytes, and section labels, so that mutations hit each part of the reader.
    const std::vector<std::string> replacements = {
        "", " ", "0", " 2 ", "4", "4.0", "-1", "1e30", "1e-320", "99", "100", "VERIFICHE", "VERIFICHEx",
        "a\rb", "\xE8\xB0", " 1    1.23456   -0.00049", "1 2 3 4", "2.5", "nan", "0x10", "NORMATIVA|x|y",
        "NORMATIVA|" + chosen.concreteChoice + "|" + chosen.steelChoice, "ESERCIZIO"};
    int accepted = 0, variants = 0;
    for (const std::string& project : projects) {
        const std::vector<std::string> lines = linesOf(project);
        EXPECT_EQ(projectRoundTripProblem(project), std::nullopt);
        // at runs up to lines.size(), so a line can also be inserted after the last one;
        // replacement and deletion need an existing line.
        for (std::size_t at = 0; at <= lines.size(); ++at) {
            // The circle's 98 vertex lines are alike: every fifth will do.
            if (lines.size() > 100 && at % 5 != 0) continue;
            std::vector<std::string> mutated = lines;
            std::vector<std::vector<std::string>> tries;
            // For each replacement text, one variant puts it in place of the line at `at` and one
            // inserts it before that line; mutated is reset after each so every variant differs
            // from the original by one edit.
            for (const std::string& r : replacements) {
                if (at < lines.size()) {
                    mutated[at] = r;
                    tries.push_back(mutated);
                    mutated = lines;
                }
                mutated.insert(mutated.begin() + static_cast<std::ptrdiff_t>(at), r);
                tries.push_back(mutated);
                mutated = lines;
            }
            // One more variant deletes the line.
            if (at < lines.size()) {
                mutated.erase(mutated.begin() + static_cast<std::ptrdiff_t>(at));
                tries.push_back(mutated);
            }
            for (const auto& t : tries) {
                const std::string bytes = joined(t);
                ++variants;
                if (parseProject(bytes).project) ++accepted;
                // Whether or not a variant is accepted, the round-trip check must pass; for
                // accepted files this means the saved bytes read back to the same model.
                const auto problem = projectRoundTripProblem(bytes);
                EXPECT_EQ(problem, std::nullopt) << bytes;
                // The test stops at the first failing variant, so one broken case reports once
                // instead of across thousands of variants.
                if (problem) return;
            }
        }
    }
    // Enough of the variants are accepted for the property to say something.
    EXPECT_GT(accepted, variants / 10) << variants;
}
