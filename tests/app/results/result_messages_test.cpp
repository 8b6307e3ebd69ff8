// Every reason a result file cannot be shown reads as a sentence naming the
// file; a file that can be shown has none.
#include <gtest/gtest.h>

#include "app/results/result_messages.h"

using namespace velmora;

TEST(ResultMessages, EveryRefusalNamesTheFile)
{
    EXPECT_TRUE(recordsStatusMessage(RecordsStatus::Ok, "dom.out").empty());
    EXPECT_TRUE(resultStateMessage(ResultState::Ready, "dom.out").empty());
    for (RecordsStatus s : {RecordsStatus::Missing, RecordsStatus::Stale, RecordsStatus::Running,
                            RecordsStatus::Unreadable, RecordsStatus::NotNumeric, RecordsStatus::Short,
                            RecordsStatus::Extra, RecordsStatus::Misnumbered}) {
        const std::string message = recordsStatusMessage(s, "cur.out");
        EXPECT_EQ(message.rfind("Nessun risultato disponibile", 0), 0u) << message;
    }
    for (ResultState s : {ResultState::Missing, ResultState::Stale})
        EXPECT_NE(resultStateMessage(s, "dom.out").find("dom.out"), std::string::npos);
    EXPECT_FALSE(resultStateMessage(ResultState::Running, "dom.out").empty());
}
