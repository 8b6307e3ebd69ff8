// Every file the two programs pass, written by its writing side and read back
// by the other side: the same record, field by field, within the precision
// the file's fields carry. Values are awkward on purpose (negative, large,
// small, many digits) so a column swapped, a sign dropped, a field cut short
// or a reader rounding harder than the writer shows.
//
// Tolerances follow the fields: a fixed field Fw.d carries half a unit of its
// last decimal (0.5e-d); the tab-separated files write 9 significant digits,
// so a value comes back within 5e-9 of its size; casi.in writes the shortest
// form that reads back exactly, so it comes back equal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/model/input_file.h"
#include "app/model/material_laws.h"
#include "app/model/section_model.h"
#include "app/pictures/state_picture.h"
#include "app/results/load_case_run.h"
#include "app/results/load_cases.h"
#include "app/results/moment_boxes.h"
#include "app/results/service_stresses.h"
#include "app/results/surface_data.h"
#include "exchange/curvature_file.h"
#include "exchange/domain_file.h"
#include "solver/input.h"
#include "solver/load_cases.h"
#include "solver/response/service_stress.h"
#include "solver/result_files.h"
#include "solver/run.h"
#include "solver/search/case_table.h"
#include "solver/search/interaction_surface.h"
#include "solver/search/search.h"
#include "solver/search/state_capture.h"
#include "solver/service_run.h"

namespace {

// Half a unit of the last decimal of a fixed field with `decimals` decimals.
constexpr double fixedTolerance(int decimals) { return 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9); }

// Nine significant digits: within 5e-9 of the value's size (a hair more for
// the last bit of the double).
double nineDigitTolerance(double value) { return 5.000001e-9 * std::fabs(value); }

// The tolerance scales with the written value, so a value written as exactly 0 must read back as
// exactly 0.
#define EXPECT_NINE_DIGITS(read, written) EXPECT_NEAR(read, written, nineDigitTolerance(written))

// ------------------------------------------------------------------ casi.out

TEST(ExchangeRoundTrip, CasiOutLinesReadBackAgainstTheCasesSent)
{
    // One case as sent, the solver's result written for it, and the verdict the window should read
    // back.
    struct Row {
        rz::LoadCase sent;
        rz::CaseCapacity result;
        velmora::Verdict verdict;
    };
    // Covers all four verdicts. Rows without capacity or utilisation leave those fields empty on
    // the line.
    const std::vector<Row> rows = {
        {{"SLU 1", -1234567.891234, 98765.4321987, -0.000123456789, 0},
         {rz::CaseVerdict::Ok, true, 123456.789012345, -0.000000123456789, true, 0.987654321987},
         velmora::Verdict::Ok},
        {{"big", 9.87654321e12, -1e-7, 3.3333333333333, 0},
         {rz::CaseVerdict::NotOk, true, -1.23456789012e11, 4.5e-12, true, 1.00000000049},
         velmora::Verdict::NotOk},
        {{"axial", -5e5, 0, 0, 0}, {rz::CaseVerdict::Ok, false, 0, 0, true, 0.123456789123}, velmora::Verdict::Ok},
        {{"far", 1e9, 1, 1, 0}, {rz::CaseVerdict::BeyondCapacity, false, 0, 0, false, 0},
         velmora::Verdict::BeyondCapacity},
        {{"lost", -0.000001, 2, -2, 0}, {rz::CaseVerdict::NotConverged, false, 0, 0, false, 0},
         velmora::Verdict::NotConverged},
    };
    // Header first, then one line per case in the same order the reader is given the cases.
    std::string text = rz::caseTableHeader();
    std::vector<velmora::LoadCase> cases;
    for (const Row& row : rows) {
        rz::appendCaseLine(text, row.sent, row.result);
        // The window's cases keep only name, N, Mx and My. The reader checks each line against the
        // case at its position.
        cases.push_back({row.sent.name, row.sent.N, row.sent.Mx, row.sent.My});
    }

    const velmora::CaseTableReading read = velmora::readCaseTable(text, cases);
    ASSERT_EQ(read.problem, "");
    ASSERT_EQ(read.results.size(), rows.size());
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(rows[k].sent.name);
        const velmora::CaseResult& r = read.results[k];
        const rz::CaseCapacity& w = rows[k].result;
        EXPECT_EQ(r.verdict, rows[k].verdict);
        // The capacity text is empty exactly when no capacity was written.
        EXPECT_EQ(r.mrxText.empty(), !w.hasCapacity);
        if (w.hasCapacity) {
            EXPECT_NINE_DIGITS(r.mrx, w.MRx);
            EXPECT_NINE_DIGITS(r.mry, w.MRy);
        }
        if (w.hasUtilisation) {
            EXPECT_NINE_DIGITS(r.utilisation, w.utilisation);
        }
    }
    // 123456.789012345 cut to nine significant digits.
    EXPECT_EQ(read.results[0].mrxText, "123456.789");
    EXPECT_EQ(read.results[1].utilisationText, "1");   // 1.00000000049 to nine digits
}

TEST(ExchangeRoundTrip, CasiOutLineBytes)
{
    std::string text;
    rz::appendCaseLine(text, {"C1", -1500.25, 0.000123456789, -2e10, 0},
                       {rz::CaseVerdict::NotOk, true, 12.5, -0.1, true, 1.25});
    // Tab-separated with CRLF. -2e10 is written in exponent form, 0.000123456789 in full. NotOk is
    // written as the text NON VERIFICATA.
    EXPECT_EQ(text, "C1\t-1500.25\t0.000123456789\t-2e+10\t12.5\t-0.1\t1.25\tNON VERIFICATA\r\n");
}

// -------------------------------------------------------------- superficie.out

TEST(ExchangeRoundTrip, SuperficieOutLevelsReadBackPointByPoint)
{
    constexpr int levels = 3;
    const double forces[levels] = {-1234567.89123, 0.000123456789, 98765432109.8};
    // Builds the same point for writing and for checking, so the exact angle constant does not
    // matter.
    auto pointOf = [](int level, int direction) {
        rz::DirectionResult r;
        const double angle = rz::surfaceAngle(direction) * 3.14159265358979 / 180;
        // The radius shrinks with the level. The term in the direction makes each direction's
        // radius differ, well below the nine digits written.
        const double radius = 123456.789012345 / level + 0.00000001234 * direction;
        // One point fails to converge, so its line carries no moments.
        r.converged = !(level == 2 && direction == 7);
        r.Mx = radius * std::cos(angle);
        r.My = radius * std::sin(angle);
        return r;
    };
    // Levels are numbered from 1, each with kSurfaceDirections lines.
    std::string text = rz::surfaceHeader();
    for (int level = 1; level <= levels; ++level)
        for (int d = 1; d <= rz::kSurfaceDirections; ++d)
            rz::appendSurfaceLine(text, level, forces[level - 1], rz::surfaceAngle(d), pointOf(level, d));

    const velmora::SurfaceReading read = velmora::readSurface(text);
    ASSERT_EQ(read.problem, "");
    // The read lines come back grouped into one entry per level, in level order.
    ASSERT_EQ(read.surface.levels.size(), std::size_t(levels));
    for (int level = 1; level <= levels; ++level) {
        const velmora::SurfaceLevel& l = read.surface.levels[level - 1];
        EXPECT_NINE_DIGITS(l.n, forces[level - 1]);
        ASSERT_EQ(l.points.size(), std::size_t(rz::kSurfaceDirections));
        for (int d = 1; d <= rz::kSurfaceDirections; ++d) {
            SCOPED_TRACE(testing::Message() << "level " << level << " direction " << d);
            const rz::DirectionResult w = pointOf(level, d);
            const velmora::SurfacePoint& p = l.points[d - 1];
            EXPECT_EQ(p.angle, rz::surfaceAngle(d));
            EXPECT_EQ(p.converged, w.converged);
            // An unconverged point has empty moment fields, so only its flag is compared.
            if (!w.converged) continue;
            // A component near zero of a large radius: nine digits of its own size.
            EXPECT_NEAR(p.mx, w.Mx, nineDigitTolerance(w.Mx) + 1e-300);
            EXPECT_NEAR(p.my, w.My, nineDigitTolerance(w.My) + 1e-300);
        }
    }
}

TEST(ExchangeRoundTrip, SuperficieOutLineBytes)
{
    rz::DirectionResult r;
    r.converged = true;
    r.Mx = -123456.7891234;
    r.My = 0.000012345678912;
    std::string text;
    rz::appendSurfaceLine(text, 12, -1e-3, 355, r);
    r.converged = false;
    rz::appendSurfaceLine(text, 3, 250000, 5, r);
    // Fields are level, N, angle, Mx, My and converged flag. An unconverged line has empty Mx and
    // My and a flag of 0.
    EXPECT_EQ(text, "12\t-0.001\t355\t-123456.789\t1.23456789e-05\t1\r\n3\t250000\t5\t\t\t0\r\n");
}

// ------------------------------------------------------------------ casi.in

TEST(ExchangeRoundTrip, CasiInWrittenByTheWindowReadsBackExactlyInTheSolver)
{
    // Names with a space, a '#', nothing and a tab. Values needing all 17 digits (0.1 + 0.2), near
    // the bottom of the range (-1e-300), negative zero and a third.
    const std::vector<velmora::LoadCase> cases = {
        {"SLU 1 # vento", -1234567.891234567, 0.1 + 0.2, -1e-300},
        {"", 9.87654321098765e15, -0.000123456789012345, 3.0},
        {"tab\there", 0, -0.0, 1.0 / 3.0},
    };
    // The first two fields are read back as table.n and table.fct.
    const velmora::ServiceParameters parameters{7.123456789012345, 0.000001, 1, 1};
    // The same cases are written once as a plain capacities file and once as a service file that
    // leads with its parameters.
    for (const bool service : {false, true}) {
        SCOPED_TRACE(service ? "service" : "capacities");
        const std::string text = service ? velmora::serviceCaseFileText(parameters, cases)
                                         : velmora::loadCaseFileText(cases);
        rz::LoadCaseTable table;
        std::string error;
        ASSERT_TRUE(rz::readLoadCaseText(text, "casi.in", table, error)) << error;
        EXPECT_EQ(table.hasParameters, service);
        if (service) {
            EXPECT_EQ(table.n, parameters.n);
            EXPECT_EQ(table.fct, parameters.fct);
        }
        ASSERT_EQ(table.cases.size(), cases.size());
        // Spaces, '#' and tabs become '_'. An empty name becomes '-'.
        const char* names[] = {"SLU_1___vento", "-", "tab_here"};
        for (std::size_t k = 0; k < cases.size(); ++k) {
            EXPECT_EQ(table.cases[k].name, names[k]);
            // Exact equality. -0.0 passes since == treats it as equal to 0.
            EXPECT_EQ(table.cases[k].N, cases[k].n);
            EXPECT_EQ(table.cases[k].Mx, cases[k].mx);
            EXPECT_EQ(table.cases[k].My, cases[k].my);
        }
    }
}

// --------------------------------------------------------------------- 1.in

// A 30 x 50 rectangle shifted to negative coordinates, four bars of awkward
// areas, two FRP strips, a negative axial force and eccentricities.
velmora::SectionModel awkwardModel()
{
    // Every field is text as typed in the window, and is only turned into numbers when written or
    // parsed.
    velmora::SectionModel model;
    model.axialForce = "-1234567.891";
    model.ex = "-0.57735";
    model.ey = "1.000001";
    // Typed in percent; read back as 0.000123.
    model.tolerance = "0.0123";
    model.nd = "37";
    model.vertexCount = "4";
    model.vertices = {{"-15.125", "-25.5"}, {"14.875", "-25.5"}, {"14.875", "24.5"}, {"-15.125", "24.5"}};
    model.barCount = "4";
    model.bars = {{"-12.125", "-22.5", "2.0106193"},
                  {"11.875", "-22.5", "2.01"},
                  {"11.875", "21.5", "3.1415927"},
                  {"-12.125", "21.5", "0.785"}};
    model.stripCount = "2";
    model.strips = {{"-15.125", "-25.5", "14.875", "-25.5", "0.165"},
                    {"14.875", "-25.5", "14.875", "24.5", "0.0123456"}};
    model.frpModulus = "230000";
    model.frpUltimateStrain = "0.015";
    velmora::confirmConcreteLaw(model);
    return model;
}

// Parses a typed field to compare it with what the solver read.
double number(const std::string& text) { return std::stod(text); }

// 1.in writes N, ex, ey and the tolerance in full, coordinates "###.000"
// (0.5e-3), bar areas "###.000000" (0.5e-6) and strip thicknesses
// "###.00000" (0.5e-5).
constexpr double kCoordinate = fixedTolerance(3), kArea = fixedTolerance(6), kThickness = fixedTolerance(5);

TEST(ExchangeRoundTrip, OneInWrittenByTheWindowReadsBackInTheSolver)
{
    velmora::SectionModel model = awkwardModel();
    // MomentCurvature is written as analysis type 2 (checked below).
    const std::string bytes = velmora::inputFileBytes(model, velmora::AnalysisCode::MomentCurvature);
    rz::InputData in;
    rz::InputError error;
    // On failure, prints the solver's message and the whole file written.
    ASSERT_TRUE(rz::readInputText(bytes, "1.in", in, error)) << error.message << "\n" << bytes;

    // N, ex and ey are written in full, so they must match exactly.
    EXPECT_EQ(in.N, number(model.axialForce));
    EXPECT_EQ(in.ex, number(model.ex));
    EXPECT_EQ(in.ey, number(model.ey));
    EXPECT_EQ(in.nd, 37);
    EXPECT_EQ(in.analysisType, 2);
    EXPECT_NEAR(in.tolerance, number(model.tolerance) / 100, 1e-15);   // typed in percent
    ASSERT_EQ(in.nVertices, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(in.vx[k], number(model.vertices[k].x), kCoordinate);
        EXPECT_NEAR(in.vy[k], number(model.vertices[k].y), kCoordinate);
    }
    ASSERT_EQ(in.nBars, 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(in.barX[k], number(model.bars[k].x), kCoordinate);
        EXPECT_NEAR(in.barY[k], number(model.bars[k].y), kCoordinate);
        EXPECT_NEAR(in.barArea[k], number(model.bars[k].area), kArea);
    }
    // The flag is 1 for this model, which has two strips.
    EXPECT_EQ(in.frpFlag, 1);
    ASSERT_EQ(in.nStrips, 2);
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(in.stripX1[k], number(model.strips[k].xIn), kCoordinate);
        EXPECT_NEAR(in.stripY1[k], number(model.strips[k].yIn), kCoordinate);
        EXPECT_NEAR(in.stripX2[k], number(model.strips[k].xFin), kCoordinate);
        EXPECT_NEAR(in.stripY2[k], number(model.strips[k].yFin), kCoordinate);
        EXPECT_NEAR(in.stripT[k], number(model.strips[k].spess), kThickness);
    }
    EXPECT_EQ(in.frp.E1, 230000);
    EXPECT_EQ(in.frp.eps1, 0.015);
}

// The section of the awkward model as a run builds it (coordinates relative
// to its lower left corner, FRP fibres laid along the strips).
std::unique_ptr<rz::Section> awkwardSection()
{
    velmora::SectionModel model = awkwardModel();
    auto s = std::make_unique<rz::Section>();
    rz::InputError error;
    // The run's own reader parses the written 1.in. The function returns null if it refuses, which
    // each caller asserts against.
    if (!rz::readInputText(velmora::inputFileBytes(model, velmora::AnalysisCode::UltimateMoments), "1.in", s->in,
                           error))
        return nullptr;
    // After this, s.model holds the bars and FRP fibres, and s.refX and s.refY give the offset
    // back to 1.in's coordinates (used by the checks below).
    rz::prepareSection(*s);
    return s;
}

// ---------------------------------------------------------------- stato.out

TEST(ExchangeRoundTrip, StatoOutStateReadsBackIntoThePicture)
{
    const auto section = awkwardSection();
    ASSERT_NE(section, nullptr);
    rz::Section& s = *section;
    rz::FibreModel& m = s.model;
    ASSERT_EQ(m.bars.count, 4);
    ASSERT_TRUE(m.frp.present);
    for (int k = 0; k < m.bars.count; ++k) {
        // Signs alternate and sizes grow with the index, so a swapped or sign-dropped bar shows.
        m.bars.strain[k] = (k % 2 ? -1 : 1) * 0.00123456789012345678 * (k + 1);   // F24.15
        m.bars.stress[k] = -391.304347826087 * (k + 1) + 0.0000004;               // F20.6
    }
    // Fibres are stored strip after strip, perStrip to a strip.
    const int fibres = m.frp.nStrips * m.frp.perStrip;
    for (int k = 0; k < fibres; ++k) {
        m.frp.strain[k] = -0.0000000000000004 - 0.000123456789 * k;
        m.frp.stress[k] = -230000 * 0.000123456789 * k;
    }
    rz::StatePicture p;
    // The comma operator chains the assignments into one statement.
    p.analysis = 2, p.step = 1, p.steps = 20;
    p.a = -0.707106781186547524, p.b = 0.70710678118654752, p.c = -123.456789012345678, p.q = -1;   // F36.15
    p.h = 0.0000123456789012345;
    p.epsC = 0.0035, p.epsY = 0.00195652173913, p.epsS = 0.0675, p.epsF = 0.015;   // F24.15
    p.epsc = 0.00349999999999999, p.xc = -15.125, p.yc = 24.4999996;          // F24.15, F20.6
    p.epss = -0.0123456789, p.bar = 3;
    p.N = -1234567.891234, p.Mx = 98765432.123456789, p.My = -0.0000004;     // F36.6
    p.xG = -0.1234567, p.yG = 0.000000499;
    p.zoneN = 2345678.9, p.zoneMx = -1e-7, p.zoneMy = 1e8 + 0.5e-6, p.zoneArea = 765.4321;
    std::string text;
    rz::appendStateRecords(text, s, p);

    // Empty when the text cannot be read. A failure prints its first 400 characters.
    const auto read = velmora::readUltimateState(text);
    ASSERT_TRUE(read.has_value()) << text.substr(0, 400);
    const velmora::UltimateState& r = *read;
    // The plane and strains are fixed fields with 15 decimals; coordinates, forces and stresses
    // with 6.
    const double line = fixedTolerance(15), strain = fixedTolerance(15), value = fixedTolerance(6);
    // Adds a small relative term for large values, where a fixed field's last decimal nears a
    // double's own resolution. For Mx ≈ 9.9e7 that is about 4e-8 beside 5e-7.
    auto wide = [](double tolerance, double v) { return tolerance + 4e-16 * std::fabs(v); };
    EXPECT_EQ(r.analysis, 2);
    EXPECT_EQ(r.step, 1);
    EXPECT_EQ(r.steps, 20);
    EXPECT_NEAR(r.a, p.a, line);
    EXPECT_NEAR(r.b, p.b, line);
    EXPECT_NEAR(r.c, p.c, wide(line, p.c));
    EXPECT_EQ(r.q, -1);
    EXPECT_NEAR(r.h, p.h, line);
    EXPECT_NEAR(r.epsCu, p.epsC, strain);
    EXPECT_NEAR(r.epsYield, p.epsY, strain);
    EXPECT_NEAR(r.epsSu, p.epsS, strain);
    EXPECT_NEAR(r.epsFu, p.epsF, strain);
    EXPECT_NEAR(r.epsc, p.epsc, strain);
    EXPECT_NEAR(r.extremeConcrete.x, p.xc, value);
    EXPECT_NEAR(r.extremeConcrete.y, p.yc, value);
    EXPECT_NEAR(r.epss, p.epss, strain);
    EXPECT_EQ(r.epssBar, 3);
    EXPECT_NEAR(r.N, p.N, wide(value, p.N));
    EXPECT_NEAR(r.Mx, p.Mx, wide(value, p.Mx));
    EXPECT_NEAR(r.My, p.My, value);
    EXPECT_NEAR(r.centroid.x, p.xG, value);
    EXPECT_NEAR(r.centroid.y, p.yG, value);
    EXPECT_NEAR(r.zoneN, p.zoneN, wide(value, p.zoneN));
    EXPECT_NEAR(r.zoneMx, p.zoneMx, value);
    EXPECT_NEAR(r.zoneMy, p.zoneMy, wide(value, p.zoneMy));
    EXPECT_NEAR(r.zoneArea, p.zoneArea, value);

    // The outline, bars and fibres in the coordinates of 1.in.
    ASSERT_EQ(r.outline.size(), std::size_t(s.in.nVertices));
    // The outline comes back in 1.in's coordinates, with the run's offset added back.
    for (int k = 0; k < s.in.nVertices; ++k) {
        EXPECT_NEAR(r.outline[k].x, s.in.vx[k] + s.refX, value);
        EXPECT_NEAR(r.outline[k].y, s.in.vy[k] + s.refY, value);
    }
    // So the first vertex is the one typed, {-15.125, -25.5}.
    EXPECT_NEAR(r.outline[0].x, -15.125, value);
    EXPECT_NEAR(r.outline[0].y, -25.5, value);
    ASSERT_EQ(r.bars.size(), std::size_t(m.bars.count));
    for (int k = 0; k < m.bars.count; ++k) {
        SCOPED_TRACE(testing::Message() << "bar " << k + 1);
        // Bars are numbered from 1.
        EXPECT_EQ(r.bars[k].number, k + 1);
        EXPECT_NEAR(r.bars[k].at.x, m.bars.x[k] + s.refX, value);
        EXPECT_NEAR(r.bars[k].at.y, m.bars.y[k] + s.refY, value);
        EXPECT_NEAR(r.bars[k].area, m.bars.area[k], value);
        EXPECT_NEAR(r.bars[k].strain, m.bars.strain[k], strain);
        EXPECT_NEAR(r.bars[k].stress, m.bars.stress[k], value);
    }
    EXPECT_NEAR(r.bars[0].at.x, -12.125, value);
    EXPECT_EQ(r.fibresPerStrip, m.frp.perStrip);
    ASSERT_EQ(r.fibres.size(), std::size_t(fibres));
    for (int k = 0; k < fibres; ++k) {
        SCOPED_TRACE(testing::Message() << "fibre " << k + 1);
        // Strip and fibre numbers count from 1, strip-major. For example, index perStrip is strip
        // 2, fibre 1.
        EXPECT_EQ(r.fibres[k].strip, k / m.frp.perStrip + 1);
        EXPECT_EQ(r.fibres[k].fibre, k % m.frp.perStrip + 1);
        EXPECT_NEAR(r.fibres[k].at.x, m.frp.x[k] + s.refX, value);
        EXPECT_NEAR(r.fibres[k].at.y, m.frp.y[k] + s.refY, value);
        // Every fibre of a strip carries that strip's fibre area.
        EXPECT_NEAR(r.fibres[k].area, m.frp.stripFibreArea[k / m.frp.perStrip], value);
        EXPECT_NEAR(r.fibres[k].strain, m.frp.strain[k], strain);
        EXPECT_NEAR(r.fibres[k].stress, m.frp.stress[k], value);
    }
}

// -------------------------------------------------------------- tensioni.out

TEST(ExchangeRoundTrip, TensioniOutLinesReadBackAgainstTheCasesSent)
{
    const auto section = awkwardSection();
    ASSERT_NE(section, nullptr);
    rz::ServiceSection sec;
    // The service section is built from the prepared section and two service parameters. The
    // asserts confirm it has both bars and strips for the FRP column.
    rz::buildServiceSection(*section, {7.123456789, 0.000123456}, sec);
    ASSERT_GT(sec.nBars, 0);
    ASSERT_GT(sec.nStrips, 0);

    struct Row {
        rz::LoadCase sent;
        rz::ServiceResult result;
    };
    // A cracked case with a neutral-axis depth, an uncracked case under uniform strain with no
    // depth, and a third left unbalanced.
    std::vector<Row> rows(3);
    rows[0].sent = {"SLE rara", -1234567.891234, 98765.4321987, -0.000123456789, 0};
    rz::ServiceResult& cracked = rows[0].result;
    cracked.balanced = true, cracked.cracked = true;
    cracked.plane = {-0.000123456789, 0.00000123456789, -0.0000098765};
    cracked.hasDepth = true, cracked.depth = 12.3456789012345;
    cracked.sigmaC = 12.3456789123, cracked.vertexC = 2;
    cracked.sigmaSMin = -391.304347826, cracked.sigmaSMax = 0.000000123456789;
    // The bar indices are zero-based here and read back one higher.
    cracked.barMin = 0, cracked.barMax = 3;
    cracked.sigmaFMin = -1234.56789012;
    rows[1].sent = {"uniform", 5e6, 0, 0, 0};
    rz::ServiceResult& uniform = rows[1].result;   // no neutral axis
    uniform.balanced = true;
    uniform.plane = {0.0004, 0, 0};
    uniform.sigmaC = 9.87654321e-3, uniform.vertexC = 0;
    uniform.sigmaSMin = uniform.sigmaSMax = 71.2345678912;
    uniform.barMin = 2, uniform.barMax = 1;
    uniform.sigmaFMin = 0;
    rows[2].sent = {"troppo", -9.87654321e12, 1, -1, 0};   // not balanced

    std::string text = rz::serviceHeader();
    std::vector<velmora::LoadCase> cases;
    for (const Row& row : rows) {
        // Each line needs both sections as well as the case and its result.
        rz::appendServiceLine(text, *section, sec, row.sent, row.result);
        cases.push_back({row.sent.name, row.sent.N, row.sent.Mx, row.sent.My});
    }

    const velmora::ServiceTableReading read = velmora::readServiceTable(text, cases);
    ASSERT_EQ(read.problem, "") << text;
    ASSERT_EQ(read.results.size(), rows.size());
    // Only the two balanced rows carry values to compare.
    for (std::size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(rows[k].sent.name);
        const velmora::ServiceCaseResult& r = read.results[k];
        const rz::ServiceResult& w = rows[k].result;
        EXPECT_NE(r.verdict, velmora::ServiceVerdict::Unbalanced);
        EXPECT_NE(r.verdict, velmora::ServiceVerdict::Failed);
        EXPECT_EQ(r.hasDepth(), w.hasDepth);
        if (w.hasDepth) {
            EXPECT_NINE_DIGITS(r.depth, w.depth);
        }
        EXPECT_NINE_DIGITS(r.sigmaC, w.sigmaC);
        EXPECT_NINE_DIGITS(r.sigmaSMin, w.sigmaSMin);
        EXPECT_NINE_DIGITS(r.sigmaSMax, w.sigmaSMax);
        // The section has strips, so an FRP stress is present.
        EXPECT_TRUE(r.hasFrp());
        EXPECT_NINE_DIGITS(r.sigmaF, w.sigmaFMin);
        EXPECT_EQ(r.cracked, w.cracked);
        EXPECT_EQ(r.barMin, w.barMin + 1);
        EXPECT_EQ(r.barMax, w.barMax + 1);
    }
    // -391.304347826 cut to nine significant digits.
    EXPECT_EQ(read.results[0].sigmaSMinText, "-391.304348");
    // The unbalanced row reads back with that verdict and no depth.
    EXPECT_EQ(read.results[2].verdict, velmora::ServiceVerdict::Unbalanced);
    EXPECT_FALSE(read.results[2].hasDepth());
}

}  // namespace
