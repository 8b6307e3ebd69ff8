// mom.out written by the solver's writer and read back by the result boxes
// and the load-case runs' reader: the same record within its fields.
#include "exchange/moment_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace velmora;

namespace {

// Half a unit of the last decimal of a fixed field with `decimals` decimals.
constexpr double fixedTolerance(int decimals) { return 0.5 * std::pow(10.0, -decimals) * (1 + 1e-9); }

TEST(MomentFile, StepRecordReadsBackAsWritten)
{
    MomentRecord r;
    r.Mx = -123456789.123456789;   // F36.6
    r.My = 0.0000004;              // below the last decimal: reads 0
    r.Mtot = 123456789.5;
    r.h = 0.000012345678;
    r.chi1 = -0.00001;
    r.chi2 = 0.0000099999999;
    r.epsc = 0.0034999994;
    r.epss = -0.0674999996;
    r.Nmin = -9876543.4;           // F16.0
    r.Nmax = 12345678.5;           // ties round away from zero
    r.Nc = -0.4999;
    r.NminFrp = -1.5;
    std::string text;
    appendMomentRecord(text, r);

    const auto read = parseMomentRecord(text);
    ASSERT_TRUE(read.has_value());
    const double moment = fixedTolerance(6), force = fixedTolerance(0);
    EXPECT_NEAR(read->Mx, r.Mx, moment + 4e-16 * std::fabs(r.Mx));   // the double's last bit at 1e8
    EXPECT_NEAR(read->My, r.My, moment);
    EXPECT_NEAR(read->Mtot, r.Mtot, moment);
    EXPECT_NEAR(read->h, r.h, moment);
    EXPECT_NEAR(read->chi1, r.chi1, moment);
    EXPECT_NEAR(read->chi2, r.chi2, moment);
    EXPECT_NEAR(read->epsc, r.epsc, moment);
    EXPECT_NEAR(read->epss, r.epss, moment);
    EXPECT_NEAR(read->Nmin, r.Nmin, force);
    EXPECT_NEAR(read->Nmax, r.Nmax, force);
    EXPECT_NEAR(read->Nc, r.Nc, force);
    EXPECT_NEAR(read->NminFrp, r.NminFrp, moment);
    EXPECT_EQ(read->Nmax, 12345679.0);
    EXPECT_EQ(read->My, 0.0);
    // The first line alone is a whole record; one number short is none.
    const std::string firstLine = text.substr(0, text.find('\n') + 1);
    ASSERT_TRUE(parseMomentRecord(firstLine).has_value());
    EXPECT_EQ(parseMomentRecord(firstLine)->NminFrp, 0.0);
    EXPECT_FALSE(parseMomentRecord(firstLine.substr(0, firstLine.rfind("0.") - 14)).has_value());
}

TEST(MomentFile, StepRecordBytesAreTheFixedFields)
{
    MomentRecord r;
    r.Mx = -1.5;
    r.My = 2.25;
    r.Mtot = 3;
    r.epsc = 0.0035;
    r.epss = -0.01;
    r.Nmin = -100.5;
    r.Nmax = 200.4;
    r.Nc = 0;
    r.NminFrp = -7;
    std::string text;
    appendMomentRecord(text, r);
    auto f36 = [](const char* v) { return std::string(36 - std::string(v).size(), ' ') + v; };
    auto f16 = [](const char* v) { return std::string(16 - std::string(v).size(), ' ') + v; };
    const std::string expected = f36("-1.500000") + f36("2.250000") + f36("3.000000") + f36("0.000000") +
                                 f36("0.000000") + f36("0.000000") + f36("0.003500") + f36("-0.010000") +
                                 f16("-101.") + f16("200.") + f16("0.") + "\r\n" + f36("-7.000000") + "\r\n";
    EXPECT_EQ(text, expected);
}

}  // namespace
