// casi.in: what the reader takes, what it refuses (with the line and the
// field), and that the writer's text reads back to the same table.
#include <gtest/gtest.h>

#include <string>

#include "solver/load_cases.h"

namespace {

// Parses text under the file label casi.in; a refusal fails the test with the reader's own
// message, but the partly filled table is still returned so later checks run.
rz::LoadCaseTable read(const std::string& text) {
    rz::LoadCaseTable t;
    std::string error;
    EXPECT_TRUE(rz::readLoadCaseText(text, "casi.in", t, error)) << error;
    return t;
}

TEST(LoadCases, CasesWithCommentsBlanksTabsAndEitherLineEnd) {
    // The input mixes CR LF and LF line ends, a trailing comment after '#', a line holding only a
    // tab, tab separators, a leading '+', a bare '.25', no final line end and a non-ASCII byte in
    // a name that is kept as given.
    const rz::LoadCaseTable t = read(
        "# combinations of the frame\r\n"
        "\r\n"
        "SLE1 500000 1.5e8 -2e7   # rare\r\n"
        "  SLE2\t-1000\t+0.5\t.25\n"
        "\t\n"
        "c\xE0so3 0 0 0");
    // With no parameter line the table keeps n at 15 and fct at 0.
    EXPECT_FALSE(t.hasParameters);
    EXPECT_EQ(t.n, 15);
    EXPECT_EQ(t.fct, 0);
    ASSERT_EQ(t.cases.size(), 3u);
    EXPECT_EQ(t.cases[0].name, "SLE1");
    EXPECT_EQ(t.cases[0].N, 500000);
    EXPECT_EQ(t.cases[0].Mx, 1.5e8);
    EXPECT_EQ(t.cases[0].My, -2e7);
    EXPECT_EQ(t.cases[0].line, 3);
    EXPECT_EQ(t.cases[1].name, "SLE2");
    EXPECT_EQ(t.cases[1].N, -1000);
    EXPECT_EQ(t.cases[1].Mx, 0.5);
    EXPECT_EQ(t.cases[1].My, 0.25);
    EXPECT_EQ(t.cases[2].name, "c\xE0so3");
    EXPECT_EQ(t.cases[2].line, 6);
}

TEST(LoadCases, ParameterLineFirst) {
    // A comment line may come before the parameter line, which still counts as the first line.
    rz::LoadCaseTable t = read("# service\nn 6.64 fct 2.9\nA 1 2 3\n");
    EXPECT_TRUE(t.hasParameters);
    EXPECT_EQ(t.n, 6.64);
    EXPECT_EQ(t.fct, 2.9);
    ASSERT_EQ(t.cases.size(), 1u);
    // fct left out stays 0; the next read shows the two parameters in either order.
    t = read("n 10\nA 1 2 3\n");
    EXPECT_EQ(t.n, 10);
    EXPECT_EQ(t.fct, 0);
    t = read("fct 1 n 8\nA 1 2 3\n");
    EXPECT_EQ(t.n, 8);
    EXPECT_EQ(t.fct, 1);
    // Only the first line can carry them: later a case may be named n.
    t = read("n 15 fct 0\nn 1 2 3\n");
    ASSERT_EQ(t.cases.size(), 1u);
    EXPECT_EQ(t.cases[0].name, "n");
}

TEST(LoadCases, BadLinesAreRefusedWithTheirLineAndField) {
    // Each text is paired with the exact message: file, 1-based line, the field expected and the
    // token found, or 'found nothing' when the line ends early; a file with no case at all gets a
    // message without a line number.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"A 1 2 3\nB 1 x 3\n", "casi.in line 2: expected Mx (a number), found \"x\""},
        {"A 1,5 2 3\n", "casi.in line 1: expected N (a number), found \"1,5\" (the decimal separator is the point)"},
        {"A 1 2\n", "casi.in line 1: expected My (one case a line: name N Mx My), found nothing"},
        {"A\n", "casi.in line 1: expected N (one case a line: name N Mx My), found nothing"},
        {"A 1 2 3 4\n", "casi.in line 1: expected the end of the line after My, found \"4\""},
        {"A 1 2 nan\n", "casi.in line 1: expected My (a number), found \"nan\""},
        {"A 1 2 1e999\n", "casi.in line 1: expected My (a number), found \"1e999\""},
        {"A 1 2 ++3\n", "casi.in line 1: expected My (a number), found \"++3\""},
        {"", "casi.in: no load case (one case a line: name N Mx My)"},
        {"# nothing\r\n\r\n", "casi.in: no load case (one case a line: name N Mx My)"},
        {"n 15 fct 0\n", "casi.in: no load case (one case a line: name N Mx My)"},
        {"n 0 fct 0\nA 1 2 3\n", "casi.in line 1: expected the modular ratio n above 0, found \"0\""},
        {"n -6\nA 1 2 3\n", "casi.in line 1: expected the modular ratio n above 0, found \"-6\""},
        {"n 15 fct -1\nA 1 2 3\n", "casi.in line 1: expected the concrete tensile strength fct not below 0, found \"-1\""},
        {"n quindici\nA 1 2 3\n", "casi.in line 1: expected the modular ratio n (a number), found \"quindici\""},
        {"n 15 fct\nA 1 2 3\n", "casi.in line 1: expected the value of fct, found nothing"},
        {"n 15 Ec 30000\nA 1 2 3\n", "casi.in line 1: expected a parameter n or fct, found \"Ec\""},
        {"n 15 n 6\nA 1 2 3\n", "casi.in line 1: expected each parameter once, found \"n\""},
        {"n 7,5\nA 1 2 3\n", "casi.in line 1: expected the modular ratio n (a number), found \"7,5\" (the decimal separator is the point)"},
    };
    for (const auto& c : cases) {
        rz::LoadCaseTable t;
        std::string error;
        // Every text must be refused; the text is streamed so a failure names the input.
        EXPECT_FALSE(rz::readLoadCaseText(c.text, "casi.in", t, error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
}

TEST(LoadCases, HundredThousandCasesAreRead) {
    std::string text = "n 15 fct 0\r\n";
    for (int k = 0; k < 100000; ++k) text += "c" + std::to_string(k) + "\t" + std::to_string(k) + "\t1e6\t-2e6\r\n";
    const rz::LoadCaseTable t = read(text);
    ASSERT_EQ(t.cases.size(), 100000u);
    EXPECT_EQ(t.cases.back().name, "c99999");
    EXPECT_EQ(t.cases.back().N, 99999);
    EXPECT_EQ(t.cases.back().line, 100001);
}

TEST(LoadCases, WrittenTableReadsBackTheSame) {
    rz::LoadCaseTable t;
    // 200 / 30.1 has no short decimal form, so reading it back equal shows the writer prints
    // enough digits.
    t.n = 200.0 / 30.1;
    t.fct = 0.1;
    // The last field of each case is its line, left 0; the names carry a space, nothing, a '#' and
    // a tab.
    t.cases = {{"SLE rara 1", 0.1, -1.0 / 3, 1e-300, 0}, {"", 1e20, 5e-7, -0.0, 0},
               {"a#b\tc", 123456789.123456789, 2, 3, 0}, {"n", 1, 2, 3, 0}};
    const std::string text = rz::formatLoadCases(t);
    EXPECT_EQ(text.substr(0, text.find('\r')), "n\t6.644518272425249\tfct\t0.1");
    // The first line ends in CR LF: the first LF directly follows the first CR.
    EXPECT_EQ(text.find('\n'), text.find('\r') + 1);   // CR LF
    const rz::LoadCaseTable back = read(text);
    EXPECT_EQ(back.n, t.n);
    EXPECT_EQ(back.fct, t.fct);
    ASSERT_EQ(back.cases.size(), t.cases.size());
    // Read back, the space, '#' and tab in names become '_' and the empty name becomes '-'; a case
    // named n stays a case because it is not on the first line.
    const char* names[] = {"SLE_rara_1", "-", "a_b_c", "n"};
    for (std::size_t k = 0; k < t.cases.size(); ++k) {
        EXPECT_EQ(back.cases[k].name, names[k]);
        EXPECT_EQ(back.cases[k].N, t.cases[k].N);
        EXPECT_EQ(back.cases[k].Mx, t.cases[k].Mx);
        EXPECT_EQ(back.cases[k].My, t.cases[k].My);
    }
}

}  // namespace
