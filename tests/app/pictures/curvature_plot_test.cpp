#include "app/pictures/curvature_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

using namespace velmora;

namespace {

const CurvatureComponent kAll[] = {CurvatureComponent::X, CurvatureComponent::Y, CurvatureComponent::Combined};

// The zero record and 20 steps up to the ultimate state: Mx = 10 s,
// My = my s, curvatures 1e-6 s split by kx and ky.
std::vector<CurvatureRecord> steps(double my = -2.0, double kx = 1.0, double ky = 0.5)
{
    std::vector<CurvatureRecord> records(1);
    for (int s = 1; s <= 20; ++s) {
        CurvatureRecord r;
        r.mx = 10.0 * s;
        r.my = my * s;
        r.curvature = 1e-6 * s;
        r.curvatureX = kx * 1e-6 * s;
        r.curvatureY = -ky * 1e-6 * s;
        r.mtot = std::hypot(r.mx, r.my);
        records.push_back(r);
    }
    return records;
}

std::vector<std::string> redLabels(const Drawing& d)
{
    std::vector<std::string> out;
    for (const Text& t : shapesOf<Text>(d))
        if (t.colour == kRed && t.pixels == kSmallTextPixels) out.push_back(t.text);
    return out;
}

TEST(CurvaturePlot, TwentyOneRecordsTwentySegments)
{
    struct Case { CurvatureComponent c; std::size_t circles; std::size_t tableRows; int width; Colour colour; };
    const Case cases[] = {
        {CurvatureComponent::X, 20, 20, 3, kBlue},
        {CurvatureComponent::Y, 20, 20, 5, kBlue},
        {CurvatureComponent::Combined, 21, 21, 3, kBlack},
    };
    for (const Case& c : cases) {
        const CurvatureFamily& f = curvatureFamily(c.c);
        const auto d = curvatureDrawing(f, steps());
        ASSERT_TRUE(d);
        std::size_t segments = 0;
        for (const Line& l : shapesOf<Line>(*d)) segments += l.colour == c.colour && l.width == c.width;
        EXPECT_EQ(segments, 20u) << f.windowName;
        const auto circles = shapesOf<Circle>(*d);
        EXPECT_EQ(circles.size(), c.circles) << f.windowName;
        EXPECT_EQ(circles.back().radius, 60);
        // The last circle is the ultimate state at the far corner of the plot area.
        EXPECT_NEAR(circles.back().centre.x, f.width - 500, 1e-9);
        EXPECT_NEAR(circles.back().centre.y, 500, 1e-9);
        EXPECT_EQ(curvatureTable(f, steps()).size(), c.tableRows) << f.windowName;
        EXPECT_EQ(redLabels(*d).size(), 14u);
    }
}

TEST(CurvaturePlot, TableFormats)
{
    struct Case { CurvatureComponent c; std::string moment; std::string curvature; };
    const Case cases[] = {
        // Curvatures of about 1e-6 per mm with four significant digits, the
        // factor in the header.
        {CurvatureComponent::X, "20.000", "2.000"},
        {CurvatureComponent::Y, "-4.000", "-1.000"},
        {CurvatureComponent::Combined, "20.396", "2.000"},
    };
    for (const Case& c : cases) {
        const auto rows = curvatureTable(curvatureFamily(c.c), steps());
        EXPECT_EQ(rows[0].moment, ".000");
        EXPECT_EQ(rows[2].moment, c.moment);
        EXPECT_EQ(rows[2].curvature, c.curvature);
        EXPECT_EQ(curvatureTableHeader(curvatureFamily(c.c), steps()),
                  std::string(curvatureFamily(c.c).curvatureHeader) + " x10^-6");
    }
    // Curvatures of about 1e-2 per m: the labels' own factor of 1000.
    auto perMetre = steps();
    for (auto& r : perMetre) r.curvatureX *= 1e4;
    EXPECT_EQ(curvatureTable(curvatureFamily(CurvatureComponent::X), perMetre)[2].curvature, "20.000");
    EXPECT_EQ(curvatureTableHeader(curvatureFamily(CurvatureComponent::X), perMetre), "CUR(x) x10^-3");
    EXPECT_EQ(std::string(curvatureFamily(CurvatureComponent::Y).caption), "Momento -  Curvatura");
}

TEST(CurvaturePlot, FallBacksOfZeroMaxima)
{
    // My all 0 (action along x): the Y view takes the largest |Mx|, and its
    // curve lies on the curvature axis.
    const auto noMy = steps(0.0);
    const CurvatureFamily& y = curvatureFamily(CurvatureComponent::Y);
    EXPECT_EQ(curvatureScale(y, noMy).mMax, 200);
    for (const Circle& c : shapesOf<Circle>(*curvatureDrawing(y, noMy))) EXPECT_EQ(c.centre.y, y.height - 500);

    // Y curvatures all 0: the curvature axis is never labelled by moments.
    const auto noKy = steps(-2.0, 1.0, 0.0);
    EXPECT_EQ(curvatureScale(y, noKy).kMax, 0);
    EXPECT_EQ(redLabels(*curvatureDrawing(y, noKy))[0], ".00");
    EXPECT_EQ(curvatureLabelFactor(200), 1.0);
    EXPECT_EQ(curvatureLabelFactor(2.8e8), 1e-6);
    EXPECT_EQ(curvatureFactorNote(y, 1e-6), "x 10^-6");
    EXPECT_EQ(curvatureFactorNote(y, 1.0), "");

    // X curvatures all 0: points on the moment axis, curvature labels .00.
    const auto noKx = steps(-2.0, 0.0, 0.5);
    const CurvatureFamily& x = curvatureFamily(CurvatureComponent::X);
    EXPECT_EQ(curvatureScale(x, noKx).kMax, 0);
    for (const Circle& c : shapesOf<Circle>(*curvatureDrawing(x, noKx))) EXPECT_EQ(c.centre.x, 500);
    EXPECT_EQ(redLabels(*curvatureDrawing(x, noKx))[0], ".00");

    // Mx all 0 in the X view: scaled by the largest |My|.
    auto noMx = steps();
    for (auto& r : noMx) r.mx = 0.0;
    EXPECT_EQ(curvatureScale(x, noMx).mMax, 40);
}

TEST(CurvaturePlot, NegativeValuesFoldedIntoTheFirstQuadrant)
{
    auto negative = steps();
    for (auto& r : negative) {
        r.mx = -r.mx;
        r.curvatureX = -r.curvatureX;
    }
    const CurvatureFamily& x = curvatureFamily(CurvatureComponent::X);
    EXPECT_EQ(shapesOf<Circle>(*curvatureDrawing(x, negative)).back().centre,
              shapesOf<Circle>(*curvatureDrawing(x, steps())).back().centre);
}

TEST(CurvaturePlot, LabelsAndRefusals)
{
    const CurvatureFamily& x = curvatureFamily(CurvatureComponent::X);
    auto perMetre = steps();
    for (auto& r : perMetre) r.curvatureX *= 1000.0;   // up to 0.02
    const auto labels = redLabels(*curvatureDrawing(x, perMetre));
    EXPECT_EQ(labels[0], "2.86");     // 1000 * 0.02 / 7
    EXPECT_EQ(labels[1], "28.57");    // 200 / 7
    EXPECT_EQ(labels[12], "20.00");
    EXPECT_EQ(labels[13], "200.00");
    // Per millimetre (up to 2e-5) the labels take 1e6 rather than all reading .00.
    const auto perMillimetre = redLabels(*curvatureDrawing(x, steps()));
    EXPECT_EQ(perMillimetre[0], "2.86");
    EXPECT_EQ(curvatureLabelFactor(0.02), 1000.0);
    EXPECT_EQ(curvatureLabelFactor(2e-5), 1e6);
    EXPECT_EQ(curvatureLabelFactor(0.0), 1000.0);
    EXPECT_EQ(curvatureFactorNote(x, 1000.0), "x1000");
    EXPECT_EQ(curvatureFactorNote(x, 1e6), "x10^6");
    EXPECT_EQ(curvatureFactorNote(curvatureFamily(CurvatureComponent::Y), 1e9), "x 10^9");
    // Moments of hundreds of millions (N mm) labelled in millions, noted beside "M".
    auto large = perMetre;
    for (auto& r : large) r.mx *= 1.4e6;   // up to 2.8e8
    const Drawing d = *curvatureDrawing(x, large);
    EXPECT_EQ(redLabels(d)[13], "280.00");
    bool noted = false;
    bool curvatureNoted = false;
    for (const Text& t : shapesOf<Text>(d)) {
        noted = noted || t.text == "x10^6";
        // Curvatures up to 0.02, labelled times 1000: the note says the
        // labels are multiplied by 10^-3 to give the value, like M's note.
        curvatureNoted = curvatureNoted || t.text == "x10^-3";
    }
    EXPECT_TRUE(noted);
    EXPECT_TRUE(curvatureNoted);
    std::vector<CurvatureRecord> many(101);
    EXPECT_FALSE(curvatureDrawing(curvatureFamily(CurvatureComponent::Combined), many));
    EXPECT_TRUE(curvatureDrawing(x, many));
    for (CurvatureComponent c : kAll) EXPECT_FALSE(curvatureDrawing(curvatureFamily(c), std::vector<CurvatureRecord>(1001)));
    EXPECT_EQ(srssMessage(1), " Il diagramma Momento-Curvatura è ottenuto con il metodo SRSS.");
    EXPECT_EQ(srssMessage(2), "The moment-curvature diagram is obtained by using the SRSS method.");
    EXPECT_EQ(srssMessage(3), "El diagrama momento-curvatura se obtiene con el método SRSS.");
}

}  // namespace

TEST(CurvaturePlot, AComponentZeroWithinTheToleranceIsNotPlotted)
{
    // A uniaxial run: My is the solver's rounding (10 to 66 N mm beside
    // 450.65e6 N mm).
    auto uniaxial = steps(0.0);
    for (std::size_t s = 1; s < uniaxial.size(); ++s) {
        uniaxial[s].mx = 450.65e6 * s / 20.0;
        uniaxial[s].my = 10.0 + 56.0 * s / 20.0;
        uniaxial[s].mtot = std::hypot(uniaxial[s].mx, uniaxial[s].my);
    }
    const auto note = negligibleComponentNote(curvatureFamily(CurvatureComponent::Y), uniaxial);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->rfind("My è nullo entro la tolleranza del calcolo: al più 66,", 0), 0u) << *note;
    EXPECT_FALSE(negligibleComponentNote(curvatureFamily(CurvatureComponent::X), uniaxial));
    EXPECT_FALSE(negligibleComponentNote(curvatureFamily(CurvatureComponent::Combined), uniaxial));
    // A small component that is not rounding (1 % of the resultant) is plotted.
    EXPECT_FALSE(negligibleComponentNote(curvatureFamily(CurvatureComponent::Y), steps(-0.1)));
}
