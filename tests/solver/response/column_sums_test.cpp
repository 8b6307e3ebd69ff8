// The fast section evaluation gives the same section response as the plain
// cell-by-cell evaluation (strainState, applyLaws, axialForce, sectionMoments)
// on many trial lines, sections and laws: the same curvature, extreme records
// and bar and FRP fibre states, and the same forces to rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include <unistd.h>

#include "solver/run.h"
#include "solver/response/evaluation.h"
#include "solver/response/column_sums.h"
#include "solver/section/fibre_model.h"
#include "tests/solver/support/independent_check.h"
#include "solver/laws/laws.h"
#include "tests/solver/support/result_text.h"
#include "solver/search/search.h"
#include "tests/solver/support/section_fixtures.h"
#include "solver/response/strain_state.h"

// Counts every allocation of the program, so a test can show that an
// evaluation allocates nothing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> allocations{0};
}
void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace rz {
namespace {

struct Point {
    double x, y;
};

struct Bar {
    double x, y, area;
};

struct Strip {
    double t, x1, y1, x2, y2;
};

// A whole problem: outline, bars, strips and the three laws.
struct Problem {
    const char* name;
    std::vector<Point> outline;
    std::vector<Bar> bars;
    std::vector<Strip> strips;
    int nd;
};

std::vector<Point> circle(double radius, int vertices) {
    std::vector<Point> out;
    for (int k = 0; k < vertices; ++k) {
        const double t = 2 * M_PI * k / vertices;
        out.push_back({radius * std::cos(t), radius * std::sin(t)});
    }
    return out;
}

// The section, its fibre model and its column sums, ready to evaluate.
struct Prepared {
    std::unique_ptr<InputData> in = std::make_unique<InputData>();
    std::unique_ptr<FibreModel> model = std::make_unique<FibreModel>();
    std::unique_ptr<FastSection> fast = std::make_unique<FastSection>();
    double extent = 0;   // largest coordinate magnitude of the outline
};

std::unique_ptr<Prepared> prepare(const Problem& p) {
    auto out = std::make_unique<Prepared>();
    InputData& in = *out->in;
    in.nVertices = int(p.outline.size());
    for (int k = 0; k <= in.nVertices; ++k) {
        const Point& v = p.outline[k % in.nVertices];
        in.vx[k] = v.x;
        in.vy[k] = v.y;
        out->extent = std::fmax(out->extent, std::fmax(std::fabs(v.x), std::fabs(v.y)));
    }
    for (const Bar& b : p.bars) {
        in.barX[in.nBars] = b.x;
        in.barY[in.nBars] = b.y;
        in.barArea[in.nBars++] = b.area;
    }
    for (const Strip& s : p.strips) {
        in.stripT[in.nStrips] = s.t;
        in.stripX1[in.nStrips] = s.x1;
        in.stripY1[in.nStrips] = s.y1;
        in.stripX2[in.nStrips] = s.x2;
        in.stripY2[in.nStrips++] = s.y2;
        in.frpFlag = 1;
    }
    in.nd = p.nd;
    buildFibreModel(in, *out->model);
    prepareFastSection(out->model->concrete, *out->fast);
    return out;
}

MaterialLaw law(double type, double eps1, double E1, double eps2 = 0, double E2 = 0,
                double eps3 = 0, double E3 = 0) {
    return MaterialLaw{type, eps1, E1, eps2, E2, eps3, E3};
}

const MaterialLaw kSteel = law(2, 0.00196, 200000, 0.01);
const MaterialLaw kHardeningSteel = law(3, 0.002, 200000, 0.01, 2000);
const MaterialLaw kFrp = law(1, 0.01, 230000);

// The limits the search would pass for these laws.
StrainLimits strainLimits(const MaterialLaw& concrete, const MaterialLaw& steel,
                          const MaterialLaw& frp) {
    const LawLimits l = lawLimits(concrete, steel);
    StrainLimits out;
    out.concreteLaw = int(concrete.lawType);
    out.epsC = (out.concreteLaw == 7 || out.concreteLaw == 8) ? concrete.eps2 : l.epsCu;
    out.ratio = l.ratio;
    out.epsS = std::fmax(steel.eps1, std::fmax(steel.eps2, steel.eps3));
    out.epsF = frp.eps1;
    return out;
}

const Problem kRectangle{"rectangle 30 x 50, nd 100",
                         {{0, 0}, {30, 0}, {30, 50}, {0, 50}},
                         {{4, 4, 3.14}, {26, 4, 3.14}, {26, 46, 3.14}, {4, 46, 3.14}, {15, 4, 2}},
                         {},
                         100};
const Problem kCircle{"98-vertex circle, nd 100", circle(25, 98),
                      {{0, -20, 2}, {20, 0, 2}, {0, 20, 2}, {-20, 0, 2}, {14, 14, 2}}, {}, 100};
// Non-convex: several inside runs in one column, and many outside cells.
const Problem kChannel{"channel, far from the origin, nd 53",
                       {{100, 200}, {160, 200}, {160, 260}, {140, 260}, {140, 220},
                        {120, 220}, {120, 260}, {100, 260}},
                       {{105, 205, 1.5}, {155, 205, 1.5}, {105, 255, 1}, {155, 255, 1}},
                       {},
                       53};
const Problem kStrengthened{"rectangle with FRP strips, nd 40",
                            {{0, 0}, {40, 0}, {40, 60}, {0, 60}},
                            {{5, 5, 2}, {35, 5, 2}, {35, 55, 2}, {5, 55, 2}},
                            {{0.12, 0, 0, 40, 0}, {0.12, 0, 0, 0, 30}},
                            40};
// Unit cells with centres at 0.5 .. 9.5: distances from lines through cell
// corners come out exact.
const Problem kUnitGrid{"10 x 10 with unit cells, nd 10",
                        {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                        {{1, 1, 1}, {9, 1, 1}},
                        {},
                        10};
const Problem kTriangle{"triangle without bars, nd 31", {{0, 0}, {30, 0}, {0, 30}}, {}, {}, 31};

struct LawCase {
    const char* name;
    MaterialLaw concrete;
    MaterialLaw steel;
};

const LawCase kLaws[] = {
    {"law 1 linear", law(1, 0.002, 10000), kSteel},
    {"law 2 elastic-plastic", law(2, 0.002, 10000, 0.0035), kSteel},
    {"law 3 bilinear", law(3, 0.00175, 20 / 0.00175, 0.0035, 1000), kHardeningSteel},
    {"law 4 elastic-constant-linear", law(4, 0.002, 10000, 0.003, -5000, 0.004), kSteel},
    {"law 5 trilinear", law(5, 0.001, 10000, 0.002, 5000, 0.003, 2000), kHardeningSteel},
    {"law 6 parabola-rectangle", law(6, 0.002, 13.3, 0.0035), kSteel},
    {"law 6 leaving the parabola late", law(6, 0.0025, 13.3, 0.0035), kSteel},
    {"law 7 descending", law(7, 0.002, 13.3, 0.0035 + 3 * 0.00022, -2000), kSteel},
    {"law 8 Mander", law(8, 0.004, 40, 0.012, 30000), kSteel},
    {"no concrete law", law(9, 0.002, 13.3, 0.0035), kSteel},
};

// The capacity the comparison is relative to: every cell and bar at its
// limit stress.
double capacity(const Prepared& p, const LawCase& c) {
    const LawLimits l = lawLimits(c.concrete, c.steel);
    const ConcreteGrid& g = p.model->concrete;
    double bars = 0;
    for (int k = 0; k < p.model->bars.count; ++k) bars += p.model->bars.area[k];
    return std::fabs(l.fc) * g.insideCount * g.dA + std::fabs(l.fs) * bars +
           p.in->frp.E1 * p.in->frp.eps1 * p.model->frp.Af + 1;
}

struct Outcome {
    NeutralAxis line;
    ExtremeRecords extremes;
    Resultants r;
};

Outcome plain(Prepared& p, const LawCase& c, NeutralAxis line, bool setCurvature,
              const StrainLimits& lim) {
    Outcome o{line, {}, {}};
    strainState(*p.model, o.line, setCurvature, lim, o.extremes);
    applyLaws(*p.model, c.concrete, c.steel, p.in->frp);
    o.r = sectionMoments(*p.model);
    o.r.N = axialForce(*p.model);
    return o;
}

Outcome fast(Prepared& p, const LawCase& c, NeutralAxis line, bool setCurvature,
             const StrainLimits& lim, bool withMoments) {
    Outcome o{line, {}, {}};
    o.r = fastEvaluation(*p.model, *p.fast, o.line, setCurvature, lim,
                         SectionLaws{c.concrete, c.steel, p.in->frp}, o.extremes, withMoments);
    return o;
}

// Every branch end of every law, and the strains one unit in the last place
// on either side of it, get the law's own stress from the column sums' form
// of the law (a strict or non-strict end read the wrong way shows here).
TEST(FastEvaluation, BranchEndsOfEveryLawGiveTheLawsOwnStress) {
    for (const LawCase& c : kLaws) {
        const MaterialLaw& l = c.concrete;
        const double ends[] = {l.eps1,          l.eps2, l.eps3, 0, -double(0.0001f), -double(0.001f),
                               double(0.00001f), double(0.001f)};
        for (double end : ends) {
            for (double eps : {std::nextafter(end, -1.0), end, std::nextafter(end, 1.0)}) {
                const double want = concreteStress(l, eps);
                EXPECT_NEAR(columnLawStress(l, eps), want, 1e-12 * (1 + std::fabs(want)))
                    << c.name << " at strain " << eps;
            }
        }
    }
}

// Compares one line: everything the search reads from an evaluation.
void expectSameResponse(Prepared& p, const LawCase& c, const NeutralAxis& line,
                        bool setCurvature, const std::string& where) {
    const StrainLimits lim = strainLimits(c.concrete, c.steel, p.in->frp);
    const Outcome want = plain(p, c, line, setCurvature, lim);
    // Bar and FRP states as the plain evaluation left them.
    const FibreModel& m = *p.model;
    const std::vector<double> barStress(m.bars.stress, m.bars.stress + m.bars.count);
    const std::vector<double> frpStress(m.frp.stress, m.frp.stress + m.frp.count);
    const std::vector<double> cellStress(m.concrete.stress, m.concrete.stress + m.concrete.count);
    const std::vector<double> cellStrain(m.concrete.strain, m.concrete.strain + m.concrete.count);
    const StepStrains wantStrains = extremeStrains(m);
    const Outcome got = fast(p, c, line, setCurvature, lim, true);
    const Outcome gotN = fast(p, c, line, setCurvature, lim, false);
    // The state a step's records read, without the concrete sums, from
    // bars and FRP fibres in another state.
    std::fill(p.model->bars.stress, p.model->bars.stress + m.bars.count, 12345.0);
    std::fill(p.model->frp.stress, p.model->frp.stress + m.frp.count, 12345.0);
    std::fill(p.model->bars.strain, p.model->bars.strain + m.bars.count, 1.0);
    Outcome settled{line, {}, {}};
    const StepStrains gotStrains =
        fastFibreState(*p.model, *p.fast, settled.line, setCurvature, lim,
                       SectionLaws{c.concrete, c.steel, p.in->frp}, settled.extremes);
    EXPECT_EQ(settled.line.h, want.line.h) << where << ": curvature of the settled state";
    EXPECT_EQ(settled.extremes.Dc, want.extremes.Dc) << where;
    EXPECT_EQ(settled.extremes.Ds, want.extremes.Ds) << where;
    EXPECT_EQ(settled.extremes.Df, want.extremes.Df) << where;
    EXPECT_EQ(gotStrains.epsc, wantStrains.epsc) << where << ": largest concrete strain";
    EXPECT_EQ(gotStrains.epss, wantStrains.epss) << where << ": bar strain";
    EXPECT_EQ(gotStrains.bar, wantStrains.bar) << where;
    EXPECT_EQ(gotStrains.epsf, wantStrains.epsf) << where << ": FRP strain";
    EXPECT_EQ(gotStrains.strip, wantStrains.strip) << where;
    EXPECT_EQ(std::vector<double>(m.concrete.strain, m.concrete.strain + m.concrete.count),
              cellStrain)
        << where << ": cell strains are kept as they were";
    EXPECT_EQ(std::vector<double>(m.frp.stress, m.frp.stress + m.frp.count), frpStress)
        << where << ": FRP fibre stresses of the settled state";
    EXPECT_EQ(std::vector<double>(m.bars.stress, m.bars.stress + m.bars.count), barStress)
        << where << ": bar stresses of the settled state";

    const double tolN = 1e-9 * capacity(p, c);
    const double tolM = tolN * p.extent;
    EXPECT_EQ(got.line.h, want.line.h) << where << ": curvature";
    EXPECT_EQ(got.extremes.Dc, want.extremes.Dc) << where << ": most compressed cell";
    EXPECT_EQ(got.extremes.cellI, want.extremes.cellI) << where;
    EXPECT_EQ(got.extremes.cellJ, want.extremes.cellJ) << where;
    EXPECT_EQ(got.extremes.Ds, want.extremes.Ds) << where << ": most stretched bar";
    EXPECT_EQ(got.extremes.bar, want.extremes.bar) << where;
    EXPECT_EQ(got.extremes.Df, want.extremes.Df) << where << ": most stretched FRP fibre";
    EXPECT_EQ(got.extremes.strip, want.extremes.strip) << where;
    EXPECT_EQ(got.extremes.fibre, want.extremes.fibre) << where;
    EXPECT_NEAR(got.r.N, want.r.N, tolN) << where << ": axial force";
    EXPECT_EQ(gotN.r.N, got.r.N) << where << ": axial force without the moments";
    EXPECT_NEAR(got.r.M1, want.r.M1, tolM) << where << ": moment M1";
    EXPECT_NEAR(got.r.M2, want.r.M2, tolM) << where << ": moment M2";
    EXPECT_EQ(std::vector<double>(m.bars.stress, m.bars.stress + m.bars.count), barStress)
        << where << ": bar stresses";
    EXPECT_EQ(std::vector<double>(m.frp.stress, m.frp.stress + m.frp.count), frpStress)
        << where << ": FRP fibre stresses";
    EXPECT_EQ(std::vector<double>(m.concrete.stress, m.concrete.stress + m.concrete.count),
              cellStress)
        << where << ": cell stresses are kept as they were";
}

// Random lines through the section's box (all directions, both sides), with
// the ultimate curvature and with an imposed one, as the search makes them.
void compareOnRandomLines(const Problem& problem, unsigned seed, int lines) {
    auto p = prepare(problem);
    const ConcreteGrid& g = p->model->concrete;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    for (const LawCase& c : kLaws) {
        for (int n = 0; n < lines; ++n) {
            const double alpha = (unit(random) * 180 - 90) * M_PI / 180;
            // Points a little beyond the box too: fully compressed and fully
            // stretched sections.
            const double x = g.xmin + (unit(random) * 1.4 - 0.2) * (g.xmax - g.xmin);
            const double y = g.ymin + (unit(random) * 1.4 - 0.2) * (g.ymax - g.ymin);
            NeutralAxis line;
            lineThroughPoint(line, std::tan(alpha), x, y);
            line.q = unit(random) < 0.5 ? -1 : 1;
            const std::string where = std::string(problem.name) + ", " + c.name + ", line " +
                                      std::to_string(n);
            expectSameResponse(*p, c, line, true, where + " at ultimate curvature");
            line.h = unit(random) * 0.004 / (g.xmax - g.xmin);
            expectSameResponse(*p, c, line, false, where + " at imposed curvature");
        }
    }
}

TEST(FastEvaluation, RectangleGivesThePlainResponseOnRandomLines) {
    compareOnRandomLines(kRectangle, 1, 40);
}

TEST(FastEvaluation, CircleGivesThePlainResponseOnRandomLines) {
    compareOnRandomLines(kCircle, 2, 40);
}

TEST(FastEvaluation, NonConvexSectionFarFromTheOriginGivesThePlainResponse) {
    compareOnRandomLines(kChannel, 3, 40);
}

TEST(FastEvaluation, FrpStrengthenedSectionGivesThePlainResponseAndFibreStates) {
    compareOnRandomLines(kStrengthened, 4, 40);
}

TEST(FastEvaluation, SectionWithoutBarsGivesThePlainResponse) {
    compareOnRandomLines(kTriangle, 5, 40);
}

// Lines parallel to the grid put whole columns or rows on one strain, and
// strains exactly on the branch ends of the laws: each cell must fall in the
// same branch as in the plain evaluation (law 2 drops to zero exactly at
// eps2, law 6 keeps fc there).
TEST(FastEvaluation, CellsExactlyOnABranchEndFallInTheSameBranch) {
    auto p = prepare(kUnitGrid);
    const double eps1 = 0.002;
    const LawCase cases[] = {
        {"law 2, eps2 = 2 eps1", law(2, eps1, 10000, 2 * eps1), kSteel},
        {"law 6, eps2 = 2 eps1", law(6, eps1, 13.3, 2 * eps1), kSteel},
        {"law 4, corners at eps1, 2 and 3 eps1", law(4, eps1, 10000, 2 * eps1, 3000, 3 * eps1),
         kSteel},
    };
    // Cell centres at 0.5 .. 9.5: the line x = 1.5 (or y = 1.5) gives
    // distances 0, 1, 2, ... exactly, and h = eps1 / 4 puts cells exactly on
    // eps1, 2 eps1 and 3 eps1.
    for (const LawCase& c : cases) {
        for (double m : {0.0, 1e300}) {
            for (double q : {1.0, -1.0}) {
                NeutralAxis line;
                lineThroughPoint(line, m, q > 0 ? 1.5 : 8.5, q > 0 ? 1.5 : 8.5);
                line.q = q;
                line.h = eps1 / 4;
                expectSameResponse(*p, c, line, false,
                                   std::string(c.name) + ", m " + std::to_string(m) + ", q " +
                                       std::to_string(q));
            }
        }
    }
}

// A line tilted by a hair: the distances of the most compressed column fall
// by single rounding steps, so several of its top cells tie for the largest;
// the later one (in the order i outer, j inner) must stay the record.
TEST(FastEvaluation, NearlyFlatLineKeepsTheLaterOfTiedMostCompressedCells) {
    auto p = prepare(kUnitGrid);
    NeutralAxis line;
    lineThroughPoint(line, 3e-17, 1.5, 1.5);
    line.q = -1;   // the column x = 0.5 is the most compressed, rows 1 to 5 tie
    expectSameResponse(*p, kLaws[5], line, true, "line tilted by 3e-17");
}

// Law 8 is summed from cubic pieces up to 15 eps0 above its start strain and
// from the curve itself beyond: both give the cell-by-cell response, with
// four rows at a time and with pairs of rows.
void expectManderOnAndBeyondItsPieces() {
    auto p = prepare(kRectangle);
    const LawCase small{"law 8 with eps0 = 0.0005 (pieces end at 0.0085)",
                        law(8, 0.0005, 30, 0.03, 100000), kSteel};
    for (double strain : {0.004, 0.02, 0.06}) {
        for (double alpha : {0.0, 0.4, 1.3}) {
            NeutralAxis line;
            lineThroughPoint(line, std::tan(alpha), 20, 30);
            line.q = 1;
            line.h = strain / 30;
            expectSameResponse(*p, small, line, false,
                               "largest strain about " + std::to_string(strain));
        }
    }
}

TEST(FastEvaluation, ManderLawGivesThePlainResponseOnAndBeyondItsPieces) {
    expectManderOnAndBeyondItsPieces();
}

// A processor with 256-bit vectors sums law 8 four rows at a time from the
// start of the program, not only once a test has asked for it.
TEST(FastEvaluation, ManderLawUsesTheWidestVectorsOfTheProcessor) {
#if defined(__x86_64__)
    __builtin_cpu_init();
    const int widest = __builtin_cpu_supports("avx2") ? 4 : 2;
#else
    const int widest = 2;
#endif
    EXPECT_EQ(setManderVectorWidth(4), widest);
    EXPECT_EQ(setManderVectorWidth(4), widest);
}

TEST(FastEvaluation, ManderLawSummedByPairsOfRowsGivesThePlainResponse) {
    const int before = setManderVectorWidth(2);
    expectManderOnAndBeyondItsPieces();
    compareOnRandomLines(kCircle, 6, 10);
    setManderVectorWidth(before);
}

TEST(FastEvaluation, EvaluatesWithoutAllocating) {
    auto p = prepare(kCircle);
    const LawCase& c = kLaws[5];
    const StrainLimits lim = strainLimits(c.concrete, c.steel, p->in->frp);
    NeutralAxis line;
    lineThroughPoint(line, 0.3, 5, 2);
    ExtremeRecords extremes;
    const SectionLaws laws{c.concrete, c.steel, p->in->frp};
    const long before = allocations.load();
    const Resultants r = fastEvaluation(*p->model, *p->fast, line, true, lim, laws, extremes, true);
    EXPECT_EQ(allocations.load(), before);
    EXPECT_GT(r.N, 0);
}

// The solver keeps the column sums of the last grid it evaluated: a section
// with another outline, or the same section rebuilt with another nd, must
// not be summed with them.
TEST(FastEvaluation, EachSectionInTurnIsSummedOverItsOwnGrid) {
    rz::InputData rectangle = rzcheck::publishedBeam(500000, 0, 100, 30);
    rz::InputData ell = rectangle;
    const double x[] = {0, 300, 300, 100, 100, 0}, y[] = {0, 0, 100, 100, 600, 600};
    rzcheck::setOutline(ell, x, y, 6);
    auto a = rzcheck::buildSection(rectangle);
    auto b = rzcheck::buildSection(ell);
    for (int pass = 0; pass < 2; ++pass) {
        for (Section* s : {a.get(), b.get(), a.get()}) {
            NeutralAxis line;
            lineThroughPoint(line, 0.2, 150, 250);
            line.q = 1;
            const StrainLimits lim = strainLimits(*s);
            ExtremeRecords extremes;
            NeutralAxis plainLine = line, fastLine = line;
            setEvaluationMode(EvaluationMode::Baseline);
            const double want = evaluateAxialForce(*s, plainLine, true, lim, extremes);
            setEvaluationMode(EvaluationMode::Fast);
            const double got = evaluateAxialForce(*s, fastLine, true, lim, extremes);
            EXPECT_NEAR(got, want, 1e-9 * s->Nmax) << (s == a.get() ? "rectangle" : "L")
                                                   << ", nd " << s->in.nd;
        }
        // The same section objects rebuilt with a finer grid.
        for (auto* s : {&a, &b}) {
            rz::InputData in = (*s)->in;
            in.nd = 47;
            **s = *rzcheck::buildSection(in);
        }
    }
}

// The search of every analysis computes without allocating: its evaluations,
// fast and cell by cell, run over the fixed tables alone.
TEST(FastEvaluation, SearchStepsAllocateNothing) {
    for (EvaluationMode mode : {EvaluationMode::Fast, EvaluationMode::Baseline}) {
        for (int analysis = 1; analysis <= 3; ++analysis) {
            rz::InputData in = rzcheck::publishedBeam(500000, 30, 100, 40);
            in.concrete = rzcheck::concreteMander();
            in.analysisType = analysis;
            auto s = rzcheck::buildSection(in);
            auto st = std::make_unique<SearchState>();
            setEvaluationMode(mode);
            const long before = allocations.load();
            prepareSearch(*s, *st);
            for (int k = 1; k <= 2; ++k) {
                if (analysis == 2 && k == 2) st->line.h = st->h1 * 19 / 20;
                if (analysis != 2) s->in.concrete.eps2 += double(0.00022f);
                const StepResult r = searchStep(*s, *st, k);
                if (k == 1) st->h1 = r.point.h;
            }
            EXPECT_EQ(allocations.load(), before) << "analysis " << analysis
                                                  << (mode == EvaluationMode::Fast ? ", fast" : ", cell by cell");
        }
    }
    setEvaluationMode(EvaluationMode::Fast);
}

// ---- whole runs ---------------------------------------------------------------

namespace fs = std::filesystem;

// The example's 1.in with its analysis code (the last line) replaced.
std::string exampleInput(const std::string& example, int analysis) {
    std::string text =
        rztest::readFile(fs::path(VELMORA_SOURCE_DIR) / "examples" / example / "1.in");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    text.erase(text.find_last_of('\n') + 1);
    return text + std::to_string(analysis) + "\r\n";
}

// Runs the solver on `input` in a fresh folder with the given evaluation.
fs::path solve(const std::string& input, const fs::path& folder, EvaluationMode mode) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "1.in", std::ios::binary) << input;
    setEvaluationMode(mode);
    std::ostringstream console;
    std::istringstream keyboard;
    const int status = runSolver(folder, console, keyboard);
    setEvaluationMode(EvaluationMode::Fast);
    EXPECT_EQ(status, kExitNormal) << folder << ": " << console.str();
    return folder;
}

// The numbers of one result record.
std::vector<std::string> fields(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string f; in >> f;) out.push_back(f);
    return out;
}

// Size of one unit in the last printed digit of a fixed-point field.
double lastDigit(const std::string& field) {
    const std::size_t point = field.find('.');
    if (point == std::string::npos) return 1;
    return std::pow(10.0, -double(field.size() - point - 1));
}

// Fields of a record that carry one quantity (moments, curvatures, strains,
// forces), 0-based; a field in no group stands alone.
using Groups = std::vector<std::vector<int>>;

Groups groupsOf(const std::string& file, std::size_t fieldCount) {
    if (file == "mom.out" && fieldCount == 11) return {{0, 1, 2}, {3, 4, 5}, {6, 7}, {8, 9, 10}};
    if (file == "DOM.out") return {{1, 2}, {3, 4, 5}};
    if (file == "cur.out" && fieldCount == 10) return {{0, 1, 5}, {2, 3, 4}, {8, 9}};
    return {};
}

// Two records agree when they have the same fields, each printed alike or
// differing by rounding only: one unit of the last printed digit, or 1e-12
// of the largest value of its quantity in the record (the summation order of
// the fast evaluation moves the accepted offset of a trial by rounding, and
// with it the last digits of fifteen-digit moments). Returns the largest
// difference seen, relative to that scale.
double expectSameRecord(const std::string& file, const std::string& got, const std::string& want,
                        const std::string& where) {
    const std::vector<std::string> g = fields(got), w = fields(want);
    EXPECT_EQ(g.size(), w.size()) << where << "\n  fast: " << got << "\n  cell by cell: " << want;
    if (g.size() != w.size()) return 0;
    const Groups groups = groupsOf(file, w.size());
    double worst = 0;
    for (std::size_t k = 0; k < w.size(); ++k) {
        if (g[k] == w[k]) continue;
        const double a = std::atof(g[k].c_str()), b = std::atof(w[k].c_str());
        double scale = std::fmax(std::fabs(a), std::fabs(b));
        for (const std::vector<int>& group : groups)
            if (std::find(group.begin(), group.end(), int(k)) != group.end())
                for (int m : group) scale = std::fmax(scale, std::fabs(std::atof(w[m].c_str())));
        const bool rounding = std::fabs(a - b) <= 1.01 * lastDigit(w[k]) ||
                              std::fabs(a - b) <= 1e-12 * scale;
        EXPECT_TRUE(rounding) << where << " field " << k + 1 << ": fast " << g[k]
                              << ", cell by cell " << w[k];
        if (scale > 0) worst = std::fmax(worst, std::fabs(a - b) / scale);
    }
    return worst;
}

// The examples with the three analyses write the same mom.out, DOM.out and
// cur.out with the fast evaluation as with the cell-by-cell one. Left out are
// the runs whose search meets its tolerance only after long damped offset
// iterations (the L section's moment-curvature diagram, the domain of the
// FRP strips): their records move by as much when the cell-by-cell axial
// force itself is changed by one part in 10^15, so they cannot tell the two
// evaluations apart.
TEST(FastEvaluation, ExamplesWriteTheSameResultFilesAsTheCellByCellEvaluation) {
    struct Case {
        const char* example;
        int analysis;
    };
    const Case cases[] = {
        {"rectangle-uniaxial", 1}, {"rectangle-uniaxial", 2}, {"rectangle-uniaxial", 3},
        {"rectangle-biaxial", 1},  {"rectangle-biaxial", 2},  {"rectangle-biaxial", 3},
        {"circular-column", 1},    {"circular-column", 2},    {"circular-column", 3},
        {"l-section", 1},          {"l-section", 3},          {"frp-strips", 1},
        {"frp-strips", 2},         {"confined-law8", 1},      {"confined-law8", 2},
        {"confined-law8", 3},
    };
    const fs::path root = fs::temp_directory_path() / ("velmora-fast-" + std::to_string(getpid()));
    double worst = 0;
    int differing = 0, records = 0;
    for (const Case& c : cases) {
        const std::string input = exampleInput(c.example, c.analysis);
        const std::string name = std::string(c.example) + " analysis " + std::to_string(c.analysis);
        const fs::path plainRun = solve(input, root / "plain", EvaluationMode::Baseline);
        const fs::path fastRun = solve(input, root / "fast", EvaluationMode::Fast);
        for (const char* file : {"mom.out", "DOM.out", "cur.out"}) {
            const auto want = rztest::crlfLines(rztest::readFile(plainRun / file));
            const auto got = rztest::crlfLines(rztest::readFile(fastRun / file));
            ASSERT_EQ(got.size(), want.size()) << name << " " << file;
            for (std::size_t k = 0; k < want.size(); ++k) {
                ++records;
                if (got[k] == want[k]) continue;
                ++differing;
                const std::string where = name + " " + file + " record " + std::to_string(k + 1);
                worst = std::fmax(worst, expectSameRecord(file, got[k], want[k], where));
            }
        }
    }
    std::printf("%d of %d records differ in a last digit; largest difference %.3g of its scale\n",
                differing, records, worst);
    fs::remove_all(root);
}

}  // namespace
}  // namespace rz
