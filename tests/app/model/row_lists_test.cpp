// Row lists: rows a smaller count drops come back, and blocks of rows pasted
// from a spreadsheet are read cell by cell or refused whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/model/row_lists.h"

using namespace velmora;

TEST(RowMemory, RetypingACountThroughASmallerOneKeepsEveryRow)
{
    std::vector<BarRow> rows;
    RowMemory<BarRow> memory;
    memory.resize(rows, 20);
    for (int i = 0; i < 20; ++i) rows[i].x = std::to_string(i + 1);
    memory.resize(rows, 2);    // "20" -> "2" on the way to "21"
    ASSERT_EQ(rows.size(), 2u);
    rows[1].y = "edited";      // an edit while the list is short is kept too
    memory.resize(rows, 21);
    ASSERT_EQ(rows.size(), 21u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(rows[i].x, std::to_string(i + 1)) << "row " << i + 1;
    EXPECT_EQ(rows[1].y, "edited");
    EXPECT_EQ(rows[20].x, "");
    memory.resize(rows, 0);    // "-", "0" or "abc"
    memory.resize(rows, 20);
    EXPECT_EQ(rows[19].x, "20");
    rows.clear();              // a new shape empties the list on purpose
    memory.reset(rows);
    memory.resize(rows, 0);
    memory.resize(rows, 3);
    EXPECT_EQ(rows[2].x, "");
}

TEST(PastedBlock, SpreadsheetRowsAreReadWithTheirDecimalCommas)
{
    using Rows = std::vector<std::vector<std::string>>;
    struct Case { const char* text; Rows rows; int width; };
    const Case cases[] = {
        {"1,5\t-2,25\t2,01\r\n3\t4\t5\r\n", {{"1.5", "-2.25", "2.01"}, {"3", "4", "5"}}, 3},
        {"0;300;;1,2\n", {{"0", "300", "", "1.2"}}, 4},
        {"  10   20 \n30 40\n\n\n", {{"10", "20"}, {"30", "40"}}, 2},
        {"5e2\t.5\n", {{"5e2", ".5"}}, 2},
        {"7", {{"7"}}, 1},
    };
    for (const Case& c : cases) {
        const PastedBlock block = readPastedBlock(c.text);
        EXPECT_EQ(block.problem, std::nullopt) << c.text;
        EXPECT_EQ(block.rows, c.rows) << c.text;
        EXPECT_EQ(block.width, c.width) << c.text;
    }
    struct Refused { const char* text; const char* message; };
    const Refused refused[] = {
        {"1\t2\n3\tx\n", "Riga 2 del testo incollato: \"x\" non è un numero. Non è stato incollato nulla."},
        {"1.234,5\n", "Riga 1 del testo incollato: \"1.234,5\" non è un numero."},
        {"1,2,3\n", "\"1,2,3\" non è un numero"},
        {"3OO\n", "\"3OO\" non è un numero"},
        {"\n  \n", "Il testo da incollare è vuoto."},
    };
    for (const Refused& r : refused) {
        const PastedBlock block = readPastedBlock(r.text);
        ASSERT_TRUE(block.problem.has_value()) << r.text;
        EXPECT_NE(block.problem->find(r.message), std::string::npos) << *block.problem;
        EXPECT_TRUE(block.rows.empty());
    }
}
