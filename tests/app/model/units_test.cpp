// The unit pairs offered to the engineer: a label only, spelled as they know it.
#include <gtest/gtest.h>

#include "app/model/section_model.h"

using namespace velmora;

TEST(UnitPairs, TheTwelvePairsKeepTheirOrderAndIrregularSpacing)
{
    const std::vector<std::string> expected{
        "N   , cm", "N   , m", "kN , cm", "kN , m", "Kgf , cm", "Kgf , m",
        "N   , mm", "kN  , mm", "Kip, mm", "Kip, ft", "lb ,in", "lb, ft"};
    EXPECT_EQ(UnitSystem::pairs(), expected);
    EXPECT_EQ(SectionModel{}.units.text, "");
}
