// Which law values reach the solver: confirmed or as the dialog shows them.
#include <gtest/gtest.h>

#include "app/model/material_laws.h"

using namespace velmora;

TEST(ConcreteLawForWriting, EachFieldTakesTheConfirmedValueUnlessItIsZeroOrUnset)
{
    SectionModel model;
    confirmConcreteLaw(model);                 // 6, 0.002, 13300., 0.0035, 0.0, 0.0, 0.0
    model.concrete[2] = "14000.";              // E1 edited after confirming: stays confirmed
    model.concrete[4] = "5";                   // E2 confirmed as 0.0: the dialog's text wins
    model.concreteConfirmedCopy[5].reset();    // Eps 3 never confirmed: the dialog's text
    model.concrete[5] = "0.004";
    const LawTexts expected{"6", "0.002", "13300.", "0.0035", "5", "0.004", "0.0"};
    EXPECT_EQ(concreteLawForWriting(model), expected);
}

TEST(ConcreteLawForWriting, UnconfirmedLawIsWrittenAsTyped)
{
    SectionModel model;
    model.concrete[1] = "0.0025";
    EXPECT_EQ(concreteLawForWriting(model)[1], "0.0025");
    EXPECT_FALSE(model.flags.concreteConfirmed);
}

TEST(SteelLawForWriting, TheDialogsTextsAreWrittenAndBecomeConfirmed)
{
    SectionModel model;
    confirmSteelLaw(model);
    model.steel[2] = "200000.";
    model.flags.steelConfirmed = false;
    const LawTexts written = steelLawForWriting(model);
    EXPECT_EQ(written[2], "200000.");
    EXPECT_EQ(written, model.steel);
    EXPECT_TRUE(model.flags.steelConfirmed);
    EXPECT_EQ(model.steelConfirmedCopy[2], "200000.");
}
