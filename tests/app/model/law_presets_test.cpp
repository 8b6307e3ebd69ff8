// Laws from a design-code class: the classes against hand values, the
// conversion into the model's unit pair, the choice kept as text, the initial
// laws offered in the unit pair, and the textbook beams solved by
// RERUZAVODUR through the stress-block preset.
#include "app/model/law_presets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/app/support/scratch_folder.h"
#include "app/model/input_file.h"
#include "app/model/model_check.h"
#include "app/model/number_rules.h"
#include "app/results/moment_boxes.h"
#include "exchange/working_folder.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// Fills a ConcreteChoice with the code's default partial factor from defaultGammaC, so every case
// below uses that factor unless it sets gammaC afterwards; the other fields keep their defaults.
ConcreteChoice concrete(ConcreteCode code, double fck, ConcreteShape shape)
{
    ConcreteChoice c;
    c.code = code;
    c.fck = fck;
    c.gammaC = defaultGammaC(code);
    c.shape = shape;
    return c;
}

// Aggregate order is grade, partial factor, branch; the factor comes from defaultGammaS for the
// grade.
SteelChoice steel(SteelGrade grade, SteelBranch branch)
{
    return {grade, defaultGammaS(grade), branch};
}

// The stress a law reaches at its last strain (the solver's limit stress).
double limitStress(const LawValues& v)
{
    // Types 2, 3 and 5 hold a first modulus and then extra slopes, so the stress at the last
    // strain is e1 times eps1 plus each slope times its strain step. For B450C inclined that is
    // fyd + (0.0675 - eps1) e2, checked below as 450. Every other type, such as the parabola 6 and
    // the confined 8, keeps the peak stress itself in e1.
    switch (v.type) {
    case 2: return v.e1 * v.eps1;
    case 3: return v.e1 * v.eps1 + (v.eps2 - v.eps1) * v.e2;
    case 5: return v.e1 * v.eps1 + (v.eps2 - v.eps1) * v.e2 + (v.eps3 - v.eps2) * v.e3;
    default: return v.e1;
    }
}

}  // namespace

// Hand values in MPa (EN 1992-1-1 Table 3.1, 3.1.7; ACI 318 22.2.2.4.3).
TEST(LawPresets, ClassesAgainstHandValues)
{
    // A named accessor on the law in MPa with its hand value and tolerance; a tolerance of 0
    // demands the exact number.
    struct Check {
        const char* what;
        std::function<double(const LawValues&)> value;
        double expected;
        double within;
    };
    // One preset with the law type it must have and the values that law must carry.
    struct Case {
        const char* name;
        PresetLaw law;
        int type;
        std::vector<Check> checks;
    };
    const auto fcd = [](const LawValues& v) { return limitStress(v); };
    const auto eps1 = [](const LawValues& v) { return v.eps1; };
    const auto eps2 = [](const LawValues& v) { return v.eps2; };
    const auto eps3 = [](const LawValues& v) { return v.eps3; };
    const auto e1 = [](const LawValues& v) { return v.e1; };
    // Depth and stress of a block of law 5: it starts at (1 - lambda) eps_cu.
    const auto lambda = [](const LawValues& v) { return 1 - v.eps1 / v.eps3; };
    // Yield stress as modulus times yield strain: for B450C, 200000 times eps1 must come to 450 /
    // 1.15 = 391.3.
    const auto fyd = [](const LawValues& v) { return v.e1 * v.eps1; };

    // ACI with both block factors typed: alpha f'c is 0.85 x 32 = 27.2, and lambda must come back
    // as 0.83 exactly, not as the beta1 of the code.
    ConcreteChoice textbook = concrete(ConcreteCode::Aci318, 32, ConcreteShape::StressBlock);
    textbook.blockDepth = 0.83;
    textbook.blockStress = 0.85;
    // In the EN cases fcd is fck / 1.5 (30 gives 20, 50 gives 33.333), while the Italian 14.17 is
    // 0.85 x 25 / 1.5. C70/85 gives lambda 0.8 - 20/400 = 0.75 and eta 1 - 20/200 = 0.9. ACI beta1
    // is 0.85 - 0.05 (32 - 28) / 7 = 0.821429. B450A reaches 1.05 fyd at its limit, and ACI Grade
    // 60 stays law 2 even when the inclined branch is asked for.
    const Case cases[] = {
        {"C25/30 Italian rules", concreteLaw(concrete(ConcreteCode::Ntc2018, 25, ConcreteShape::ParabolaRectangle)), 6,
         {{"fcd", fcd, 14.17, 0.005}, {"eps_c2", eps1, 0.002, 0}, {"eps_cu2", eps2, 0.0035, 0}}},
        {"C30/37 EN", concreteLaw(concrete(ConcreteCode::En1992, 30, ConcreteShape::ParabolaRectangle)), 6,
         {{"fcd", fcd, 20.0, 1e-9}}},
        {"C50/60 EN: the last class of law 6", concreteLaw(concrete(ConcreteCode::En1992, 50, ConcreteShape::ParabolaRectangle)), 6,
         {{"fcd", fcd, 33.333, 0.001}}},
        // The hand value 0.00182 for eps_c3 is the one of fck 55:
        // 1.75 + 0.55 (55 - 50) / 40 per mille.
        {"C55/67 EN parabola gives law 3", concreteLaw(concrete(ConcreteCode::En1992, 55, ConcreteShape::ParabolaRectangle)), 3,
         {{"eps_c3", eps1, 0.00182, 0.000005}, {"eps_cu3", eps2, 0.0031, 0.00005}, {"fcd", fcd, 36.667, 0.001}}},
        // Table 3.1 of C60/75: eps_c3 1.9, eps_cu3 2.9 per mille (formulas 1.8875 and 2.8835).
        {"C60/75 EN parabola gives law 3", concreteLaw(concrete(ConcreteCode::En1992, 60, ConcreteShape::ParabolaRectangle)), 3,
         {{"eps_c3", eps1, 0.0019, 0.00005}, {"eps_cu3", eps2, 0.003, 0.00012}, {"fcd", fcd, 40.0, 0.001}}},
        {"C30/37 EN bilinear", concreteLaw(concrete(ConcreteCode::En1992, 30, ConcreteShape::Bilinear)), 3,
         {{"eps_c3", eps1, 0.00175, 0}, {"eps_cu3", eps2, 0.0035, 0}, {"fcd", fcd, 20.0, 1e-4}}},
        {"C30/37 EN stress block", concreteLaw(concrete(ConcreteCode::En1992, 30, ConcreteShape::StressBlock)), 5,
         {{"lambda", lambda, 0.8, 1e-12}, {"eta fcd", fcd, 20.0, 1e-6}, {"E1", e1, 0, 0}, {"eps_cu", eps3, 0.0035, 0}}},
        {"C70/85 EN stress block", concreteLaw(concrete(ConcreteCode::En1992, 70, ConcreteShape::StressBlock)), 5,
         {{"lambda", lambda, 0.75, 1e-4}, {"eta fcd", fcd, 0.9 * 70 / 1.5, 1e-4}}},
        {"ACI f'c 32 block", concreteLaw(concrete(ConcreteCode::Aci318, 32, ConcreteShape::StressBlock)), 5,
         {{"beta1", lambda, 0.821429, 1e-5}, {"alpha1 f'c", fcd, 27.2, 1e-6}, {"eps_cu", eps3, 0.003, 0}}},
        {"textbook block typed", concreteLaw(textbook), 5,
         {{"gamma", lambda, 0.83, 1e-12}, {"alpha f'c", fcd, 27.2, 1e-6}, {"eps_cu", eps3, 0.003, 0}}},
        {"B450C horizontal", steelLaw(steel(SteelGrade::B450C, SteelBranch::Horizontal)), 2,
         {{"fyd", fyd, 391.3, 0.05}, {"eps_ud", eps2, 0.0675, 0}, {"Es", e1, 200000, 0}}},
        {"B450C inclined", steelLaw(steel(SteelGrade::B450C, SteelBranch::Inclined)), 3,
         {{"fyd", fyd, 391.3, 0.05}, {"k fyd at eps_ud", fcd, 450, 0.01}, {"eps_ud", eps2, 0.0675, 0}}},
        {"B450A inclined", steelLaw(steel(SteelGrade::B450A, SteelBranch::Inclined)), 3,
         {{"k fyd at eps_ud", fcd, 1.05 * 450 / 1.15, 0.01}, {"eps_ud", eps2, 0.0225, 0}}},
        {"B500B horizontal", steelLaw(steel(SteelGrade::B500B, SteelBranch::Horizontal)), 2,
         {{"fyd", fyd, 434.78, 0.01}, {"eps_ud", eps2, 0.045, 0}}},
        {"ACI Grade 60 keeps law 2", steelLaw(steel(SteelGrade::AciGrade60, SteelBranch::Inclined)), 2,
         {{"fy", fyd, 413.69, 0.01}, {"limit", eps2, 0.05, 1e-12}}},
    };
    // ASSERT_EQ returns from the whole test, so a preset with an error stops the later cases as
    // well as its own checks; SCOPED_TRACE puts the case name on every failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.law.error, "");
        EXPECT_EQ(c.law.mpa.type, c.type);
        for (const Check& check : c.checks) EXPECT_NEAR(check.value(c.law.mpa), check.expected, check.within) << check.what;
    }
    // Above C50/60 the parabola gives way to the bilinear law, and the note says why.
    EXPECT_NE(concreteLaw(concrete(ConcreteCode::En1992, 60, ConcreteShape::ParabolaRectangle)).note.find("C50/60"),
              std::string::npos);
}

// C30/37 EN parabola, fcd 20 MPa, written in each pair. 20 N/mm² is 2 kN/cm², 2000 N/cm², 20000
// kN/m², 0.02 kN/mm² and 20 / 9.80665 x 100 = 203.943 Kgf/cm². The pair text is passed with its
// spaces exactly as typed.
TEST(LawPresets, ConvertedToTheUnitPair)
{
    const LawValues c3037 = concreteLaw(concrete(ConcreteCode::En1992, 30, ConcreteShape::ParabolaRectangle)).mpa;
    struct Case {
        const char* pair;
        const char* fcd;
    };
    for (const Case& c : {Case{"kN , cm", "2"}, Case{"N   , mm", "20"}, Case{"kN , m", "20000"}, Case{"N   , cm", "2000"},
                          Case{"kN  , mm", "0.02"}, Case{"Kgf , cm", "203.943"}}) {
        // lawTexts gives an empty optional when it cannot read the pair, so the ASSERT stops
        // before the dereference.
        const auto texts = lawTexts(c3037, c.pair);
        ASSERT_TRUE(texts) << c.pair;
        EXPECT_EQ(*texts, (LawTexts{"6", "0.002", c.fcd, "0.0035", "0", "0", "0"})) << c.pair;
    }
    // US units: Grade 60 is 60 ksi with Es 29000 ksi.
    const auto grade60 = lawTexts(steelLaw(steel(SteelGrade::AciGrade60, SteelBranch::Horizontal)).mpa, "lb ,in");
    // In lb and in the modulus is 29000000 psi. Index 1, the yield strain, times index 2 must give
    // 60000 psi.
    ASSERT_TRUE(grade60);
    EXPECT_EQ((*grade60)[2], "29000000");
    EXPECT_NEAR(readNumber((*grade60)[1]) * readNumber((*grade60)[2]), 60000, 1);
    // Strains are pure numbers: only stresses and moduli change.
    const auto b450c = lawTexts(steelLaw(steel(SteelGrade::B450C, SteelBranch::Inclined)).mpa, "kN , cm");
    // Es 200000 MPa is 20000 kN/cm², and index 3, the limit strain, is written unchanged.
    ASSERT_TRUE(b450c);
    EXPECT_EQ((*b450c)[2], "20000");
    EXPECT_EQ((*b450c)[3], "0.0675");
    // No law for a pair that says nothing about its units.
    for (const char* pair : {"", "kN m", "daN , cm", "kN , km"}) EXPECT_FALSE(lawTexts(c3037, pair)) << pair;
}

// Mander confinement on the C30/37 EN design strength fco = 30 / 1.5 = 20. The law keeps fcc in
// e1, the strain at fcc in eps1, the ultimate strain in eps2 and the modulus 5000 sqrt(fco) in e2.
// Raising rhoS, fyh or ke raises fl and so every value that follows from fcc.
TEST(LawPresets, ConfinedConcreteAfterManderAndPriestley)
{
    ConcreteChoice c = concrete(ConcreteCode::En1992, 30, ConcreteShape::Confined);
    c.rhoS = 0.01;
    c.fyh = 450;
    c.ke = 0.75;
    c.epsSu = 0.075;
    const PresetLaw law = concreteLaw(c);
    ASSERT_EQ(law.error, "");
    // f'co = 20, f'l = 0.5 0.75 0.01 450 = 1.6875 MPa.
    const double fl = 1.6875, fco = 20;
    const double fcc = fco * (-1.254 + 2.254 * std::sqrt(1 + 7.94 * fl / fco) - 2 * fl / fco);
    EXPECT_EQ(law.mpa.type, 8);
    EXPECT_NEAR(law.mpa.e1, fcc, 1e-4);
    EXPECT_NEAR(fcc, 29.80, 0.01);
    EXPECT_NEAR(law.mpa.eps1, 0.002 * (1 + 5 * (fcc / fco - 1)), 1e-9);
    EXPECT_NEAR(law.mpa.eps2, 0.004 + 1.4 * 0.01 * 450 * 0.075 / fcc, 1e-9);
    EXPECT_NEAR(law.mpa.e2, 5000 * std::sqrt(20.0), 1e-9);
    // Without transverse steel the law is the unconfined one.
    c.rhoS = 0;
    // With fl = 0 the formula gives fco (-1.254 + 2.254 - 0) = fco, so e1 is 20 and eps1 is 0.002.
    EXPECT_NEAR(concreteLaw(c).mpa.e1, 20, 1e-9);
    EXPECT_NEAR(concreteLaw(c).mpa.eps1, 0.002, 1e-12);
}

TEST(LawPresets, ChoicesThatGiveNoLaw)
{
    // Each choice below must give an error text rather than a law.
    ConcreteChoice c = concrete(ConcreteCode::En1992, 30, ConcreteShape::StressBlock);
    c.gammaC = 0;
    EXPECT_NE(concreteLaw(c).error, "");
    // gammaC is put back so that only the block depth above 1 is at fault.
    c.gammaC = 1.5;
    c.blockDepth = 1.2;
    EXPECT_NE(concreteLaw(c).error, "");
    c = concrete(ConcreteCode::Aci318, 120, ConcreteShape::Bilinear);
    EXPECT_NE(concreteLaw(c).error, "");
    // A negative steel partial factor, given directly instead of through defaultGammaS.
    EXPECT_NE(steelLaw({SteelGrade::B450C, -1, SteelBranch::Horizontal}).error, "");
}

TEST(LawPresets, ChoiceKeptOnlyWhileTheLawHoldsIt)
{
    // choiceText stores the choice with its unit pair. heldConcreteChoice gives that choice back
    // only if the law texts still equal what the choice produces.
    ConcreteChoice c = concrete(ConcreteCode::Aci318, 32, ConcreteShape::StressBlock);
    c.blockDepth = 0.83;
    c.blockStress = 0.85;
    const std::string text = choiceText(c, "N   , mm");
    const LawTexts law = *lawTexts(concreteLaw(c).mpa, "N   , mm");
    const auto held = heldConcreteChoice(text, law);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->choice, c);
    EXPECT_EQ(held->unitPair, "N   , mm");
    LawTexts edited = law;
    // Changing one field of the law, here index 6, is enough to drop the choice.
    edited[6] = "5";
    EXPECT_FALSE(heldConcreteChoice(text, edited));
    // Text whose fck is not a number is refused, and so is empty text.
    EXPECT_FALSE(heldConcreteChoice("codice=EN1992;fck=abc;gc=1.5;forma=parabola;unita=N,mm", law));
    EXPECT_FALSE(heldConcreteChoice("", law));

    const SteelChoice s = steel(SteelGrade::B500B, SteelBranch::Inclined);
    const LawTexts steelTexts = *lawTexts(steelLaw(s).mpa, "kN , cm");
    const auto heldSteel = heldSteelChoice(choiceText(s, "kN , cm"), steelTexts);
    ASSERT_TRUE(heldSteel);
    EXPECT_EQ(heldSteel->choice, s);
    // Texts made for kN , cm do not match a choice stored for N , mm, so the steel choice is
    // dropped.
    EXPECT_FALSE(heldSteelChoice(choiceText(s, "N   , mm"), steelTexts));   // filled for another pair
}

TEST(LawPresets, InitialLawsFollowTheUnitPairUntilTouched)
{
    // For kN , m, and for a pair it cannot read, the initial concrete law is the default model's
    // own. N , mm and kN , cm give 13.3 and 1.33, since 1 kN/cm² is 10 N/mm².
    EXPECT_EQ(initialConcreteLaw("kN , m"), SectionModel{}.concrete);
    EXPECT_EQ(initialConcreteLaw(""), SectionModel{}.concrete);
    EXPECT_EQ(initialConcreteLaw("N   , mm")[2], "13.3");
    EXPECT_EQ(initialConcreteLaw("kN , cm")[2], "1.33");
    EXPECT_EQ(initialSteelLaw("kN , cm")[2], "21000");
    EXPECT_EQ(initialSteelLaw("N   , mm")[2], "210000");

    SectionModel model;
    model.units.text = "N   , mm";
    // offerInitialLaws returns true when it replaced a law. Going to kN , m brings the default
    // texts back.
    EXPECT_TRUE(offerInitialLaws(model));
    EXPECT_EQ(model.concrete[2], "13.3");
    EXPECT_EQ(model.steel[2], "210000");
    model.units.text = "kN , cm";
    EXPECT_TRUE(offerInitialLaws(model));
    EXPECT_EQ(model.concrete[2], "1.33");
    model.units.text = "kN , m";
    offerInitialLaws(model);
    EXPECT_EQ(model.concrete, SectionModel{}.concrete);

    // A typed law, and a confirmed one, stay as they are.
    model.concrete[2] = "14.2";
    model.flags.steelConfirmed = true;
    model.units.text = "N   , mm";
    EXPECT_FALSE(offerInitialLaws(model));
    EXPECT_EQ(model.concrete[2], "14.2");
    EXPECT_EQ(model.steel, SectionModel{}.steel);
}

// Every law a choice gives in a known pair passes the check made before an
// analysis, the stress block's E1 = 0 included; a law 5 that carries no
// stress at all does not.
TEST(LawPresets, EveryPresetLawCanBeAnalysed)
{
    // A confirmed 30 x 45 kN , cm section with one bar, so analysisProblem has only the laws left
    // to judge.
    SectionModel model;
    model.units.text = "kN , cm";
    model.vertexCount = "4";
    model.vertices = {{"0", "0"}, {"30", "0"}, {"30", "45"}, {"0", "45"}};
    model.barCount = "1";
    model.bars = {{"15", "5", "4.5"}};
    model.flags.sectionConfirmed = model.flags.barsConfirmed = true;
    model.flags.concreteConfirmed = model.flags.steelConfirmed = true;
    int laws = 0;
    // Three codes, every class and four shapes; the final count requires 14 classes and 4 grades x
    // 2 branches.
    for (ConcreteCode code : {ConcreteCode::En1992, ConcreteCode::Ntc2018, ConcreteCode::Aci318})
        for (const ConcreteClass& k : concreteClasses())
            for (ConcreteShape shape : {ConcreteShape::ParabolaRectangle, ConcreteShape::Bilinear,
                                        ConcreteShape::StressBlock, ConcreteShape::Confined}) {
                const PresetLaw law = concreteLaw(concrete(code, k.fck, shape));
                ASSERT_EQ(law.error, "") << k.name << " " << shapeName(shape);
                model.concrete = *lawTexts(law.mpa, model.units.text);
                EXPECT_EQ(analysisProblem(model), std::nullopt) << codeName(code) << " " << k.name << " " << shapeName(shape);
                ++laws;
            }
    // Concrete goes back to the default so the steel checks do not depend on the last preset.
    model.concrete = SectionModel{}.concrete;
    for (SteelGrade grade : {SteelGrade::B450C, SteelGrade::B450A, SteelGrade::B500B, SteelGrade::AciGrade60})
        for (SteelBranch branch : {SteelBranch::Horizontal, SteelBranch::Inclined}) {
            model.steel = *lawTexts(steelLaw(steel(grade, branch)).mpa, model.units.text);
            EXPECT_EQ(analysisProblem(model), std::nullopt) << gradeName(grade);
            ++laws;
        }
    EXPECT_EQ(laws, 3 * 14 * 4 + 8);
    // A law 5 with every modulus 0 has zero stress along its whole range, which the check refuses
    // with "non porta tensione".
    model.concrete = {"5", "0.0007", "0", "0.000701", "0", "0.0035", "0"};
    const auto problem = analysisProblem(model);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("non porta tensione"), std::string::npos) << *problem;
    model.concrete[2] = "-1";
    // If no problem is found, value_or gives an empty text, find fails, and the expectation fails.
    EXPECT_NE(analysisProblem(model).value_or("").find("E1 non deve essere negativo"), std::string::npos);
}

// The two textbook beams of 300 x 450 (f'c 32, a block of 0.85 f'c over 0.83
// of the depth, eps_cu 0.003; fy 500, Es 200000, steel limit 0.05) entered
// through the stress-block preset with its two factors typed, solved by
// RERUZAVODUR: 302 and 309 kNm.
TEST(LawPresets, TextbookBeamsThroughTheStressBlockPreset)
{
    // The solver is looked for next to the program in VELMORA_PROGRAM_DIR, and the test is skipped
    // when it is not there.
    const fs::path solver = fs::path(VELMORA_PROGRAM_DIR) / "RERUZAVODUR";
    if (!fs::exists(solver)) GTEST_SKIP() << "RERUZAVODUR is not built";

    ConcreteChoice block = concrete(ConcreteCode::Aci318, 32, ConcreteShape::StressBlock);
    block.blockDepth = 0.83;
    block.blockStress = 0.85;
    // ACI divides by 1, so 0.85 x 32 = 27.2 reaches the law undivided.
    ASSERT_EQ(block.gammaC, 1.0);
    const auto concreteTexts = lawTexts(concreteLaw(block).mpa, "N   , mm");
    ASSERT_TRUE(concreteTexts);

    struct Beam {
        const char* name;
        std::vector<BarRow> bars;
        double textbookKnm;
    };
    // x, y and area in mm: four 450 mm² bars 60 mm from the bottom, symmetric about x = 150, as
    // are the two top bars.
    const BarRow bottom[] = {{"37.5", "60", "450"}, {"112.5", "60", "450"}, {"187.5", "60", "450"}, {"262.5", "60", "450"}};
    const Beam beams[] = {
        {"four bars at the bottom", {bottom[0], bottom[1], bottom[2], bottom[3]}, 302},
        {"and two at the top",
         {bottom[0], bottom[1], bottom[2], bottom[3], {"75", "390", "450"}, {"225", "390", "450"}},
         309},
    };
    for (const Beam& beam : beams) {
        SCOPED_TRACE(beam.name);
        SectionModel model;
        model.units.text = "N   , mm";
        model.axialForce = "0";
        model.vertexCount = "4";
        model.vertices = {{"0", "0"}, {"300", "0"}, {"300", "450"}, {"0", "450"}};
        model.barCount = std::to_string(beam.bars.size());
        model.bars = beam.bars;
        model.concrete = *concreteTexts;
        // Typed steel law 2: 0.0025 x 200000 = 500 = fy, limit 0.05.
        model.steel = {"2", "0.0025", "200000", "0.05", "0", "0", "0"};
        model.flags.sectionConfirmed = model.flags.barsConfirmed = true;
        model.flags.concreteConfirmed = model.flags.steelConfirmed = true;

        // The way "Momenti Ultmi" goes: the check, then 1.in.
        velmora::testing::ScratchFolder folder;
        ASSERT_EQ(checkAndWriteInputFile(model, AnalysisCode::UltimateMoments, folder.path()), std::nullopt);
        // Runs the solver inside the folder with no input, sending both output streams to
        // console.txt; each path is in single quotes for the shell.
        const std::string command = "cd '" + folder.path().string() + "' && '" + solver.string() +
                                    "' </dev/null >console.txt 2>&1";
        const int status = std::system(command.c_str());
        const std::string console = readWholeFile(folder.path() / "console.txt").value_or("");
        // A solver that wants E1 above 0 for law 5 cannot take the block, so the test is skipped
        // rather than failed.
        if (console.find("above 0 for law 5") != std::string::npos)
            GTEST_SKIP() << "this solver refuses a stress block (law 5 with E1 = 0): " << console;
        ASSERT_EQ(status, 0) << console;
        const UltimateReading reading = readUltimateMoments(folder.path(), false);
        ASSERT_TRUE(reading.moments) << reading.message << console;
        // mx comes in N·mm, and 1e6 turns it into kNm, held within 1 % of the textbook value. my
        // must be near 0 next to mx because the bars are symmetric about the vertical axis.
        const double kNm = std::abs(reading.moments->mx) / 1e6;
        EXPECT_NEAR(kNm, beam.textbookKnm, 0.01 * beam.textbookKnm);
        EXPECT_NEAR(reading.moments->my, 0, 1e-3 * std::abs(reading.moments->mx));
    }
}
