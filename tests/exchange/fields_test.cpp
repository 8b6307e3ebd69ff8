// The fields of the exchange files: fixed-width fields as the Fortran solver
// printed them, and the free-format reading of what the other program wrote.
#include "exchange/fields.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace velmora;

std::string fixed(double value, int width, int decimals) {
    std::string out;
    appendFixed(out, value, width, decimals);
    return out;
}

TEST(FortranFields, FixedPointFieldsPrintLikeTheFortranSolver) {
    struct Case {
        double value;
        int width, decimals;
        std::string expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {890.6, 16, 0, "            891."},        // largest axial force as the user sees it
        {-890.6, 16, 0, "           -891."},
        {0.4, 16, 0, "              0."},
        {0.5, 16, 0, "              1."},          // exact ties round away from zero
        {-2.5, 16, 0, "             -3."},
        {0.0078125, 19, 6, "           0.007813"},
        {12.5, 16, 2, "           12.50"},
        {-0.0035, 36, 6, std::string(27, ' ') + "-0.003500"},
        {123456789012345.0, 16, 0, "123456789012345."},
        {1234567890123456.0, 16, 0, "****************"},
        {1e31, 36, 6, "************************************"},
        {0.5, 4, 2, "0.50"},
        {-0.5, 4, 2, "-.50"},                      // the optional zero gives way
        {-10.5, 4, 2, "****"},
        {nan, 16, 2, "             NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fixed(c.value, c.width, c.decimals), c.expected)
            << c.value << " in F" << c.width << "." << c.decimals;
}

TEST(FortranFields, IntegerAndTextFieldsAreRightAligned) {
    std::string out;
    appendInteger(out, 60, 4);
    appendInteger(out, 12345, 4);
    appendText(out, "Mx", 5);
    appendText(out, "LONGER", 3);
    EXPECT_EQ(out, "  60****   MxLON");
}

TEST(ResultNumbers, FreeFormatTokens)
{
    struct Case { std::string text; std::size_t count; std::optional<std::vector<double>> expected; };
    const Case cases[] = {
        {"  152.345600   -37.5,0.0035\r\n 1.0D+02 -890.\r\n", 0, std::vector<double>{152.3456, -37.5, 0.0035, 100.0, -890.0}},
        {"1 2 3 4", 2, std::vector<double>{1, 2}},
        {"1 2", 3, std::nullopt},                       // ends too early
        {"1 ************ 3", 3, std::nullopt},          // a field that did not fit
        {"1 NaN 3", 3, std::nullopt},
        {"1 2 junk", 2, std::vector<double>{1, 2}},     // never read past the count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readResultNumbers(c.text, c.count), c.expected) << c.text;
    }
}

}  // namespace
