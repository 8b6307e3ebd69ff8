// Service stresses of the load-case table: tensioni.out read back against the
// cases sent (a damaged file is refused with its line, never half read), the
// utilisation against the allowable stresses, and the parameters typed.
#include "app/results/service_stresses.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace velmora;

namespace {

// Three load cases as name, N, Mx, My, in the order they were sent; the table must list the same
// cases in this order, and a row whose N differs from its case, as in "N of another case", is
// refused.
const std::vector<LoadCase> kCases = {{"rara", 0, 1e8, 0}, {"trazione", -5e6, 0, 0}, {"quasi", 2.5e5, 8e7, 3.5e7}};
const std::string kHeader = "caso\tN\tMx\tMy\tx\tsigma_c\tsigma_s_min\tsigma_s_max\tsigma_f_min\tfessurata\tesito\t"
                            "x_sigma_c\ty_sigma_c\tbarra_s_min\tbarra_s_max\ta\tb\tc\r\n";
// A balanced, cracked case with bars 1 and 3 and no strips: sigma_f_min is empty, so hasFrp() is
// false while hasBars() is true.
const std::string kRara = "rara\t0\t100000000\t0\t125.677453\t15.2587891\t-212.825397\t-212.825397\t\t1\tEQUILIBRATA\t"
                          "0\t450\t1\t3\t0\t1\t-324.322547\r\n";
// An unbalanced case leaves every numeric field empty; a stress in any of them makes the row
// refused ("unbalanced with a stress").
const std::string kTension = "trazione\t-5000000\t0\t0\t\t\t\t\t\t\tNON EQUILIBRABILE\t\t\t\t\t\t\t\r\n";
const std::string kQuasi = "quasi\t250000\t80000000\t35000000\t201.5\t12.25\t-120.5\t3.5\t\t1\tEQUILIBRATA\t300\t450\t1\t3\t"
                           "0.3\t0.95\t-400\r\n";

}  // namespace

// Fields are taken by column position, and each number keeps the text it was read from, so
// "15.2587891" is shown with the solver's own digits.
TEST(ServiceTable, AWholeFileIsReadByPositionWithItsDigits)
{
    const ServiceTableReading r = readServiceTable(kHeader + kRara + kTension + kQuasi, kCases);
    ASSERT_EQ(r.problem, "");
    ASSERT_EQ(r.results.size(), 3u);
    const ServiceCaseResult& rara = r.results[0];
    EXPECT_DOUBLE_EQ(rara.sigmaC, 15.2587891);
    EXPECT_EQ(rara.sigmaCText, "15.2587891");
    EXPECT_DOUBLE_EQ(rara.sigmaSMin, -212.825397);
    EXPECT_DOUBLE_EQ(rara.depth, 125.677453);
    EXPECT_TRUE(rara.cracked);
    EXPECT_TRUE(rara.hasBars());
    EXPECT_FALSE(rara.hasFrp());
    EXPECT_EQ(rara.barMin, 1);
    EXPECT_EQ(rara.barMax, 3);
    // The reader sets no OK or NOT OK; that is left to judgeServiceCase against the allowable
    // stresses.
    EXPECT_EQ(rara.verdict, ServiceVerdict::Pending);   // judged only against the allowable stresses
    EXPECT_EQ(r.results[1].verdict, ServiceVerdict::Unbalanced);
    EXPECT_EQ(r.results[1].sigmaCText, "");
    // LF line ends read the same.
    std::string lf = kHeader + kRara + kTension + kQuasi;
    // Each pass erases the first remaining '\r' until none is left, turning every CRLF into LF.
    for (std::size_t at; (at = lf.find('\r')) != std::string::npos;) lf.erase(at, 1);
    EXPECT_EQ(readServiceTable(lf, kCases).results.size(), 3u);
}

TEST(ServiceTable, ADamagedFileIsRefusedWithItsLine)
{
    // Builds one damaged line by replacing the first occurrence of `from` in a copy of a good
    // line.
    const auto replaced = [](std::string line, const std::string& from, const std::string& to) {
        return line.replace(line.find(from), from.size(), to);
    };
    const struct {
        const char* what;
        std::string text;
        const char* named;
    } damaged[] = {
        {"empty", "", "riga 1"},
        {"another header", "caso\tN\tMx\tMy\tMRx\r\n" + kRara + kTension + kQuasi, "riga 1"},
        {"a case missing", kHeader + kRara + kTension, "2 righe di casi invece di 3"},
        {"a case too many", kHeader + kRara + kTension + kQuasi + kQuasi, "4 righe"},
        {"cases swapped", kHeader + kTension + kRara + kQuasi, "riga 2"},
        {"field missing", kHeader + replaced(kRara, "\t1\tEQUILIBRATA", "\tEQUILIBRATA") + kTension + kQuasi, "riga 2"},
        {"unknown verdict", kHeader + replaced(kRara, "EQUILIBRATA", "OK") + kTension + kQuasi, "riga 2"},
        {"letters for sigma_c", kHeader + replaced(kRara, "15.2587891", "15.2S87891") + kTension + kQuasi, "riga 2"},
        {"decimal comma", kHeader + replaced(kRara, "-212.825397\t\t", "-212,825397\t\t") + kTension + kQuasi,
         "riga 2"},
        {"NaN stress", kHeader + replaced(kRara, "15.2587891", "nan") + kTension + kQuasi, "riga 2"},
        {"overflowing stress", kHeader + replaced(kRara, "15.2587891", "1e999") + kTension + kQuasi, "riga 2"},
        {"one bar stress only", kHeader + replaced(kRara, "-212.825397\t\t", "\t\t") + kTension + kQuasi, "riga 2"},
        {"bar 0", kHeader + kRara + kTension + replaced(kQuasi, "\t1\t3\t", "\t0\t3\t"), "riga 4"},
        {"bar beyond the table", kHeader + kRara + kTension + replaced(kQuasi, "\t1\t3\t", "\t1e300\t3\t"), "riga 4"},
        {"bar not whole", kHeader + kRara + kTension + replaced(kQuasi, "\t1\t3\t", "\t1.5\t3\t"), "riga 4"},
        {"cracked flag 2", kHeader + replaced(kRara, "\t1\tEQUILIBRATA", "\t2\tEQUILIBRATA") + kTension + kQuasi,
         "riga 2"},
        {"unbalanced with a stress", kHeader + kRara + replaced(kTension, "\t\t\t\t\t\t\tNON", "\t\t3\t\t\t\t\tNON") + kQuasi,
         "riga 3"},
        {"N of another case", kHeader + replaced(kRara, "rara\t0\t", "rara\t1\t") + kTension + kQuasi, "riga 2"},
        {"binary noise", kHeader + std::string("\0\xff\t\t\t\r\n", 7) + kTension + kQuasi, "riga 2"},
    };
    // Every damaged file must give no results at all, never the rows before the damage, and a
    // problem naming where the reading stopped.
    for (const auto& d : damaged) {
        const ServiceTableReading r = readServiceTable(d.text, kCases);
        EXPECT_TRUE(r.results.empty()) << d.what;
        EXPECT_NE(r.problem.find(d.named), std::string::npos) << d.what << ": " << r.problem;
    }
}

TEST(ServiceTable, UtilisationIsTheLargerOfConcreteAndSteelOverTheirAllowables)
{
    // n, fct, allowable concrete stress and allowable steel stress, in the order
    // readServiceParameters takes them.
    const ServiceParameters limits{6.645, 0, 18.0, 360.0};
    struct Case {
        double sigmaC, sMin, sMax;
        bool bars;
        double utilisation;
        ServiceVerdict verdict;
    };
    // Concrete term sigma_c / 18 where sigma_c > 0, steel term is the larger |sigma_s| / 360. Row
    // 1: 15.3/18 = 0.85 beats 213/360 = 0.59, so OK. Row 2: 380/360 = 1.056 > 1, so NOT OK. Row 4:
    // -0.5 is not compressive, leaving 20/360.
    const Case table[] = {
        {15.3, -213, -200, true, 15.3 / 18.0, ServiceVerdict::Ok},      // concrete governs
        {9.0, -380, 2, true, 380.0 / 360.0, ServiceVerdict::NotOk},    // stretched steel governs
        {19.8, 130, 60, true, 1.1, ServiceVerdict::NotOk},             // compressed bars, concrete governs
        {-0.5, -20, -10, true, 20.0 / 360.0, ServiceVerdict::Ok},      // uncracked in tension: no concrete term
        {18.0, 0, 0, false, 1.0, ServiceVerdict::Ok},                  // no bars: at the limit is OK
    };
    for (const Case& c : table) {
        ServiceCaseResult r;
        r.sigmaC = c.sigmaC;
        // Text fields are filled as a read file fills them for a given value; without bars the
        // steel fields are left unset.
        r.sigmaCText = "x";
        if (c.bars) {
            r.sigmaSMin = c.sMin, r.sigmaSMax = c.sMax;
            r.sigmaSMinText = r.sigmaSMaxText = "x";
        }
        judgeServiceCase(r, limits);
        EXPECT_NEAR(r.utilisation, c.utilisation, 1e-12) << c.sigmaC;
        EXPECT_EQ(r.verdict, c.verdict) << c.sigmaC;
    }
    // An unbalanced case has no stresses to judge and keeps its verdict.
    ServiceCaseResult unbalanced;
    unbalanced.verdict = ServiceVerdict::Unbalanced;
    judgeServiceCase(unbalanced, limits);
    EXPECT_EQ(unbalanced.verdict, ServiceVerdict::Unbalanced);
    std::vector<ServiceCaseResult> results(3);
    results[0].verdict = ServiceVerdict::Ok, results[0].utilisation = 0.4;
    results[1].verdict = ServiceVerdict::NotOk, results[1].utilisation = 1.2;
    // Index 1 has the larger utilisation, 1.2 against 0.4; results[2] is still default-built here.
    EXPECT_EQ(worstServiceCase(results), 1);
    results[2].verdict = ServiceVerdict::Unbalanced;
    // An unbalanced case ranks worst even over a NOT OK case with utilisation 1.2.
    EXPECT_EQ(worstServiceCase(results), 2);
    // With no cases there is no worst one, and -1 is returned.
    EXPECT_EQ(worstServiceCase({}), -1);
}

TEST(ServiceTable, ParametersAreNumbersInTheirRanges)
{
    // Unlike the table, the typed parameters take a decimal comma and surrounding spaces: "6,645"
    // reads as 6.645.
    const ServiceParameterReading good = readServiceParameters("6,645", "0", "18", " 360 ");
    EXPECT_EQ(good.problem, "");
    EXPECT_DOUBLE_EQ(good.parameters.n, 6.645);
    EXPECT_DOUBLE_EQ(good.parameters.sigmaSAllowed, 360.0);
    // Each bad entry must give a problem that begins with the parameter's name (rfind at 0 is a
    // starts-with test). n must be above 0, fct may be 0 but not below 0 or empty, σc must be
    // above 0, and σs must be a finite number.
    const struct {
        const char *n, *fct, *c, *s, *named;
    } bad[] = {{"0", "0", "18", "360", "n "},     {"-15", "0", "18", "360", "n "},
               {"1S", "0", "18", "360", "n "},    {"15", "-1", "18", "360", "fct"},
               {"15", "", "18", "360", "fct"},    {"15", "0", "0", "360", "\u03c3c"},
               {"15", "0", "18", "abc", "\u03c3s"}, {"15", "0", "18", "1e999", "\u03c3s"}};
    for (const auto& b : bad) {
        const ServiceParameterReading r = readServiceParameters(b.n, b.fct, b.c, b.s);
        EXPECT_EQ(r.problem.rfind(b.named, 0), 0u) << b.n << " " << b.fct << " " << b.c << " " << b.s << ": " << r.problem;
    }
    // n is written with 17 significant digits, 6.6449999999999996, so the solver reads back the
    // same double. The space in "rara 1" becomes an underscore, and 1e8 is written as 100000000.
    EXPECT_EQ(serviceCaseFileText({6.645, 0.5, 18, 360}, {{"rara 1", 0, 1e8, 0}}),
              "n\t6.6449999999999996\tfct\t0.5\r\nrara_1\t0\t100000000\t0\r\n");
}
