// The optional NORMATIVA line of a project: the design-code choices of the
// two laws after the whole layout (a reader that stops at the angle line, or
// keeps what follows it, never meets it inside the layout), read in either
// order with the load cases, and kept only while the laws hold the choices.
#include "app/project/project_file.h"

#include <gtest/gtest.h>

#include "app/model/law_presets.h"
#include "tests/app/project/project_models.h"

using namespace velmora;

namespace {

// The rectangle with its laws filled from C30/37 EN (stress block) and
// B450C (inclined branch) in kN and cm.
SectionModel chosenModel()
{
    SectionModel m = velmora::testing::rectangleModel();
    m.units.text = "kN , cm";
    ConcreteChoice c;
    c.shape = ConcreteShape::StressBlock;
    const SteelChoice s{SteelGrade::B450C, 1.15, SteelBranch::Inclined};
    m.concrete = *lawTexts(concreteLaw(c).mpa, m.units.text);
    m.steel = *lawTexts(steelLaw(s).mpa, m.units.text);
    m.concreteChoice = choiceText(c, m.units.text);
    m.steelChoice = choiceText(s, m.units.text);
    return m;
}

std::string lineEnd(std::string_view bytes, std::size_t from) { return std::string(bytes.substr(from, bytes.find("\r\n", from) - from)); }

}  // namespace

TEST(LawChoiceLine, WrittenAfterTheLayoutAndReadBack)
{
    const SectionModel m = chosenModel();
    SectionModel custom = m;
    custom.concreteChoice.clear();
    custom.steelChoice.clear();
    const std::string without = projectFileBytes(custom);
    const std::string with = projectFileBytes(m);
    EXPECT_EQ(without.find("NORMATIVA"), std::string::npos);
    // The layout is untouched: the line only follows it.
    ASSERT_EQ(with.substr(0, without.size()), without);
    EXPECT_EQ(with.substr(without.size()), "NORMATIVA|" + m.concreteChoice + "|" + m.steelChoice + "\r\n");

    for (const std::string& bytes : {with, without}) {
        const ProjectReading reading = parseProject(bytes);
        ASSERT_TRUE(reading.project) << reading.error;
        EXPECT_EQ(reading.project->following, "");
        const SectionModel& read = reading.project->model;
        EXPECT_EQ(projectFileBytes(read), bytes);
        EXPECT_EQ(read.concreteChoice, bytes == with ? m.concreteChoice : "");
        EXPECT_EQ(read.steelChoice, bytes == with ? m.steelChoice : "");
        EXPECT_EQ(read.concrete, m.concrete);
    }
}

TEST(LawChoiceLine, EitherOrderWithTheLoadCases)
{
    SectionModel m = chosenModel();
    m.loadCases = {{"C1", "100", "2000", "0"}, {"C2", "-50", "0", "1500"}};
    const std::string written = projectFileBytes(m);
    const std::size_t cases = written.find("VERIFICHE\r\n");
    const std::size_t line = written.find("NORMATIVA|");
    ASSERT_LT(cases, line);   // load cases first: readers that know only them read them in place
    const std::string choiceLine = written.substr(line);
    const std::string before = written.substr(0, cases) + choiceLine + written.substr(cases, line - cases);
    for (const std::string& bytes : {written, before}) {
        const ProjectReading reading = parseProject(bytes);
        ASSERT_TRUE(reading.project) << reading.error;
        EXPECT_EQ(projectFileBytes(reading.project->model), written);
        EXPECT_EQ(reading.project->following, "");
    }
}

TEST(LawChoiceLine, ChoiceTheLawNoLongerHoldsIsDropped)
{
    const SectionModel m = chosenModel();
    const std::string bytes = projectFileBytes(m);
    struct Case {
        const char* what;
        std::string bytes;
        bool concreteKept;
        bool steelKept;
    };
    std::string edited = bytes;
    // The concrete law's E2 (its block stress) changed by a program that kept the line.
    const std::string e2 = m.concrete[4] + "\r\n";
    edited.replace(edited.find(e2), e2.size(), "5\r\n");
    const std::size_t line = bytes.find("NORMATIVA|");
    const Case cases[] = {
        {"law edited since", edited, false, true},
        {"damaged line", bytes.substr(0, line) + "NORMATIVA|codice=XX;fck=;forma|??\r\n", false, false},
        {"steel only", bytes.substr(0, line) + "NORMATIVA||" + m.steelChoice + "\r\n", false, true},
        {"no steel part", bytes.substr(0, line) + "NORMATIVA|" + m.concreteChoice + "\r\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProjectReading reading = parseProject(c.bytes);
        ASSERT_TRUE(reading.project) << reading.error;
        EXPECT_EQ(reading.project->model.concreteChoice, c.concreteKept ? m.concreteChoice : "");
        EXPECT_EQ(reading.project->model.steelChoice, c.steelKept ? m.steelChoice : "");
        EXPECT_EQ(reading.project->following, "");
    }
    // The writer names only a choice the law holds.
    SectionModel stale = m;
    stale.concrete[2] = "7";
    EXPECT_EQ(lineEnd(projectFileBytes(stale), projectFileBytes(stale).find("NORMATIVA|")), "NORMATIVA||" + m.steelChoice);
}

TEST(LawChoiceLine, ApplyingAProjectSetsOrClearsTheChoices)
{
    SectionModel current = chosenModel();
    applyProject(velmora::testing::rectangleModel(), current);
    EXPECT_EQ(current.concreteChoice, "");
    EXPECT_EQ(current.steelChoice, "");
    const SectionModel chosen = chosenModel();
    applyProject(chosen, current);
    EXPECT_EQ(current.concreteChoice, chosen.concreteChoice);
    EXPECT_EQ(current.steelChoice, chosen.steelChoice);
}
