// The interaction surface read from superficie.out: its slice at the N of a
// domain run lies on that domain, the N-M diagram of a direction passes
// through the surface's points, a load case on the surface reads on it, and
// the 3D view turns without bending its axes.
#include "app/results/surface_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/results/load_case_run.h"
#include "app/results/load_cases.h"
#include "app/pictures/domain_plot.h"
#include "exchange/domain_file.h"
#include "exchange/working_folder.h"
#include "app/pictures/surface_plot.h"
#include "tests/app/support/scratch_folder.h"
#include "tests/app/support/solver_runs.h"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::testing::ScratchFolder;

namespace {

const fs::path kSolver = velmora::testing::kSolverPath;
using velmora::testing::exampleInput;

void runSolver(const fs::path& folder, const std::string& input)
{
    ASSERT_TRUE(velmora::testing::runSolverIn(folder, input));
}

InteractionSurface solvedSurface(const fs::path& folder, const std::string& example)
{
    runSolver(folder, surfaceInput(exampleInput(example)));
    const SurfaceReading r = readSurface(readWholeFile(folder / kSurfaceFile).value_or(""));
    EXPECT_EQ(r.problem, "");
    return r.surface;
}

// Where the domain's boundary crosses the ray at `angle` degrees, bracketed:
// the points of DOM.out are states on a convex boundary, so along the ray it
// lies beyond the chord between the two points the ray passes and within the
// lines through those points and their outer neighbours. The bracket matters
// where the boundary turns sharply between two points; there the chord alone
// falls short of it.
struct Bracket {
    double inner = -1.0, outer = -1.0;
};
Bracket boundaryAlong(const std::vector<MomentPair>& polygon, double angle)
{
    const double dx = std::cos(angle * M_PI / 180.0), dy = std::sin(angle * M_PI / 180.0);
    // t along the ray where it meets the line a-b, and s along a-b.
    const auto meet = [&](MomentPair a, MomentPair b, double* s) {
        const double ex = b.mx - a.mx, ey = b.my - a.my, det = -dx * ey + dy * ex;
        if (det == 0.0) return HUGE_VAL;
        if (s) *s = (dx * a.my - dy * a.mx) / det;
        return (-a.mx * ey + a.my * ex) / det;
    };
    const std::size_t n = polygon.size();
    Bracket b;
    for (std::size_t i = 0; i < n; ++i) {
        const MomentPair p0 = polygon[(i + n - 1) % n], p1 = polygon[i], p2 = polygon[(i + 1) % n],
                         p3 = polygon[(i + 2) % n];
        double s = -1.0;
        const double t = meet(p1, p2, &s);
        if (!(s >= 0.0 && s <= 1.0 && t > 0.0) || t < b.inner) continue;
        b.inner = t;
        b.outer = HUGE_VAL;
        for (double u : {meet(p0, p1, nullptr), meet(p3, p2, nullptr)})
            if (u >= t) b.outer = std::min(b.outer, u);
    }
    return b;
}

std::string surfaceFileText()
{
    // Three levels of four directions; the middle level misses 270 degrees.
    std::string t = "livello\tN\tangolo\tMx\tMy\tconvergente\r\n";
    const double n[3] = {-100, 0, 300};
    const double r[3] = {10, 40, 20};
    for (int l = 0; l < 3; ++l)
        for (int k = 0; k < 4; ++k) {
            const double a = 90.0 * k;
            const bool ok = !(l == 1 && k == 3);
            const double mx = ok ? r[l] * std::cos(a * M_PI / 180) : 0, my = ok ? r[l] * std::sin(a * M_PI / 180) : 0;
            t += std::to_string(l + 1) + "\t" + nineDigits(n[l]) + "\t" + nineDigits(a) + "\t" +
                 (ok ? nineDigits(mx) : "") + "\t" + (ok ? nineDigits(my) : "") + "\t" + (ok ? "1" : "0") + "\r\n";
        }
    return t;
}

}  // namespace

TEST(SurfaceFile, ReadsLevelsAndRefusesBrokenLinesNamingThem)
{
    const SurfaceReading r = readSurface(surfaceFileText());
    ASSERT_EQ(r.problem, "");
    ASSERT_EQ(r.surface.levels.size(), 3u);
    EXPECT_EQ(r.surface.nLow(), -100);
    EXPECT_EQ(r.surface.nHigh(), 300);
    EXPECT_FALSE(r.surface.levels[1].points[3].converged);
    EXPECT_NEAR(r.surface.levels[2].points[1].my, 20, 1e-9);

    struct Bad { std::string text; std::string problem; };
    const std::string head = "livello\tN\tangolo\tMx\tMy\tconvergente\n";
    for (const Bad& b : std::vector<Bad>{
             {head + "1\t0\t0\t1\t0\n", "superficie.out riga 2: 5 campi invece di 6"},
             {head + "1\t0\t0\t1,5\t0\t1\n", "superficie.out riga 2: momento di un punto convergente non valido"},
             {head + "2\t0\t0\t1\t0\t1\n", "superficie.out riga 2: livello 2 fuori sequenza"},
             {head + "1\tx\t0\t1\t0\t1\n", "superficie.out riga 2: campo N non valido"},
             {head, "superficie.out non contiene punti"},
             {head + "1\t0\t0\t1\t0\t1\n1\t0\t90\t0\t1\t1\n1\t0\t180\t-1\t0\t1\n2\t-5\t0\t1\t0\t1\n2\t-5\t90\t0\t1\t1\n"
                     "2\t-5\t180\t-1\t0\t1\n",
              "superficie.out livello 1: angoli non equidistanti da 0"},
         }) {
        const SurfaceReading bad = readSurface(b.text);
        EXPECT_EQ(bad.problem, b.problem) << b.text;
        EXPECT_TRUE(bad.surface.empty());
    }
}

// A superficie.out cut while it was written (fault folder
// surface-cut-mid-line): refused at the cut line, and none of the points
// read before the cut is left as a surface.
TEST(SurfaceFile, CutMidLineIsRefusedWithNoLevelsLeft)
{
    const fs::path file = fs::path(VELMORA_TEST_DATA_DIR) / "faults" / "surface-cut-mid-line" / kSurfaceFile;
    const SurfaceReading r = readSurface(readWholeFile(file).value());
    EXPECT_EQ(r.problem, "superficie.out riga 5: 4 campi invece di 6");
    EXPECT_TRUE(r.surface.empty());
}

// Moments of 1.7e308 N mm (fault folder surface-moment-overflow): no section
// carries them, and their size along the direction is past any number, so
// the file is refused.
TEST(SurfaceFile, MomentBeyondAnySectionIsRefused)
{
    const fs::path file = fs::path(VELMORA_TEST_DATA_DIR) / "faults" / "surface-moment-overflow" / kSurfaceFile;
    const SurfaceReading r = readSurface(readWholeFile(file).value());
    EXPECT_EQ(r.problem, "superficie.out riga 2: momento di un punto convergente non valido");
    EXPECT_TRUE(r.surface.empty());
}

// Three levels within 2e-300 N of each other below one at 1 N (fault folder
// surface-levels-crowded): the cubic through them has weights past any
// number, so between the last two levels the slice follows the straight
// line, every moment finite.
TEST(SurfaceSlice, LevelsCrowdedInNGiveFiniteMoments)
{
    const fs::path file = fs::path(VELMORA_TEST_DATA_DIR) / "faults" / "surface-levels-crowded" / kSurfaceFile;
    const SurfaceReading r = readSurface(readWholeFile(file).value());
    ASSERT_EQ(r.problem, "");
    const SliceCurve slice = sliceAt(r.surface, 0.5);
    ASSERT_EQ(slice.points.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const double r3 = r.surface.levels[2].points[k].radius(), r4 = r.surface.levels[3].points[k].radius();
        EXPECT_NEAR(slice.points[k].radius(), 0.5 * (r3 + r4), 1e-9) << k;
        EXPECT_TRUE(std::isfinite(slice.points[k].mx) && std::isfinite(slice.points[k].my)) << k;
    }
}

TEST(SurfaceSlice, InterpolatesEachDirectionBetweenLevelsAndSkipsMissingPoints)
{
    const InteractionSurface s = readSurface(surfaceFileText()).surface;
    const SliceCurve mid = sliceAt(s, 150);   // halfway from 40 to 20
    ASSERT_EQ(mid.points.size(), 3u);         // 270 degrees missing at N = 0
    EXPECT_NEAR(mid.points[0].mx, 30, 1e-9);
    EXPECT_NEAR(mid.points[1].my, 30, 1e-9);
    EXPECT_EQ(sliceAt(s, 300).points.size(), 4u);
    EXPECT_NEAR(sliceAt(s, 300).points[2].mx, -20, 1e-9);
    EXPECT_TRUE(sliceAt(s, 301).points.empty());
    EXPECT_TRUE(sliceAt(s, -101).points.empty());
}

TEST(SurfaceNm, DiagramAtEachLevelIsTheSurfacePointAndItsOpposite)
{
    ScratchFolder folder;
    const InteractionSurface s = solvedSurface(folder.path(), "l-section");
    ASSERT_EQ(s.levels.size(), 25u);
    for (double angle : {0.0, 35.0, 90.0, 200.0}) {
        const NmDiagram d = nmDiagram(s, angle);
        std::size_t checked = 0;
        for (const NmPoint& p : d.positive) {
            const SurfaceLevel& level = s.levels[nearestLevel(s, p.n)];
            ASSERT_EQ(level.n, p.n);
            const auto k = std::size_t(std::lround(angle / 5.0)) % 72;
            if (std::fmod(angle, 5.0) == 0.0) {
                ASSERT_TRUE(level.points[k].converged);
                EXPECT_NEAR(p.m, level.points[k].radius(), 1e-9 * level.points[k].radius());
                EXPECT_NEAR(p.m, momentAlong(level.points[k].mx, level.points[k].my, angle), 1e-6 * p.m);
                ++checked;
            } else {
                // Between two computed directions: between their radii.
                const double a = level.points[k].radius(), b = level.points[(k + 71) % 72].radius();
                EXPECT_GE(p.m, std::min(a, b) - 1e-9);
                EXPECT_LE(p.m, std::max(a, b) + 1e-9);
            }
        }
        if (std::fmod(angle, 5.0) == 0.0) {
            EXPECT_GE(checked, 20u) << angle;
        }
        for (const NmPoint& p : d.negative) {
            const SurfaceLevel& level = s.levels[nearestLevel(s, p.n)];
            EXPECT_LE(p.m, 0.0);
            EXPECT_NEAR(-p.m, *radiusAlong(level.points, angle + 180.0), 1e-9 * -p.m);
        }
    }
}

TEST(SurfaceSlice, AtTheNOfADomainRunItIsThatDomain)
{
    // At a computed level, and at the N of the examples' own 1.in, which lie
    // between two levels: the slice there is interpolated.
    struct Case { std::string example; std::optional<std::size_t> level; double n; };
    for (const Case& c : {Case{"circular-column", 12, 0}, Case{"circular-column", {}, 1500000},
                          Case{"l-section", 6, 0}, Case{"l-section", {}, 800000}, Case{"l-section", {}, 2600000},
                          Case{"rectangle-biaxial", {}, 1000000}}) {
        ScratchFolder folder;
        const InteractionSurface s = solvedSurface(folder.path(), c.example);
        const double n = c.level ? s.levels[*c.level].n : c.n;
        runSolver(folder.path(), inputWithAnalysis(inputWithLoad(exampleInput(c.example), n, 0, 1), '3'));
        const DomainRecords domain = readDomainRecords(folder.path(), false);
        ASSERT_TRUE(domain.ok());
        const std::vector<MomentPair> polygon = domainMoments(domain.blocks[0]);
        const SliceCurve slice = sliceAt(s, n);
        ASSERT_EQ(slice.points.size(), 72u) << c.example;
        for (const SurfacePoint& p : slice.points) {
            const Bracket b = boundaryAlong(polygon, p.angle);
            ASSERT_GT(b.inner, 0.0);
            EXPECT_GE(p.radius(), (1 - 0.005) * b.inner) << c.example << " N " << n << " angle " << p.angle;
            EXPECT_LE(p.radius(), (1 + 0.005) * b.outer) << c.example << " N " << n << " angle " << p.angle;
        }
    }
}

TEST(SurfaceCheck, ALoadCaseOnTheSurfaceReadsOnIt)
{
    ScratchFolder folder;
    const InteractionSurface s = solvedSurface(folder.path(), "l-section");
    // On a computed point, and halfway between two levels and two directions.
    const SurfaceLevel& level = s.levels[12];
    const SurfacePoint& p = level.points[7];
    RayCheck on = surfaceCheck(s, level.n, p.mx, p.my);
    EXPECT_EQ(on.status, RayCheckStatus::OnBoundary);
    EXPECT_NEAR(on.utilisation, 1.0, 1e-9);
    const double n = (s.levels[12].n + s.levels[13].n) / 2.0;
    const SliceCurve slice = sliceAt(s, n);
    const MomentPair between{(slice.points[20].mx + slice.points[21].mx) / 2, (slice.points[20].my + slice.points[21].my) / 2};
    on = surfaceCheck(s, n, between.mx, between.my);
    EXPECT_NEAR(on.utilisation, 1.0, 1e-9);
    EXPECT_NEAR(surfaceCheck(s, n, 0.5 * between.mx, 0.5 * between.my).utilisation, 0.5, 1e-9);
    EXPECT_EQ(surfaceCheck(s, s.nHigh() * 2, 1, 1).status, RayCheckStatus::NoDomain);
}

TEST(SurfaceInput, BelongsToTheSameSectionWhateverTheLoad)
{
    const std::string input = exampleInput("l-section");
    const std::string run = surfaceInput(input);
    EXPECT_EQ(run.substr(run.size() - 3), "5\r\n");
    EXPECT_TRUE(surfaceBelongsTo(run, inputWithLoad(input, 123, 4, 5)));
    // nd, the line before the analysis code, with a 1 before it.
    std::string otherNd = input;
    while (otherNd.back() == '\n' || otherNd.back() == '\r') otherNd.pop_back();
    const std::size_t codeLine = otherNd.rfind('\n');
    otherNd.insert(otherNd.rfind('\n', codeLine - 1) + 1, "1");
    EXPECT_FALSE(surfaceBelongsTo(run, otherNd));
    EXPECT_FALSE(surfaceBelongsTo(run, ""));
}

TEST(SurfaceProjection, AxesStayOrthonormalUnderRotation)
{
    for (double yaw : {-180.0, -35.0, 0.0, 17.0, 90.0, 271.0})
        for (double pitch : {-89.0, -30.0, 0.0, 25.0, 60.0, 89.0}) {
            const auto axes = orbitAxes({yaw, pitch, 1.0});
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const double dot = axes[i].x * axes[j].x + axes[i].y * axes[j].y + axes[i].depth * axes[j].depth;
                    EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << yaw << " " << pitch << " " << i << j;
                }
            // N always points up the picture; Mx right-handed with My and N.
            EXPECT_GE(axes[2].y, 0.0);
            const auto& a = axes[0];
            const auto& b = axes[1];
            EXPECT_NEAR(a.y * b.depth - a.depth * b.y, axes[2].x, 1e-12);
        }
}

TEST(SurfaceDrawings, CasesColouredByVerdictWorstNamed)
{
    const InteractionSurface s = readSurface(surfaceFileText()).surface;
    const std::vector<SurfaceCase> cases = {{"A", 0, 10, 0, Verdict::Ok, 0.25},
                                            {"B", 0, 0, 50, Verdict::NotOk, 1.25},
                                            {"C", 5000, 0, 0, Verdict::Pending, 0}};
    EXPECT_EQ(worstCaseText(cases), "Caso più gravoso: B (utilizzo 1.250)");
    const SurfaceHeading heading{"", "kN, m", "13/12/2026 07:40:00"};
    EXPECT_EQ(headingText(heading), "Progetto: senza nome | unità: kN, m | calcolo del 13/12/2026 07:40:00");
    for (const SurfaceDrawing& d : {surfaceWireframe(s, {}, 0.0, cases, heading), sliceDrawing(s, 0, 10, cases, heading),
                                    nmDrawing(s, 90, cases, heading)}) {
        const auto circles = shapesOf<Circle>(d.drawing);
        const auto texts = shapesOf<Text>(d.drawing);
        bool headingShown = false, worstNamed = false;
        for (const Text& t : texts) {
            headingShown |= t.text == headingText(heading);
            worstNamed |= t.text == "B";
        }
        EXPECT_TRUE(headingShown);
        EXPECT_TRUE(worstNamed);
        ASSERT_EQ(circles.size(), d.marks.size());
        for (std::size_t k = 0; k < circles.size(); ++k)
            EXPECT_EQ(circles[k].edge, caseColour(cases[d.marks[k].index].verdict));
        for (const Line& l : shapesOf<Line>(d.drawing))
            for (const Point& p : {l.from, l.to}) {
                EXPECT_GE(p.x, 0.0);
                EXPECT_LE(p.x, kSurfacePictureWidth);
                EXPECT_GE(p.y, 0.0);
                EXPECT_LE(p.y, kSurfacePictureHeight);
            }
    }
    // The slice keeps to the cases within the band of its N.
    EXPECT_EQ(sliceDrawing(s, 0, 10, cases, heading).marks.size(), 2u);
    // The N-M diagram's closed curve: 3 levels up the right, 3 down the left.
    EXPECT_NEAR(nmDiagram(s, 90).positive[1].m, 40, 1e-9);
    EXPECT_TRUE(nmDiagram(s, 90).negative.size() == 2u);   // 270 missing at N = 0
}
