// The check before an analysis: each model missing or breaking one thing is
// refused with its message, and an earlier 1.in stays byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/model/material_laws.h"
#include "app/model/model_check.h"
#include "app/model/number_rules.h"
#include "app/model/row_lists.h"

using namespace velmora;

namespace {

// Binary mode, so the bytes compare exactly.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A 300 x 600 beam with four bars, every data group confirmed.
SectionModel beam()
{
    // Bars of 201 mm² at 40 mm from each corner; laws confirmed with their default texts.
    SectionModel model;
    model.vertexCount = "4";
    model.vertices = {{"0", "0"}, {"300", "0"}, {"300", "600"}, {"0", "600"}};
    model.barCount = "4";
    model.bars = {{"40", "40", "201"}, {"260", "40", "201"}, {"260", "560", "201"}, {"40", "560", "201"}};
    model.flags.sectionConfirmed = true;
    model.flags.barsConfirmed = true;
    confirmConcreteLaw(model);
    confirmSteelLaw(model);
    return model;
}

void withStrip(SectionModel& m)
{
    // One FRP strip along the bottom edge from (0, 0) to (300, 0), 1.2 thick, with its material
    // confirmed.
    m.stripCount = "1";
    m.strips = {{"0", "0", "300", "0", "1.2"}};
    m.flags.stripsConfirmed = true;
    m.flags.frpMaterialConfirmed = true;
    m.frpModulus = "230000";
    m.frpUltimateStrain = "0.015";
}

// breakIt makes a single change to the good beam; message need only be found inside the text
// returned.
struct Refusal {
    const char* what;
    std::function<void(SectionModel&)> breakIt;
    const char* message;   // a part of the message that names what is wrong
};

// Steel codes run from 1 to 5 and concrete codes from 1 to 8; non-integer codes such as 0.005 and
// 2.7 are refused. The concrete cases confirm after breaking, so the confirmed copy holds the bad
// value too. Clearing every flag gives one message that names all the red buttons.
const Refusal kRefusals[] = {
    {"outline never confirmed", [](SectionModel& m) { m.flags.sectionConfirmed = false; },
     "\"Costruisci Sezione\" è ancora rosso"},
    {"concrete law never confirmed", [](SectionModel& m) { m.flags.concreteConfirmed = false; },
     "\"Definisci Cls\" è ancora rosso"},
    {"three buttons red", [](SectionModel& m) { m.flags = {}; },
     "\"Costruisci Sezione\", \"Aggiungi Acciaio\", \"Definisci Cls\" e \"Definsici Acciaio\" sono ancora rossi"},
    {"steel law never confirmed, bars present", [](SectionModel& m) { m.flags.steelConfirmed = false; },
     "\"Definsici Acciaio\" è ancora rosso"},
    {"strips typed, material never confirmed",
     [](SectionModel& m) { withStrip(m); m.flags.frpMaterialConfirmed = false; },
     "\"Definisci Fibre\" è ancora rosso"},
    {"steel law code 0.005", [](SectionModel& m) { m.steel[0] = "0.005"; },
     "Legame dell'acciaio (Definsici Acciaio): il tipo di legame \"0.005\" non è nel catalogo (tipi da 1 a 5)"},
    {"steel law code 9", [](SectionModel& m) { m.steel[0] = "9"; }, "\"9\" non è nel catalogo (tipi da 1 a 5)"},
    {"steel law code 2.7", [](SectionModel& m) { m.steel[0] = "2.7"; }, "\"2.7\" non è nel catalogo"},
    {"concrete law code 9 confirmed",
     [](SectionModel& m) { m.concrete[0] = "9"; confirmConcreteLaw(m); },
     "Legame del calcestruzzo (Definisci Cls): il tipo di legame \"9\" non è nel catalogo (tipi da 1 a 8)"},
    {"concrete fcd zero", [](SectionModel& m) { m.concrete[2] = "0"; confirmConcreteLaw(m); },
     "(Definisci Cls): fcd deve essere positivo"},
    {"bar 3 without area", [](SectionModel& m) { m.bars[2].area = "0"; },
     "Barra 3 (Aggiungi Acciaio): l'area deve essere positiva"},
    {"bar 2 with a negative area", [](SectionModel& m) { m.bars[1].area = "-201"; }, "Barra 2 (Aggiungi Acciaio)"},
    {"bar 4 never typed", [](SectionModel& m) { m.bars.resize(3); }, "Barra 4 (Aggiungi Acciaio)"},
    {"bar 1 below the outline (a sign slipped)", [](SectionModel& m) { m.bars[0].y = "-62.5"; },
     "Barra 1 (Aggiungi Acciaio): il centro (40, -62.5) è fuori dalla sezione"},
    {"bar 4 right of the outline", [](SectionModel& m) { m.bars[3].x = "350"; },
     "Barra 4 (Aggiungi Acciaio): il centro (350, 560) è fuori dalla sezione"},
    {"bar in the notch of an L",
     [](SectionModel& m) {
         // An L with its notch over x 100 to 300 and y 200 to 600: bar 3 at (260, 560) lies in the
         // notch while bar 4 at (40, 560) stays inside, and only bar 3 is named.
         m.vertexCount = "6";
         m.vertices = {{"0", "0"}, {"300", "0"}, {"300", "200"}, {"100", "200"}, {"100", "600"}, {"0", "600"}};
     },
     "Barra 3 (Aggiungi Acciaio): il centro (260, 560) è fuori dalla sezione"},
    {"strips without material", [](SectionModel& m) { withStrip(m); m.frpModulus = "0"; m.frpUltimateStrain = "0"; },
     "Le fibre FRP non hanno materiale (Definisci Fibre)"},
    {"strip without thickness", [](SectionModel& m) { withStrip(m); m.strips[0].spess = ""; },
     "Segmento di fibra 1 (Aggiungi Fibre): lo spessore deve essere positivo"},
    {"empty outline", [](SectionModel& m) { m.vertexCount = ""; m.vertices.clear(); }, "meno di 3 vertici"},
    {"outline on one line", [](SectionModel& m) { m.vertices = {{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}}; },
     "non racchiudono alcuna area"},
    {"circle of empty diameter",
     [](SectionModel& m) {
         m.shape = ShapeKind::Circolare;
         m.vertexCount = "98";
         // 98 vertices all at the origin enclose no area.
         m.vertices.assign(98, VertexRow{".000", ".000"});
     },
     "non racchiudono alcuna area"},
    {"decimal comma in N", [](SectionModel& m) { m.axialForce = "500,5"; },
     "Il valore \"500,5\" in Sforzo normale non è un numero: verrebbe letto come 500. Usare il punto come "
     "separatore decimale."},
    {"two points in a bar cell", [](SectionModel& m) { m.bars[0].x = "1.2.3"; },
     "\"1.2.3\" in Aggiungi Acciaio, barra 1, X non è un numero: verrebbe letto come 1.2."},
    {"letter O in the angle", [](SectionModel& m) { m.angle = "3OO"; },
     "\"3OO\" in angolo di sollecitazione non è un numero: verrebbe letto come 3."},
    {"fractional vertex count", [](SectionModel& m) { m.vertexCount = "4.5"; },
     "Il numero di vertici (Costruisci Sezione) deve essere un numero intero"},
    {"nd above the grid", [](SectionModel& m) { m.nd = "150"; }, "Numero massimo di divisioni nd: 100"},
    {"nd zero", [](SectionModel& m) { m.nd = "0"; }, "nd deve essere almeno 1"},
    // Fixed decimals of 1.in: a thin strip or a small bar in metres.
    {"strip thickness in metres",
     [](SectionModel& m) {
         // 0.000165 written with five decimals becomes .00016, off by 3.0 %. The area 0.0000283
         // written with six becomes .000028, off by 1.1 %; both are refused.
         withStrip(m);
         m.strips[0].spess = "0.000165";
     },
     "Segmento di fibra 1 (Aggiungi Fibre), spessore: il valore 0.000165 sarebbe scritto in 1.in come .00016 "
     "(3.0 % di differenza)"},
    {"bar area in square metres", [](SectionModel& m) { m.bars[1].area = "0.0000283"; },
     "Barra 2 (Aggiungi Acciaio), area: il valore 0.0000283 sarebbe scritto in 1.in come .000028 (1.1 %"},
};

}  // namespace

TEST(ModelCheck, TheBeamIsAcceptedAndWritten)
{
    // The plain beam, and the beam with a strip, pass the check.
    SectionModel model = beam();
    EXPECT_EQ(analysisProblem(model), std::nullopt);
    SectionModel withFrp = beam();
    withStrip(withFrp);
    EXPECT_EQ(analysisProblem(withFrp), std::nullopt);
    // No bars at all is a plain concrete section, once the bar dialog was confirmed with 0.
    SectionModel plain = beam();
    // With barCount 0 the steel law is not needed even though it is not confirmed.
    plain.barCount = "0";
    plain.flags.steelConfirmed = false;
    EXPECT_EQ(analysisProblem(plain), std::nullopt);
    // A 16 mm bar in square metres loses 0.03 % to the six decimals: taken.
    SectionModel metres = beam();
    // 0.00020106 written with six decimals is .000201, off by 0.03 %, so the limit lies above 0.03
    // % and no higher than 1.1 %.
    metres.bars[0].area = "0.00020106";
    EXPECT_EQ(analysisProblem(metres), std::nullopt);
}

TEST(ModelCheck, EachBrokenModelIsRefusedWithItsMessageAndAnEarlier1inStays)
{
    // The process id keeps the folders of parallel runs apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmora_model_check_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    SectionModel good = beam();
    // A good 1.in is written first, for another analysis code. Every refusal after it must leave
    // that file byte for byte, which shows the check comes before any writing.
    ASSERT_EQ(checkAndWriteInputFile(good, AnalysisCode::UltimateMoments, folder), std::nullopt);
    const std::string earlier = readFile(folder / kInputFileName);
    ASSERT_FALSE(earlier.empty());

    for (const Refusal& r : kRefusals) {
        SectionModel model = beam();
        r.breakIt(model);
        const std::optional<std::string> problem =
            checkAndWriteInputFile(model, AnalysisCode::MomentCurvature, folder);
        ASSERT_TRUE(problem.has_value()) << r.what;
        EXPECT_NE(problem->find(r.message), std::string::npos) << r.what << ": " << *problem;
        EXPECT_EQ(readFile(folder / kInputFileName), earlier) << r.what;
    }
    std::filesystem::remove_all(folder);
}

TEST(NumberReading, TextsReadOnlyInPartAreNamedWithWhatWouldBeUsed)
{
    struct Case { const char* text; const char* note; };
    const Case cases[] = {
        {"500,5", "letto come 500: usare il punto come separatore decimale"},
        {"1.2.3", "letto come 1.2"},
        {"3OO", "letto come 3"},
        {"abc", "letto come 0"},
        {"-", "letto come 0"},
        {"1e999", "letto come 0"},
        {"12 kN", "letto come 12"},
        {"0,5", "letto come 0: usare il punto come separatore decimale"},
    };
    for (const Case& c : cases) {
        // A note comes back only when part of the text is read. It names the value readNumber
        // would use, and a comma adds the advice to use a point.
        const std::optional<std::string> note = partlyReadNote(c.text);
        ASSERT_TRUE(note.has_value()) << c.text;
        EXPECT_EQ(*note, c.note) << c.text;
    }
    // Blank text, a sign, an exponent, and a leading or trailing point are whole numbers, and none
    // of them gets a note.
    for (const char* whole : {"", "  ", "500.5", " -3 ", "5e2", "1E-04", ".5", "13300.", "+7"})
        EXPECT_EQ(partlyReadNote(whole), std::nullopt) << '"' << whole << '"';
}

TEST(ModelCheck, BarsOnTheEdgeOrInsideAnyOutlineAreAccepted)
{
    SectionModel onEdges = beam();
    // A bar on an edge or at a vertex counts as inside.
    onEdges.bars = {{"0", "40", "201"}, {"300", "300", "201"}, {"150", "600", "201"}, {"0", "0", "201"}};
    EXPECT_EQ(barOutsideProblem(onEdges), std::nullopt);
    // Clockwise, and far from the origin.
    SectionModel clockwise = beam();
    // Clockwise order far from the origin works too, and 0.5 past the edge at 1300 is already
    // outside.
    clockwise.vertices = {{"1000", "1000"}, {"1000", "1600"}, {"1300", "1600"}, {"1300", "1000"}};
    clockwise.bars = {{"1040", "1040", "201"}, {"1260", "1560", "201"}, {"1150", "1300", "201"}, {"1001", "1599", "201"}};
    EXPECT_EQ(barOutsideProblem(clockwise), std::nullopt);
    clockwise.bars[1].x = "1300.5";
    EXPECT_NE(barOutsideProblem(clockwise), std::nullopt);
    // No outline yet: the bars are checked once it is there.
    SectionModel noOutline = beam();
    noOutline.vertexCount = "";
    noOutline.vertices.clear();
    // Without an outline no bar is judged.
    EXPECT_EQ(barOutsideProblem(noOutline), std::nullopt);
}
