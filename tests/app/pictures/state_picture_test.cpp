// The picture of the accepted state: reading stato.out, the compressed zone
// cut from the outline, the neutral axis across the section, the panels'
// shapes and the hover texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/working_folder.h"
#include "app/pictures/state_picture.h"

namespace fs = std::filesystem;

namespace velmora {
namespace {

double polygonArea(const std::vector<Point>& p)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point a = p[i], b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::fabs(twice) / 2.0;
}

// A state of a neutral axis a x + b y + c = 0 with side q, curvature h.
UltimateState stateOf(std::vector<Point> outline, double a, double b, double c, double q, double h = 1e-5)
{
    UltimateState s;
    s.outline = std::move(outline);
    s.a = a, s.b = b, s.c = c, s.q = q, s.h = h;
    return s;
}

const std::vector<Point> kBeam{{0, 0}, {300, 0}, {300, 600}, {0, 600}};
const std::vector<Point> kL{{0, 0}, {400, 0}, {400, 200}, {200, 200}, {200, 600}, {0, 600}};
// A U open upward: two legs 100 wide on a base 100 high.
const std::vector<Point> kU{{0, 0}, {300, 0}, {300, 300}, {200, 300}, {200, 100}, {100, 100}, {100, 300}, {0, 300}};

TEST(UltimateStateGeometry, CompressedZoneIsTheOutlineCutByTheAxis)
{
    struct Case {
        const char* what;
        std::vector<Point> outline;
        double a, b, c, q;
        double area;
    };
    const Case cases[] = {
        {"beam, axis y = 400, upper side", kBeam, 0, 1, -400, 1, 300 * 200},
        {"beam, axis y = 400, lower side", kBeam, 0, 1, -400, -1, 300 * 400},
        {"beam, all compressed", kBeam, 0, 1, 100, 1, 300 * 600},
        {"beam, nothing compressed", kBeam, 0, 1, -700, 1, 0},
        {"beam, diagonal corner x + y > 800", kBeam, 1, 1, -800, 1, 100 * 100 / 2.0},
        {"L, axis x = 300 right side", kL, 1, 0, -300, 1, 100 * 200},
        {"L, axis y = 100 upper side", kL, 0, 1, -100, 1, 400 * 100 + 200 * 400},
        {"U cut twice by y = 200, upper side", kU, 0, 1, -200, 1, 2 * 100 * 100},
    };
    for (const Case& c : cases) {
        const UltimateState s = stateOf(c.outline, c.a, c.b, c.c, c.q);
        EXPECT_NEAR(polygonArea(compressedZone(c.outline, s)), c.area, 1e-6) << c.what;
        for (const Point& p : compressedZone(c.outline, s)) EXPECT_GE(s.distance(p), -1e-9) << c.what;
    }
}

TEST(UltimateStateGeometry, DepthAndAxisAcrossTheSection)
{
    const UltimateState s = stateOf(kBeam, 0, 1, -300.2, 1);
    EXPECT_NEAR(neutralAxisDepth(s), 299.8, 1e-9);
    EXPECT_NEAR(s.strainAt({0, 600}), 1e-5 * 299.8, 1e-15);
    const auto axis = neutralAxisSegment(s, 0.1);
    ASSERT_TRUE(axis);
    // Horizontal across the box widened by a tenth of 600 on each side.
    EXPECT_NEAR(axis->from.y, 300.2, 1e-9);
    EXPECT_NEAR(axis->to.y, 300.2, 1e-9);
    EXPECT_NEAR(std::fabs(axis->to.x - axis->from.x), 300 + 2 * 60, 1e-9);
    // An axis far outside the section is not drawn.
    EXPECT_FALSE(neutralAxisSegment(stateOf(kBeam, 0, 1, -2000, 1), 0.1));
    // A slanted axis through the middle stays inside the widened box.
    const auto slanted = neutralAxisSegment(stateOf(kBeam, 1, 0.5, -300, 1), 0.0);
    ASSERT_TRUE(slanted);
    for (Point p : {slanted->from, slanted->to}) {
        EXPECT_NEAR(p.x + 0.5 * p.y, 300, 1e-9);
        EXPECT_GE(p.x, -1e-9);
        EXPECT_LE(p.y, 600 + 1e-9);
    }
}

TEST(UltimateStateGeometry, UnitsLayoutAndHover)
{
    struct Units {
        const char* pair;
        const char* force;
        const char* length;
    };
    for (const Units& u : {Units{"N   , mm", "N", "mm"}, Units{"lb ,in", "lb", "in"}, Units{"kN , m", "kN", "m"},
                           Units{"", "", ""}}) {
        const StateUnits got = stateUnits(u.pair);
        EXPECT_EQ(got.force, u.force) << u.pair;
        EXPECT_EQ(got.length, u.length) << u.pair;
    }

    const StateLayout l = layoutStatePanels(1000, 700, 4, 16);
    EXPECT_DOUBLE_EQ(l.section.width, 600 * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(l.strains.width, 400 * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(l.section.height, (700 - 4 * 16 - 12) * kTwipsPerPixel);
    EXPECT_DOUBLE_EQ(l.strainsAt.x, 600);

    Drawing pic;
    pic.add(Circle{{1000, 1000}, 150, kBlack, 1.0, kStateTension, 0.0, 0});
    pic.add(Circle{{1400, 1000}, 150, kBlack, 1.0, kStateTension, 0.0, 1});
    pic.add(Circle{{5000, 5000}, 0, kBlack, 1.0, kStateTension, 0.0, -1});
    EXPECT_EQ(barAt(pic, {1100, 1000}, 60), 0);
    EXPECT_EQ(barAt(pic, {1250, 1000}, 60), 1);   // nearer the second centre
    EXPECT_EQ(barAt(pic, {1200, 1300}, 60), -1);
    EXPECT_EQ(barAt(pic, {5000, 5000}, 60), -1);  // not a bar

    UltimateState s;
    s.epsYield = 0.002174;
    s.bars.push_back({3, {50, 62.5}, 490.9, -0.0028, -434.8});
    s.bars.push_back({4, {250, 62.5}, 490.9, 0.001, 200.0});
    EXPECT_EQ(barDescription(s, 0, {"N", "mm"}),
              "Barra 3\n\u03b5 = -2.800 \u2030\n\u03c3 = -434.80 N/mm\u00b2\nsnervata");
    EXPECT_EQ(barDescription(s, 1, {"", ""}), "Barra 4\n\u03b5 = 1.000 \u2030\n\u03c3 = 200.00");
    EXPECT_EQ(barDescription(s, 2, {}), "");
}

// The 300 x 600 beam solved by RERUZAVODUR: the picture's numbers.
TEST(UltimateStateGeometry, BeamSolvedByTheSolver)
{
    const fs::path folder = fs::temp_directory_path() / ("velmora-state-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(fs::path(VELMORA_EXAMPLES_DIR) / "rectangle-uniaxial" / "1.in", folder / "1.in");
    const std::string command = "cd '" + folder.string() + "' && '" + std::string(VELMORA_PROGRAM_DIR) +
                                "/RERUZAVODUR' </dev/null >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto text = readWholeFile(findExchangeFile(folder, kStateFileName));
    fs::remove_all(folder);
    ASSERT_TRUE(text);
    const auto s = readUltimateState(*text);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->analysis, 1);
    ASSERT_EQ(s->outline.size(), 4u);
    ASSERT_EQ(s->bars.size(), 4u);
    EXPECT_TRUE(s->fibres.empty());
    // Horizontal axis, compressed above, about 300 mm deep; every bar yielded.
    EXPECT_NEAR(neutralAxisDepth(*s), 300, 30);
    // The axis leans by the solver's 1/999999 for a load on the y axis.
    EXPECT_NEAR(polygonArea(compressedZone(s->outline, *s)), 300 * neutralAxisDepth(*s), 1.0);
    for (const StateBar& b : s->bars) {
        EXPECT_TRUE(s->yielded(b)) << b.number;
        EXPECT_LT(b.stress, 0);
    }
    EXPECT_DOUBLE_EQ(s->epsc, 0.0035);

    // The section panel: zone under the view's outline, one disc per bar, all ringed.
    const StateLayout l = layoutStatePanels(900, 600, 4, 16);
    const Drawing section = sectionPanel(*s, l.section, kRectangleBarRadius);
    ASSERT_EQ(shapesOf<Polygon>(section).size(), 1u);
    const auto discs = shapesOf<Circle>(section);
    ASSERT_EQ(discs.size(), 4u);
    // Yielded bars are ringed in black, two pixels wide.
    for (const Circle& d : discs) {
        EXPECT_EQ(d.edge, kBlack);
        EXPECT_EQ(d.width, 2.0);
    }
    int dashed = 0;
    for (const Line& line : shapesOf<Line>(section)) dashed += line.stroke == Stroke::Dashed ? 1 : 0;
    EXPECT_EQ(dashed, 1);
    // Hovering the first bar's disc finds it.
    EXPECT_EQ(barAt(section, discs[0].centre, 0), 0);

    // The strain diagram: the plane runs from the stretched to the compressed
    // edge, compression to the right; the concrete limit sits at the top strain.
    const Drawing strains = strainPanel(*s, l.strains, {"N", "mm"});
    ASSERT_EQ(shapesOf<Circle>(strains).size(), 4u);
    const auto strainLines = shapesOf<Line>(strains);
    const Line* plane = nullptr;
    // The one slanted line over the whole depth.
    for (const Line& line : strainLines)
        if (line.from.x != line.to.x && line.from.y - line.to.y > 0.5 * l.strains.height) plane = &line;
    ASSERT_TRUE(plane);
    EXPECT_GT(plane->to.x, plane->from.x);
    EXPECT_LT(plane->to.y, plane->from.y);
    const auto texts = shapesOf<Text>(strains);
    const auto limit = std::find_if(texts.begin(), texts.end(),
                                    [](const Text& t) { return t.text.rfind("\u03b5cu", 0) == 0; });
    ASSERT_NE(limit, texts.end());
    EXPECT_EQ(limit->text, "\u03b5cu 3.500 \u2030");

    const auto summary = stateSummary(*s, {"N", "mm"});
    ASSERT_EQ(summary.size(), 5u);
    EXPECT_EQ(summary[0], "Stato ultimo della sezione");
    EXPECT_NE(summary[2].find("barre snervate 4 di 4"), std::string::npos) << summary[2];

    // A section in metres keeps four significant digits where one decimal
    // would read nothing ("0.0 m²"); millimetres keep their one decimal.
    UltimateState metres = *s;
    metres.zoneArea = 0.0375;
    metres.zoneN = 184.42;
    metres.Mx = -48.8076;
    const auto inMetres = stateSummary(metres, {"kN", "m"});
    EXPECT_NE(inMetres[4].find("zona compressa 0.03750 m\u00b2, Nc 184.4 kN"), std::string::npos) << inMetres[4];
    EXPECT_NE(inMetres[4].find("Mx -48.81 kN m"), std::string::npos) << inMetres[4];
    EXPECT_NE(summary[4].find(" mm\u00b2"), std::string::npos) << summary[4];
}

TEST(UltimateStateGeometry, NotAStateFile)
{
    EXPECT_FALSE(readUltimateState(""));
    EXPECT_FALSE(readUltimateState("STATO DELLA SEZIONE\r\n     1     1     1\r\n"));
    EXPECT_FALSE(readUltimateState("mom.out\r\n1 2 3\r\n"));
}

std::string faultFile(const std::string& fault)
{
    const auto text = readWholeFile(fs::path(VELMORA_TEST_DATA_DIR) / "faults" / fault / kStateFileName);
    EXPECT_TRUE(text) << fault;
    return text.value_or("");
}

// Replaces the first `from` found after `after` by `to`.
std::string replacedAfter(std::string text, const std::string& after, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from, text.find(after));
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Strip and fibre counts whose product passes 2^64: refused by the counts
// alone, never read past the numbers.
TEST(UltimateStateFaults, stato_fibre_count_overflow)
{
    EXPECT_FALSE(readUltimateState(faultFile("stato-fibre-count-overflow")));
}

// A first fibre numbered 2 is refused (the picture would index before the
// fibre list); mended to 1 it is a whole state of two FRP strips, drawn a
// piece per fibre.
TEST(UltimateStateFaults, stato_fibre_misnumbered)
{
    const std::string damaged = faultFile("stato-fibre-misnumbered");
    EXPECT_FALSE(readUltimateState(damaged));
    // The first fibre record: strip 1, fibre 2 where 1 belongs.
    const std::size_t bars = damaged.find("\n     1     2 ");
    ASSERT_NE(bars, std::string::npos);
    std::string mended = damaged;
    mended.replace(bars, 14, "\n     1     1 ");
    const auto s = readUltimateState(mended);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fibres.size(), 200u);
    EXPECT_EQ(s->fibresPerStrip, 100);
    EXPECT_EQ(s->fibres[100].strip, 2);
    EXPECT_EQ(s->fibres[100].fibre, 1);
    const Drawing section = sectionPanel(*s, layoutStatePanels(900, 600, 4, 16).section, kRectangleBarRadius);
    int pieces = 0;
    for (const Line& line : shapesOf<Line>(section)) pieces += line.width == 5.0 ? 1 : 0;
    EXPECT_EQ(pieces, 200);
}

// Counts and numbers are tested as numbers before they become integers:
// beyond the solver's tables, not whole, or out of their place.
TEST(UltimateStateFaults, stato_bar_number_huge)
{
    const std::string damaged = faultFile("stato-bar-number-huge");
    EXPECT_FALSE(readUltimateState(damaged));
    const std::string mended = replacedAfter(damaged, "-0.002802969641198", "1e300", "    1");
    ASSERT_TRUE(readUltimateState(mended));
    const std::string counts = "     1     1     1     4     4     0     0";
    ASSERT_NE(mended.find(counts), std::string::npos);
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"bar of the smallest strain beyond the bars", replacedAfter(mended, "-0.002802969641198", "    1", "    5")},
        {"bar count 2^31", replacedAfter(mended, "", counts, "     1     1     1     4 2147483648     0     0")},
        {"vertex count 1e30", replacedAfter(mended, "", counts, "     1     1     1  1e30     4     0     0")},
        {"101 strips", replacedAfter(mended, "", counts, "     1     1     1     4     4   101     0")},
        {"half a step", replacedAfter(mended, "", counts, "     1   0.5     1     4     4     0     0")},
        {"step beyond the run's steps", replacedAfter(mended, "", counts, "     1     2     1     4     4     0     0")},
        {"analysis 3", replacedAfter(mended, "", counts, "     3     1     1     4     4     0     0")},
        {"bars out of order", replacedAfter(mended, "     4            0.000000          600.000000", "\n     2 ",
                                            "\n     3 ")},
        {"bar number 1e300", replacedAfter(mended, "     4            0.000000          600.000000", "\n     1 ",
                                           "\n 1e300 ")},
    };
    for (const auto& c : cases) EXPECT_FALSE(readUltimateState(c.text)) << c.what;
}

}  // namespace
}  // namespace velmora
