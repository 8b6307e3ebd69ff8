// The numbers an engineer types and the numbers Velmora writes back.
#include <gtest/gtest.h>

#include <string>

#include "app/model/number_rules.h"

using namespace velmora;

TEST(NumberReading, TypedTextsReadAsTheLeadingNumber)
{
    struct Case { const char* text; double expected; };
    const Case cases[] = {
        {"12abc", 12.0}, {"", 0.0}, {"12,5", 12.0}, {"abc", 0.0}, {"  -3.5", -3.5},
        {"+7", 7.0}, {".5", 0.5}, {"5.", 5.0}, {"-", 0.0}, {".", 0.0},
        {"1.2.3", 1.2}, {"--5", 0.0}, {"1E-04", 0.0001}, {"2.5e3", 2500.0},
        {"1e", 1.0}, {"1e+", 1.0}, {"3E+2kN", 300.0}, {"1e999", 0.0}, {"13300.", 13300.0},
    };
    // Only the leading number is read. An exponent with no digits is ignored ("1e" is 1), a
    // repeated sign or a lone point reads as 0, and an overflow like 1e999 gives 0 instead of
    // infinity.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(readNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberWriting, ComputedValuesShowTheShortestPlainForm)
{
    struct Case { double value; const char* expected; };
    const Case cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {1.0, "1"}, {-1.0, "-1"}, {0.5, "0.5"}, {-0.5, "-0.5"},
        {0.57735, "0.57735"}, {0.1 + 0.2, "0.3"}, {0.01, "0.01"}, {0.0001, "0.0001"},
        {152.3456, "152.3456"}, {-890.0, "-890"}, {1.2e-16, "1.2E-16"}, {1e15, "1E+15"},
        {123456789012345.0, "123456789012345"},
    };
    // 0.1 + 0.2 prints as 0.3 although its double is not exactly 0.3, and -0 prints as 0. Fifteen
    // digits stay plain, while 1e15 and 1.2e-16 take E with a signed exponent.
    for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.expected) << c.value;
}

TEST(NumberWriting, InputFileNumbersHaveASignPlaceAndATrailingBlank)
{
    struct Case { double value; const char* expected; };
    const Case cases[] = {
        {1, " 1 "}, {0, " 0 "}, {2, " 2 "}, {100, " 100 "}, {0.0001, " 1E-04 "},
        {0.00001, " 1E-05 "}, {0.005 / 100, " 5E-05 "}, {-3, "-3 "},
    };
    // Values that are not negative get a blank where a minus would go, and every value ends with a
    // blank. Small values take E with two exponent digits, so 0.005 / 100 is " 5E-05 ".
    for (const Case& c : cases) EXPECT_EQ(formatPrinted(c.value), c.expected) << c.value;
}

TEST(NumberWriting, MasksGiveFixedDecimalsWithoutLeadingZero)
{
    struct Case { double value; int decimals; const char* expected; };
    const Case cases[] = {
        {0.25, 3, ".250"}, {-3.0, 3, "-3.000"}, {0.5, 3, ".500"}, {-0.5, 3, "-.500"},
        {12.0, 3, "12.000"}, {12.5, 3, "12.500"}, {0.0, 3, ".000"}, {-0.0001, 3, ".000"},
        {2.01, 6, "2.010000"}, {0.165, 5, ".16500"}, {20.0, 3, "20.000"}, {1234567.0, 3, "1234567.000"},
    };
    // Fixed decimals with no zero before the point; -0.0001 rounds to zero and loses its minus.
    for (const Case& c : cases) EXPECT_EQ(formatMask(c.value, c.decimals), c.expected) << c.value;
}

TEST(NumberWriting, RoundingTakesHalvesToTheEvenNeighbour)
{
    // A tie goes to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2, and -2.5 gives -2.
    EXPECT_EQ(roundHalfEven(0.5, 0), 0.0);
    EXPECT_EQ(roundHalfEven(1.5, 0), 2.0);
    EXPECT_EQ(roundHalfEven(2.5, 0), 2.0);
    EXPECT_EQ(roundHalfEven(-2.5, 0), -2.0);
}
