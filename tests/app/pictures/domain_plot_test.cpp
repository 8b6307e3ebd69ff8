/*
 * Tests the picture of the Mx–My interaction domain. domainScale takes one moment scale from the
 * larger extreme of the points and the check point, and derives ticks, a light grid and a label
 * factor from it. domainView draws every block of records, shows the largest simple block
 * strongly, places the check point and judges it by a ray check; checkVerdict turns that check
 * into the Italian verdict text. The helper ellipse builds a 60-point block, and texts pulls the
 * strings out of the labels.
 */
#include "app/pictures/domain_plot.h"
#include "app/model/section_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace velmora;

namespace {

// Nominal picture size in twips. The margins and axis positions asserted below are measured
// against it.
constexpr double W = kDomainPictureWidth;
constexpr double H = kDomainPictureHeight;

// One block of 60 records on an ellipse of half-axes a and b.
std::vector<DomainRecord> ellipse(double a, double b)
{
    std::vector<DomainRecord> block;
    for (int k = 0; k < 60; ++k) {
        // The parameter t steps 6 degrees. Point k = 0 is (a, 0), k = 15 is (0, b) and k = 30 is
        // (-a, 0). Records are numbered from 1.
        const double t = 2.0 * M_PI * k / 60.0;
        block.push_back({k + 1, a * std::cos(t), b * std::sin(t), 1e-5, 0.0, 0.0});
    }
    return block;
}

std::vector<std::string> texts(const std::vector<Text>& labels)
{
    std::vector<std::string> out;
    for (const Text& t : labels) out.push_back(t.text);
    return out;
}

TEST(DomainPlot, ScaleFromTheLargerExtreme)
{
    // The scale is set by the largest magnitude on either axis: 200 here, not the 120 of the
    // negative point. Both axes then share m = 200, so sx maps 200 onto the half-width less the
    // 410 margin, and My = 50 reaches only a quarter of the usable half-height.
    const DomainScale scale = domainScale({{200, 0}, {0, 50}, {-120, -30}}, {0, 0});
    EXPECT_EQ(scale.mxMax, 200);
    EXPECT_EQ(scale.myMax, 50);
    EXPECT_EQ(scale.m, 200);
    EXPECT_DOUBLE_EQ(scale.sx, (W / 2 - 410) / 200);
    EXPECT_DOUBLE_EQ(scale.sy, (H / 2 - 410) / 200);
    // Mx spans the usable half-width, My a quarter of the usable half-height.
    EXPECT_DOUBLE_EQ(domainPosition(scale, {200, 0}).x, W - 410);
    EXPECT_DOUBLE_EQ(domainPosition(scale, {0, 50}).y, H / 2 - (H / 2 - 410) / 4);
    // Round ticks every 50 on both axes, as the scale is one for both.
    const std::vector<std::string> expected = {"50", "-50", "100", "-100", "150", "-150", "200", "-200",
                                               "50", "-50", "100", "-100", "150", "-150", "200", "-200"};
    // Labels come in positive and negative pairs, one step at a time: first every Mx tick, then
    // every My tick.
    EXPECT_EQ(texts(domainTickLabels(scale)), expected);
}

TEST(DomainPlot, TickStepsAreRoundNumbers)
{
    struct Case { double m; double step; };
    // Each step is 1, 2 or 5 times a power of ten. For example, 135 gives 50, which is 2.7 steps,
    // and 100 gives 20, which is 5 steps.
    for (const Case& c : {Case{135.0, 50.0}, Case{123.4, 50.0}, Case{100.0, 20.0}, Case{9.9, 2.0},
                          Case{450.65e6, 1e8}, Case{0.0137, 0.005}})
        EXPECT_DOUBLE_EQ(domainTickStep(c.m), c.step) << c.m;
}

TEST(DomainPlot, TickLabelsInTheMarginWithALightGrid)
{
    // With m = 123.4 and a step of 50, only ±50 and ±100 fit, so there are four labels per axis.
    const DomainScale scale = domainScale({{123.4, 0.9}}, {0, 0});
    const std::vector<Text> labels = domainTickLabels(scale);
    EXPECT_EQ(texts(labels), (std::vector<std::string>{"50", "-50", "100", "-100", "50", "-50", "100", "-100"}));
    EXPECT_EQ(labels[0].colour, kRed);
    // Mx along the bottom edge, My along the left edge: in the 410 twips the
    // domain never reaches, so never on the curve.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_GT(labels[i].at.y, H - 410) << i;
    // This assumes 90 twips per character, so the whole My label must end before x = 410.
    for (std::size_t i = 4; i < 8; ++i) EXPECT_LT(labels[i].at.x + 90.0 * labels[i].text.size(), 410.0) << i;
    // A two-character label is 180 twips wide, so its left edge sits 90 before the tick it is
    // centred under.
    EXPECT_NEAR(labels[0].at.x + 90.0, W / 2 + scale.sx * 50, 1e-9);   // centred under its tick
    const std::vector<Line> grid = domainGrid(scale);
    // One line across and one along for each of the ticks at -100, -50, 50 and 100.
    EXPECT_EQ(grid.size(), 8u);   // across and along, at +-50 and +-100
    for (const Line& l : grid) EXPECT_EQ(l.colour, (Colour{230, 230, 230}));
}

TEST(DomainPlot, LargeMomentsLabelledInThousands)
{
    struct Case { double m; double factor; std::string note; std::string largestLabel; };
    // The factor changes at 10000. 9999.9 keeps raw labels up to 8000, while 10000 is labelled in
    // thousands, so its top tick reads 10.
    const Case cases[] = {
        {9999.9, 1.0, "", "8000"},
        {10000.0, 1000.0, "x 1000", "10"},
        {252015360.0, 1e6, "x 10^6", "200"},
        {3.7e10, 1e9, "x 10^9", "30"},
    };
    for (const Case& c : cases) {
        const DomainScale scale = domainScale({{c.m, 1.0}}, {0, 0});
        EXPECT_EQ(scale.labelFactor, c.factor) << c.m;
        EXPECT_EQ(factorNote(c.factor, true), c.note);
        const auto labels = texts(domainTickLabels(scale));
        // Mx labels fill the first half in ± pairs, so size / 2 - 2 is the largest positive Mx
        // label.
        EXPECT_EQ(labels[labels.size() / 2 - 2], c.largestLabel) << c.m;
    }
}

TEST(DomainPlot, CheckPointBeyondEveryPoint)
{
    // The check point (-500, 10) lies well outside a domain 200 wide. It alone sets mxMax to 500,
    // and it lands on the left margin.
    const auto view = domainView({ellipse(200, 50)}, {-500, 10});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->scale.mxMax, 500);
    const auto circles = shapesOf<Circle>(view->drawing);
    // Only the shown block's 60 points are circles, plus the check point, which is drawn last.
    ASSERT_EQ(circles.size(), 61u);   // 60 domain points and the check point
    const Circle& check = circles.back();
    EXPECT_EQ(check.radius, 100);
    EXPECT_EQ(check.edge, kRed);
    EXPECT_DOUBLE_EQ(W / 2 - check.centre.x, W / 2 - 410);
    // With m = 500 the step is 100, so the Mx labels run 100, -100 … 500, -500 and index 9 is
    // -500.
    EXPECT_EQ(texts(domainTickLabels(view->scale))[9], "-500");
    EXPECT_EQ(view->check.status, RayCheckStatus::Outside);
    // Along a ray that is almost the x axis, 500 against a boundary near 200 gives about 2.5.
    EXPECT_GT(view->check.utilisation, 2.4);
    for (const Circle& c : std::vector<Circle>(circles.begin(), circles.end() - 1)) {
        EXPECT_EQ(c.radius, 30);
        EXPECT_EQ(c.edge, kBlue);
    }
}

TEST(DomainPlot, CheckAtZeroDrawnAtTheCentreAndSamePictureTwice)
{
    const auto first = domainView({ellipse(300, 200)}, {0, 0});
    // The view is built twice from the same input, and the line counts are compared below.
    const auto second = domainView({ellipse(300, 200)}, {0, 0});
    ASSERT_TRUE(first && second);
    const auto circles = shapesOf<Circle>(first->drawing);
    EXPECT_EQ(circles.back().centre, (Point{W / 2, H / 2}));
    EXPECT_EQ(first->check.status, RayCheckStatus::AtOrigin);
    EXPECT_EQ(shapesOf<Line>(first->drawing).size(), shapesOf<Line>(second->drawing).size());
    // With m = 300 the step is 100, which gives three ticks each way on two axes: 12 labels.
    EXPECT_EQ(shapesOf<Text>(first->drawing).size(), 12u);   // ticks 100, 200, 300 each way on each axis
    // Axes at their fixed places of the nominal picture.
    const auto lines = shapesOf<Line>(first->drawing);
    // The axes are the last two lines. They are asserted at absolute points, so they do not move
    // with the scale.
    EXPECT_EQ(lines[lines.size() - 2].from, (Point{0, 2835}));
    EXPECT_EQ(lines.back().to, (Point{3128, 5655}));
}

TEST(DomainPlot, InsideCheckMarksTheBoundaryGreen)
{
    // The point (150, 0) on the ray along x meets the boundary at 300, so the utilisation is 150 /
    // 300 = 0.5.
    const auto view = domainView({ellipse(300, 200)}, {150, 0});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->check.status, RayCheckStatus::Inside);
    EXPECT_NEAR(view->check.utilisation, 0.5, 1e-12);
    EXPECT_EQ(checkVerdict(view->check), "interno, utilizzo 0.50");
    const auto marks = shapesOf<Text>(view->drawing);
    // The first text is the boundary mark "M_R", coloured green for an inside check.
    ASSERT_EQ(marks.front().text, "M_R");
    EXPECT_EQ(marks.front().colour, kGreen);
}

// A block whose boundary crosses itself is shown only when no block is a
// simple polygon, and its check point is not judged.
TEST(DomainPlot, ABlockCrossingItselfGivesWayToASimpleOne)
{
    // A wide domain folded back: two of its points swapped.
    std::vector<DomainRecord> folded = ellipse(900, 900);
    // Swapping points 5 and 12 folds the boundary over itself, although this block is far larger
    // than the other one.
    std::swap(folded[5], folded[12]);
    const std::vector<std::vector<DomainRecord>> blocks{folded, ellipse(300, 200)};
    // The folded block is skipped for the simple ellipse at index 1.
    EXPECT_EQ(largestDomainBlock(blocks), 1u);
    // A step without a domain (zero moments) does not stand in for it.
    const std::vector<DomainRecord> none(60, DomainRecord{});
    // An all-zero block does not count as a simple block, so the folded block at index 1 is still
    // chosen.
    EXPECT_EQ(largestDomainBlock({none, folded}), 1u);
    const auto alone = domainView({folded}, {150, 0});
    ASSERT_TRUE(alone);
    // When the folded block is the only one, it is drawn, but the check is reported as
    // CrossingBoundary rather than judged.
    EXPECT_EQ(alone->check.status, RayCheckStatus::CrossingBoundary);
    EXPECT_EQ(checkVerdict(alone->check).rfind("il contorno del dominio si interseca", 0), 0u);
}

TEST(DomainPlot, LargestOfTwentyBlocksShownStrong)
{
    std::vector<std::vector<DomainRecord>> blocks;
    // Block 13 gets b = 300, while every other block stays at or below 290 by 195, which makes it
    // the largest.
    for (int b = 0; b < 20; ++b) blocks.push_back(ellipse(100 + 10 * b, b == 13 ? 300 : 100 + 5 * b));
    EXPECT_EQ(largestDomainBlock(blocks), 13u);
    const auto view = domainView(blocks, {0, 0});
    ASSERT_TRUE(view);
    EXPECT_EQ(view->shownBlock, 13u);
    std::size_t grey = 0, blue = 0;
    for (const Line& l : shapesOf<Line>(view->drawing)) {
        grey += l.colour == kGrey;
        blue += l.colour == kBlue;
    }
    // Each of the other 19 blocks is drawn with 60 grey segments, and the shown block with 60 blue
    // ones. Circles mark only the shown block and the check point.
    EXPECT_EQ(grey, 19u * 60u);
    EXPECT_EQ(blue, 60u);
    EXPECT_EQ(shapesOf<Circle>(view->drawing).size(), 61u);
}

TEST(DomainPlot, NothingToDrawWhenEverythingIsZero)
{
    // An all-zero domain and an empty block list both give an empty optional rather than a
    // picture.
    EXPECT_FALSE(domainView({ellipse(0, 0)}, {0, 0}));
    EXPECT_FALSE(domainView({}, {1, 1}));
}

TEST(PlotShapes, UnitNamesOfThePair)
{
    struct Case { std::string pair; std::optional<std::pair<std::string, std::string>> names; };
    const Case cases[] = {
        {"N   , mm", std::pair<std::string, std::string>{"N", "mm"}},
        {"lb ,in", std::pair<std::string, std::string>{"lb", "in"}},
        {"kN , m", std::pair<std::string, std::string>{"kN", "m"}},
        {"", std::nullopt},
        {"kN m", std::nullopt},
        {" , m", std::nullopt},
    };
    // The force and length names are split at the comma with spaces trimmed. An empty text, a
    // missing comma or an empty force name gives nullopt.
    for (const Case& c : cases) {
        const auto names = unitNames(c.pair);
        ASSERT_EQ(names.has_value(), c.names.has_value()) << c.pair;
        if (names) {
            EXPECT_EQ(std::make_pair(names->force, names->length), *c.names) << c.pair;
        }
    }
}

TEST(DomainPlot, Verdicts)
{
    struct Case { RayCheck check; std::string text; };
    // Utilisation is printed with two decimals, or with more when two would round to 1.00 and hide
    // the side of the boundary. So 0.998 becomes "0.998", 1.00099 becomes "1.001" (three
    // decimals), and 0.9996 needs four decimals because three would give 1.000.
    const Case cases[] = {
        {{RayCheckStatus::Inside, 0.834, {}}, "interno, utilizzo 0.83"},
        {{RayCheckStatus::Outside, 1.117, {}}, "ESTERNO, utilizzo 1.12"},
        {{RayCheckStatus::OnBoundary, 1.0, {}}, "sul contorno, utilizzo 1.00"},
        {{RayCheckStatus::Outside, 1.00099, {}}, "ESTERNO, utilizzo 1.001"},
        {{RayCheckStatus::Inside, 0.9996, {}}, "interno, utilizzo 0.9996"},
        {{RayCheckStatus::Inside, 0.998, {}}, "interno, utilizzo 0.998"},
        {{RayCheckStatus::AtOrigin, 0.0, {}}, "nessun momento, utilizzo 0.00"},
    };
    for (const Case& c : cases) EXPECT_EQ(checkVerdict(c.check), c.text);
    // OriginOutside has its own verdict, checked by its prefix only.
    EXPECT_EQ(checkVerdict({RayCheckStatus::OriginOutside, 0.0, {}}).rfind("ESTERNO: l'origine", 0), 0u);
}

}  // namespace
