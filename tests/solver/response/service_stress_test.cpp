// Service stresses of the elastic section: the textbook cracked beam, the
// stresses integrated back here by a quadrature of their own (a clip of the
// outline of its own, triangles with the three-midpoint rule, exact for the
// quadratic integrands) against the load on biaxial cases of the L, the
// circle and the FRP beam, the uncracked section against the gross
// transformed section in closed form, and the loads no plane can carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/solver/support/independent_check.h"
#include "solver/input.h"
#include "tests/solver/support/section_fixtures.h"
#include "solver/response/service_stress.h"

namespace {

const std::filesystem::path kExamples = std::filesystem::path(VELMORA_SOURCE_DIR) / "examples";

rz::InputData example(const char* name) {
    rz::InputData in;
    rz::InputError error;
    EXPECT_TRUE(rz::readInput((kExamples / name / "1.in").string(), in, error)) << error.message;
    return in;
}

struct Service {
    std::unique_ptr<rz::Section> section;
    std::unique_ptr<rz::ServiceSection> sec = std::make_unique<rz::ServiceSection>();
};

Service serviceOf(const rz::InputData& in, double n, double fct) {
    Service s;
    s.section = rzcheck::buildSection(in);
    rz::buildServiceSection(*s.section, rz::ServiceParameters{n, fct}, *s.sec);
    return s;
}

// A rectangle from (0, 0) with steel of Es = 200 GPa, no bars yet.
rz::InputData rectangle(double width, double height) {
    rz::InputData in;
    rzcheck::setRectangle(in, width, height);
    in.concrete = rzcheck::concreteBilinear();
    in.steel = rzcheck::steelElasticPlastic();
    in.tolerance = 1e-4;
    in.nd = 30;
    in.analysisType = 6;
    return in;
}

// The textbook beam: 300 x 450, three bars of 450 mm2 at 60 mm from the
// bottom, Ec 30.1 GPa, Es 200 GPa.
rz::InputData textbookBeam() {
    rz::InputData in = rectangle(300, 450);
    for (double x : {50.0, 150.0, 250.0}) rzcheck::addBar(in, x, 60, 450);
    return in;
}
constexpr double kTextbookN = 200.0 / 30.1;

TEST(ServiceStress, TextbookCrackedBeamAtHundredKilonewtonMetres) {
    const Service s = serviceOf(textbookBeam(), kTextbookN, 0);
    const rz::ServiceResult r = rz::solveServiceCase(*s.sec, 0, 100e6, 0);
    ASSERT_TRUE(r.balanced);
    EXPECT_TRUE(r.cracked);
    EXPECT_NEAR(r.depth, 125, 0.01 * 125);
    EXPECT_NEAR(r.sigmaC, 15.3, 0.01 * 15.3);
    EXPECT_NEAR(r.sigmaSMin, -213, 0.01 * 213);
    // The cracked rectangle in closed form: b x^2 / 2 = n As (d - x).
    const double b = 300, d = 390, As = 1350, n = kTextbookN;
    const double x = (-n * As + std::sqrt(n * As * n * As + 2 * b * n * As * d)) / b;
    const double I = b * x * x * x / 3 + n * As * (d - x) * (d - x);
    EXPECT_NEAR(r.depth, x, 1e-9 * x);
    EXPECT_NEAR(r.sigmaC, 100e6 * x / I, 1e-9 * r.sigmaC);
    EXPECT_NEAR(r.sigmaSMin, -n * 100e6 * (d - x) / I, 1e-9 * std::fabs(r.sigmaSMin));
    EXPECT_NEAR(r.sigmaSMax, r.sigmaSMin, 1e-9 * std::fabs(r.sigmaSMin));
    EXPECT_EQ(r.vertexC == 2 || r.vertexC == 3, true);   // a top corner
}

// ---- the stresses integrated back, independently ---------------------------

struct Forces {
    double N = 0, Mx = 0, My = 0;
};

// Integral of s * (1, y - yG, x - xG) over the triangle, s linear: the rule
// of the three edge midpoints is exact for the quadratic integrand.
void addTriangle(double x0, double y0, double x1, double y1, double x2, double y2,
                 const std::function<double(double, double)>& stress, double xG, double yG, Forces& f) {
    const double area = ((x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0)) / 2;
    const double mx[] = {(x0 + x1) / 2, (x1 + x2) / 2, (x2 + x0) / 2};
    const double my[] = {(y0 + y1) / 2, (y1 + y2) / 2, (y2 + y0) / 2};
    for (int k = 0; k < 3; ++k) {
        const double s = stress(mx[k], my[k]) * area / 3;
        f.N += s;
        f.Mx += s * (my[k] - yG);
        f.My += s * (mx[k] - xG);
    }
}

Forces integrate(const rz::Section& section, const rz::ServiceSection& sec, const rz::ServiceResult& r) {
    const rz::InputData& in = section.in;
    const double xG = section.props.xGc, yG = section.props.yGc;
    const auto strain = [&](double x, double y) {
        return r.plane.e0 + r.plane.kx * (x - xG) + r.plane.ky * (y - yG);
    };
    // The concrete carrying stress: the outline, cut at eps = 0 when cracked.
    std::vector<double> px, py;
    for (int i = 0; i < in.nVertices; ++i) {
        const double ax = in.vx[i], ay = in.vy[i], bx = in.vx[i + 1], by = in.vy[i + 1];
        const double ea = strain(ax, ay), eb = strain(bx, by);
        const bool aIn = !r.cracked || ea >= 0, bIn = !r.cracked || eb >= 0;
        if (aIn) {
            px.push_back(ax);
            py.push_back(ay);
        }
        if (aIn != bIn) {
            const double t = ea / (ea - eb);
            px.push_back(ax + t * (bx - ax));
            py.push_back(ay + t * (by - ay));
        }
    }
    Forces f;
    const auto concrete = [&](double x, double y) { return sec.Ec * strain(x, y); };
    for (std::size_t k = 1; k + 1 < px.size(); ++k)
        addTriangle(px[0], py[0], px[k], py[k], px[k + 1], py[k + 1], concrete, xG, yG, f);
    for (int k = 0; k < in.nBars; ++k) {
        const double s = sec.Es * strain(in.barX[k], in.barY[k]) * in.barArea[k];
        f.N += s;
        f.Mx += s * (in.barY[k] - yG);
        f.My += s * (in.barX[k] - xG);
    }
    // FRP: two-point Gauss on many pieces of each strip, tension only; the
    // one piece holding the kink is split at it.
    for (int k = 0; k < in.nStrips && section.model.frp.present; ++k) {
        const double x1 = in.stripX1[k], y1 = in.stripY1[k], x2 = in.stripX2[k], y2 = in.stripY2[k];
        const double L = std::hypot(x2 - x1, y2 - y1), e1 = strain(x1, y1), e2 = strain(x2, y2);
        std::vector<double> cuts{0, 1};
        if (e1 * e2 < 0) cuts.insert(cuts.begin() + 1, e1 / (e1 - e2));
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
            const double a = cuts[c], b = cuts[c + 1];
            for (double g : {-1 / std::sqrt(3.0), 1 / std::sqrt(3.0)}) {
                const double t = (a + b) / 2 + g * (b - a) / 2;
                const double x = x1 + t * (x2 - x1), y = y1 + t * (y2 - y1);
                const double s = sec.Ef * std::min(strain(x, y), 0.0) * in.stripT[k] * L * (b - a) / 2;
                f.N += s;
                f.Mx += s * (y - yG);
                f.My += s * (x - xG);
            }
        }
    }
    return f;
}

struct BalanceCase {
    const char* name;
    const char* example;
    double n, fct;
    double N, Mx, My;
    bool cracked;
};

const BalanceCase kBalanceCases[] = {
    {"L biaxial", "l-section", 15, 0, 800e3, 150e6, 80e6, true},
    {"L biaxial without N", "l-section", 15, 0, 0, -100e6, 60e6, true},
    {"L biaxial in tension", "l-section", 15, 0, -100e3, 50e6, -120e6, true},
    {"L mostly compressed", "l-section", 15, 0, 3e6, 30e6, 20e6, false},
    {"L below fct", "l-section", 15, 3, 3e6, 200e6, 100e6, false},
    {"L beyond fct", "l-section", 15, 1, 3e6, 400e6, 200e6, true},
    {"circle biaxial", "circular-column", 15, 0, 1500e3, 120e6, 90e6, true},
    {"circle biaxial in tension", "circular-column", 15, 0, -300e3, -40e6, 70e6, true},
    {"circle small bending", "circular-column", 15, 0, 1500e3, 5e6, -5e6, false},
    {"circle n 6", "circular-column", 6, 0, 500e3, 150e6, -150e6, true},
    {"FRP beam in bending", "frp-strips", 15, 0, 0, 120e6, 0, true},
    {"FRP beam biaxial", "frp-strips", 15, 0, 100e3, 80e6, 15e6, true},
};

void PrintTo(const BalanceCase& c, std::ostream* os) { *os << c.name; }

class Balance : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(Balance, StressesGiveBackTheLoad) {
    const BalanceCase& c = GetParam();
    const Service s = serviceOf(example(c.example), c.n, c.fct);
    const rz::ServiceResult r = rz::solveServiceCase(*s.sec, c.N, c.Mx, c.My);
    ASSERT_TRUE(r.balanced);
    EXPECT_EQ(r.cracked, c.cracked);
    const Forces f = integrate(*s.section, *s.sec, r);
    const double L = s.sec->extent;
    const double scale = std::max({std::fabs(c.N), std::fabs(c.Mx) / L, std::fabs(c.My) / L});
    EXPECT_NEAR(f.N, c.N, 1e-6 * scale);
    EXPECT_NEAR(f.Mx, c.Mx, 1e-6 * scale * L);
    EXPECT_NEAR(f.My, c.My, 1e-6 * scale * L);
    // The solver's own sums say the same.
    EXPECT_NEAR(r.N, c.N, 1e-9 * scale);
    EXPECT_NEAR(r.Mx, c.Mx, 1e-9 * scale * L);
    EXPECT_NEAR(r.My, c.My, 1e-9 * scale * L);
    // Cracked: no concrete stretched inside the outline's compressed part.
    if (r.cracked) {
        EXPECT_GE(r.sigmaC, 0);
    }
    if (s.sec->nStrips > 0) {
        EXPECT_LE(r.sigmaFMin, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Balance, ::testing::ValuesIn(kBalanceCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// ---- the uncracked section against the gross transformed section -----------

TEST(ServiceStress, UncrackedSectionIsTheGrossTransformedSection) {
    // 300 x 600, two bars of 1000 at the bottom, one of 400 at the top left:
    // the transformed centroid lies off both axes of the concrete's.
    rz::InputData in = rectangle(300, 600);
    rzcheck::addBar(in, 50, 50, 1000);
    rzcheck::addBar(in, 250, 50, 1000);
    rzcheck::addBar(in, 50, 550, 400);
    const double n = 8, N = 2e6, Mx = 40e6, My = -15e6;
    const Service s = serviceOf(in, n, 0);
    const rz::ServiceResult r = rz::solveServiceCase(*s.sec, N, Mx, My);
    ASSERT_TRUE(r.balanced);
    EXPECT_FALSE(r.cracked);

    // Closed form, in concrete stress units: area, centroid, central moments.
    const double Ec = 200000 / n;
    const double bx[] = {50, 250, 50}, by[] = {50, 50, 550}, ba[] = {1000, 1000, 400};
    double A = 300 * 600, Sx = A * 150, Sy = A * 300;
    for (int k = 0; k < 3; ++k) {
        A += n * ba[k];
        Sx += n * ba[k] * bx[k];
        Sy += n * ba[k] * by[k];
    }
    const double xt = Sx / A, yt = Sy / A;
    double Jxx = 600.0 * 300 * 300 * 300 / 12 + 300 * 600 * (150 - xt) * (150 - xt);
    double Jyy = 300.0 * 600 * 600 * 600 / 12 + 300 * 600 * (300 - yt) * (300 - yt);
    double Jxy = 300 * 600 * (150 - xt) * (300 - yt);
    for (int k = 0; k < 3; ++k) {
        Jxx += n * ba[k] * (bx[k] - xt) * (bx[k] - xt);
        Jyy += n * ba[k] * (by[k] - yt) * (by[k] - yt);
        Jxy += n * ba[k] * (bx[k] - xt) * (by[k] - yt);
    }
    // The moments about the transformed centroid.
    const double Mxt = Mx - N * (yt - 300), Myt = My - N * (xt - 150);
    const double D = Jxx * Jyy - Jxy * Jxy;
    const double kx = (Myt * Jyy - Mxt * Jxy) / D, ky = (Mxt * Jxx - Myt * Jxy) / D;
    const auto sigma = [&](double x, double y) { return N / A + kx * (x - xt) + ky * (y - yt); };

    double top = -HUGE_VAL;
    for (double x : {0.0, 300.0})
        for (double y : {0.0, 600.0}) top = std::max(top, sigma(x, y));
    EXPECT_NEAR(r.sigmaC, top, 1e-9 * top);
    double smin = HUGE_VAL, smax = -HUGE_VAL;
    for (int k = 0; k < 3; ++k) {
        smin = std::min(smin, n * sigma(bx[k], by[k]));
        smax = std::max(smax, n * sigma(bx[k], by[k]));
    }
    EXPECT_NEAR(r.sigmaSMin, smin, 1e-9 * smax);
    EXPECT_NEAR(r.sigmaSMax, smax, 1e-9 * smax);
    EXPECT_NEAR(r.plane.e0 * Ec, sigma(150, 300), 1e-9 * top);
    EXPECT_NEAR(r.plane.kx * Ec, kx, 1e-9 * std::fabs(kx));
    EXPECT_NEAR(r.plane.ky * Ec, ky, 1e-9 * std::fabs(ky));
}

TEST(ServiceStress, TensionUpToFctKeepsTheSectionWholeBeyondItCracks) {
    const rz::InputData in = textbookBeam();
    // The gross section's tension at the bottom under 20 kNm is about 2 MPa.
    const Service below = serviceOf(in, kTextbookN, 2.5);
    const Service beyond = serviceOf(in, kTextbookN, 1.5);
    const Service none = serviceOf(in, kTextbookN, 0);
    const rz::ServiceResult rb = rz::solveServiceCase(*below.sec, 0, 20e6, 0);
    const rz::ServiceResult ra = rz::solveServiceCase(*beyond.sec, 0, 20e6, 0);
    const rz::ServiceResult r0 = rz::solveServiceCase(*none.sec, 0, 20e6, 0);
    ASSERT_TRUE(rb.balanced && ra.balanced && r0.balanced);
    EXPECT_FALSE(rb.cracked);
    EXPECT_TRUE(ra.cracked);
    EXPECT_GT(rb.depth, 200);   // about half the depth
    EXPECT_NEAR(ra.depth, r0.depth, 1e-12 * r0.depth);
    EXPECT_NEAR(ra.sigmaSMin, r0.sigmaSMin, 1e-12 * std::fabs(r0.sigmaSMin));
    // Cracking moves the stress from the concrete to the bars.
    EXPECT_LT(ra.sigmaSMin, 3 * rb.sigmaSMin);
}

// ---- loads that no plane carries -------------------------------------------

TEST(ServiceStress, LoadsNoPlaneCarriesAreNamedSo) {
    const Service noBars = serviceOf(rectangle(300, 500), 15, 0);
    const Service beam = serviceOf(textbookBeam(), kTextbookN, 0);
    struct {
        const char* what;
        const Service& s;
        double N, Mx, My;
        bool balanced;
    } cases[] = {
        {"tension without bars", noBars, -1e5, 0, 0, false},
        {"compression outside the outline", noBars, 1e6, 1e6 * 400, 0, false},
        {"compression outside the outline, biaxial", noBars, 1e6, 1e6 * 200, 1e6 * 200, false},
        {"compression inside the outline", noBars, 1e6, 1e6 * 200, 0, true},
        {"pure tension on one row of bars", beam, -1e5, 0, 0, false},
        {"tension through the row of bars", beam, -1e5, -1e5 * (60 - 225), 0, true},
        {"a moment about the row of bars, no concrete compressed", beam, -1e5, -1e5 * (60 - 225), 1e5, false},
    };
    for (const auto& c : cases) {
        const rz::ServiceResult r = rz::solveServiceCase(*c.s.sec, c.N, c.Mx, c.My);
        EXPECT_EQ(r.balanced, c.balanced) << c.what;
    }
}

}  // namespace
