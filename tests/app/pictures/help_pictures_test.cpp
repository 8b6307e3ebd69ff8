// The help drawings, the direction pictogram and the title picture as plain
// shapes: each at the size of its window, the direction line where the load
// points, the explanations in the language of the run.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/pictures/help_pictures.h"

using namespace velmora;

namespace {

bool hasText(const Drawing& d, const std::string& words)
{
    const auto texts = shapesOf<Text>(d);
    return std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return t.text == words; });
}

}  // namespace

TEST(HelpPictures, EachKeepsTheSizeOfItsWindow)
{
    struct Case {
        Drawing (*make)();
        int width, height;
    };
    const Case cases[] = {
        {tolerancePicture, 440, 360},      {discretisationPicture, 440, 360},  {eccentricityPicture, 440, 360},
        {outlineHelpPicture, 460, 340},    {concreteLawsPicture, 900, 330},    {steelLawsPicture, 1000, 260},
        {confinedConcretePicture, 420, 320}, {titlePicture, 560, 330},         {helpIconPicture, 22, 22},
    };
    for (const Case& c : cases) {
        const Drawing d = c.make();
        EXPECT_EQ(widthInPixels(d), c.width);
        EXPECT_EQ(heightInPixels(d), c.height);
        EXPECT_FALSE(d.shapes.empty());
        // Nothing drawn outside the picture.
        for (const Line& l : shapesOf<Line>(d))
            for (const Point& p : {l.from, l.to}) {
                EXPECT_GE(p.x, 0.0);
                EXPECT_LE(p.x, d.width);
                EXPECT_GE(p.y, 0.0);
                EXPECT_LE(p.y, d.height);
            }
    }
}

TEST(HelpPictures, ExplanationsAndLawNames)
{
    EXPECT_TRUE(hasText(tolerancePicture(), toleranceHelp()));
    EXPECT_TRUE(hasText(eccentricityPicture(), eccentricityHelp()));
    EXPECT_EQ(shapesOf<Text>(concreteLawsPicture()).front().text, "1  lineare");
    EXPECT_TRUE(hasText(concreteLawsPicture(), "8  cls confinato (Mander)"));
    EXPECT_TRUE(hasText(steelLawsPicture(), "5  trilineare"));
    // The outline's six vertices numbered in order.
    for (const char* n : {"1", "2", "3", "4", "5", "6"}) EXPECT_TRUE(hasText(outlineHelpPicture(), n)) << n;
}

TEST(DirectionPicture, TheRedLineRunsFromTheCentreToTheEndAsked)
{
    struct Case {
        double x, y;
    };
    for (const Case& c : {Case{0.5, 0.0}, Case{1.0, 0.25}, Case{0.0, 1.0}}) {
        const Drawing d = directionPicture(c.x, c.y);
        std::vector<Line> red;
        for (const Line& l : shapesOf<Line>(d))
            if (l.colour == kRed) red.push_back(l);
        ASSERT_EQ(red.size(), 1u);
        EXPECT_EQ(red[0].width, 3.0);
        // The inner area is the pictogram less its one-pixel frame: 88 x 106.
        EXPECT_DOUBLE_EQ(red[0].from.x, (1 + 0.5 * 88) * kTwipsPerPixel);
        EXPECT_DOUBLE_EQ(red[0].from.y, (1 + 0.5 * 106) * kTwipsPerPixel);
        EXPECT_DOUBLE_EQ(red[0].to.x, (1 + c.x * 88) * kTwipsPerPixel);
        EXPECT_DOUBLE_EQ(red[0].to.y, (1 + c.y * 106) * kTwipsPerPixel);
        EXPECT_TRUE(hasText(d, "G"));
    }
}
