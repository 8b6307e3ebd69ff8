// The report's content without a page: law curves against hand values,
// sections present only with their results, and the runs made for a report,
// which take no result a run did not write.
#include "app/results/report_content.h"
#include "app/results/report_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "tests/app/support/scratch_folder.h"
#include "tests/app/support/solver_runs.h"
#include "app/model/input_file.h"
#include "app/project/project_file.h"
#include "app/results/surface_data.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

// Both tests that run the solver check this path and skip, rather than fail, when the solver
// binary is absent.
const fs::path kSolver = velmora::testing::kSolverPath;

// Each call reads the bundled project again into a fresh SectionModel, so a test that changes its
// copy leaves the other tests' models as they were.
SectionModel beam()
{
    SectionModel model;
    applyProject(readProjectFile(fs::path(VELMORA_EXAMPLES_DIR) / "rectangle-uniaxial" / "rectangle-uniaxial.vl")
                     .project.value()
                     .model,
                 model);
    return model;
}

// Samples are matched to within 1e-12 of the strain asked for. On a miss the test records a
// failure and returns NAN, so the EXPECT_NEAR that uses the value fails as well.
double stressAt(const LawSamples& s, double eps)
{
    for (const auto& [e, sigma] : s.points)
        if (std::fabs(e - eps) < 1e-12) return sigma;
    ADD_FAILURE() << "no sample at " << eps;
    return NAN;
}

}  // namespace

TEST(ReportLaws, CurvesFollowTheLawsTheSolverUses)
{
    // The beam's concrete: bilinear law 3, E1 11428.5714 up to 0.00175, flat
    // (E2 = 0) to 0.0035; its steel: law 2, 200000 up to 0.002174.
    const SectionModel m = beam();
    const LawSamples concrete = lawSamples(LawMaterial::Concrete, m.concrete);
    // 11428.5714 × 0.00175 ≈ 20.0 is the peak stress at the end of the rising branch.
    EXPECT_NEAR(stressAt(concrete, 0.00175), 11428.5714 * 0.00175, 1e-9);
    // The last sample keeps that same stress at 0.0035, which shows the flat branch with E2 = 0.
    EXPECT_NEAR(concrete.points.back().second, 11428.5714 * 0.00175, 1e-9);
    EXPECT_DOUBLE_EQ(concrete.points.back().first, 0.0035);
    const LawSamples steel = lawSamples(LawMaterial::Steel, m.steel);
    EXPECT_NEAR(stressAt(steel, 0.002174), 200000 * 0.002174, 1e-9);
    // The curve is symmetric: 200000 × 0.002174 = 434.8 in compression and -434.8 in tension.
    EXPECT_NEAR(stressAt(steel, -0.002174), -200000 * 0.002174, 1e-9);
    // FRP carries tension only, linear to rupture.
    const LawSamples frp = lawSamples(LawMaterial::Frp, {"1", "0.01", "230000", "0", "0", "0", "0"});
    // The first FRP sample sits at strain -0.01, so tension is negative here. 230000 × 0.01 gives
    // the 2300 that is checked.
    EXPECT_DOUBLE_EQ(frp.points.front().first, -0.01);
    EXPECT_NEAR(frp.points.front().second, -2300.0, 1e-9);
}

TEST(ReportSections, ResultsAppearOnlyWithTheirRuns)
{
    const SectionModel m = beam();
    ReportRequest request;
    // With empty ReportResults only the model's own sections are written, and no Risultati heading
    // appears.
    const std::string bare = reportPlainText(buildReport(m, {}, request));
    EXPECT_NE(bare.find("Sezione"), std::string::npos);
    EXPECT_NE(bare.find("Materiali"), std::string::npos);
    EXPECT_EQ(bare.find("Risultati"), std::string::npos);

    ReportResults results;
    results.ultimate = UltimateMoments{123.5, -4.25, 0.0035, -0.01, -800, 4000, 3000};
    const std::string ultimate = reportPlainText(buildReport(m, results, request));
    EXPECT_NE(ultimate.find("Mx [N·mm]\tMy [N·mm]"), std::string::npos);
    // Values appear in shortest form, with no padding zeros, and are separated by tabs.
    EXPECT_NE(ultimate.find("123.5\t-4.25"), std::string::npos);
    // Domain and curvature stay out because only the ultimate moments were given.
    EXPECT_EQ(ultimate.find("Dominio"), std::string::npos);
    EXPECT_EQ(ultimate.find("Curvatura"), std::string::npos);
}

TEST(ReportSections, WorstLoadCaseIsMarkedAndNamed)
{
    ReportResults results;
    results.ultimate = UltimateMoments{1, 0, 0.0035, -0.01, -800, 4000, 3000};
    // The three load cases pair by position with the three results below.
    results.cases = {{"a", 100, 10, 0}, {"b", 200, 20, 0}, {"c", 300, 5, 0}};
    const auto caseResult = [](Verdict verdict, double mrx, double mry, double utilisation) {
        CaseResult r;
        r.verdict = verdict;
        r.mrx = mrx;
        r.mry = mry;
        r.utilisation = utilisation;
        return r;
    };
    const CaseResult ok = caseResult(Verdict::Ok, 50, 0, 0.2);
    // Case b has both the highest utilisation and the only NotOk verdict, so it must be named as
    // the worst whichever of the two the report ranks by.
    const CaseResult worst = caseResult(Verdict::NotOk, 15, 0, 1.333);
    const CaseResult low = caseResult(Verdict::Ok, 50, 0, 0.1);
    results.caseResults = {ok, worst, low};
    const Report report = buildReport(beam(), results, {});
    const std::string text = reportPlainText(report);
    EXPECT_NE(text.find("Caso più gravoso: b (NON VERIFICATA, utilizzo 1.333)"), std::string::npos);
    // The case table is picked out of the last section by its eight header columns. `marked` is
    // the zero-based row of the worst case, which is 1 for b.
    const ReportTable* table = nullptr;
    for (const ReportBlock& b : report.sections.back().blocks)
        if (const auto* t = std::get_if<ReportTable>(&b); t && t->header.size() == 8) table = t;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->marked, 1);
    EXPECT_EQ(table->rows.size(), 3u);
}

TEST(ReportSections, EveryWordInThreeLanguages)
{
    // The loop walks the enum by integer from Title to NotRun. It covers only words whose values
    // lie in that range.
    for (int w = static_cast<int>(ReportWord::Title); w <= static_cast<int>(ReportWord::NotRun); ++w)
        for (LanguageCode l : {LanguageCode::Italian, LanguageCode::English, LanguageCode::Spanish})
            EXPECT_FALSE(reportWord(static_cast<ReportWord>(w), l).empty()) << w;
}

// A solver that computes the ultimate moments but fails the domain, in a
// scratch folder that already holds a DOM.out of another section: the report
// has no domain and says why.
TEST(ReportRuns, StaleResultIsNotReported)
{
    if (!fs::exists(kSolver)) GTEST_SKIP() << "RERUZAVODUR not built";
    velmora::testing::ScratchFolder folder;
    // Runs are told apart by the last line of 1.in, with CR and spaces removed. Code 3, the run
    // whose folder holds DOM.out, prints the error and exits 1; every other code goes on to the
    // real solver.
    const fs::path fake = folder.path() / "fake-solver.sh";
    {
        std::ofstream script(fake);
        script << "#!/bin/sh\n"
                  "code=$(tail -n 1 1.in | tr -d '\\r ')\n"
                  "if [ \"$code\" = 3 ]; then echo 'ERRORE NEL DOMINIO'; exit 1; fi\n"
                  "exec '" << kSolver.string() << "'\n";
    }
    ::chmod(fake.c_str(), 0755);
    // Folder 3 is filled in advance with a DOM.out from another section. A runner that read
    // whatever file it found there would wrongly report a domain.
    const fs::path scratch = folder.path() / "relazione";
    fs::create_directories(scratch / "3");
    const fs::path domainOfAnother = fs::path(VELMORA_TEST_DATA_DIR) / "report" / "DOM.out";
    fs::copy_file(domainOfAnother, scratch / "3" / "DOM.out");

    ReportRunner runner(fake, scratch);
    const ReportRun run = runner.run(beam());
    EXPECT_TRUE(run.refusal.empty()) << run.refusal;
    EXPECT_TRUE(run.results.ultimate.has_value());
    EXPECT_TRUE(run.results.curvature.has_value());
    EXPECT_FALSE(run.results.domain.has_value());
    const std::string text = reportPlainText(buildReport(beam(), run.results, {}));
    EXPECT_EQ(text.find("Dominio di interazione"), std::string::npos);
    // The solver's own error text is carried into the report line for the domain, next to the line
    // saying there is no result.
    EXPECT_NE(text.find("Dominio Mx-My: ERRORE NEL DOMINIO"), std::string::npos);
    EXPECT_NE(text.find("Dominio Mx-My: nessun risultato"), std::string::npos);
    // The runner deletes its scratch folder after the run, including the file placed there in
    // advance.
    EXPECT_FALSE(fs::exists(scratch));
}

TEST(ReportSections, ServiceStressesHaveTheirOwnSectionWithTheWorstNamed)
{
    ReportResults results;
    results.ultimate = UltimateMoments{1, 0, 0.0035, -0.01, -800, 4000, 3000};
    EXPECT_EQ(reportPlainText(buildReport(beam(), results, {})).find("Tensioni di esercizio"), std::string::npos);

    ServiceTable service;
    // The four parameters are n, fct, σc,adm and σs,adm, in that order, as the printed line below
    // shows.
    service.parameters = {6.645, 0.0, 18.0, 360.0};
    service.cases = {{"rara", 0, 1e8, 0}, {"trazione", -1e5, 0, 0}, {"doppio", 0, 2e8, 0}};
    ServiceCaseResult rara;
    rara.verdict = ServiceVerdict::Ok;
    rara.sigmaC = 15.25;
    rara.sigmaCText = "15.25";
    rara.sigmaSMin = rara.sigmaSMax = -213.5;
    rara.sigmaSMinText = rara.sigmaSMaxText = "-213.5";
    rara.depth = 125.7;
    rara.depthText = "125.7";
    rara.utilisation = 0.847;
    ServiceCaseResult unbalanced;
    // Only the verdict is set, so every number and text field of this case keeps its default.
    unbalanced.verdict = ServiceVerdict::Unbalanced;
    ServiceCaseResult doppio = rara;
    doppio.sigmaC = 30.5;
    doppio.verdict = ServiceVerdict::NotOk;
    doppio.utilisation = 1.694;
    service.results = {rara, unbalanced, doppio};
    // worstServiceCase picks index 1, the unbalanced case, over doppio's NotOk with utilisation
    // 1.694. The WorstCase line and the marked row below both expect that choice.
    service.worst = worstServiceCase(service.results);
    results.service = service;

    for (LanguageCode lang : {LanguageCode::Italian, LanguageCode::English}) {
        ReportRequest request;
        request.language = lang;
        const Report report = buildReport(beam(), results, request);
        const ReportSection& section = report.sections.back();
        EXPECT_EQ(section.heading, reportWord(ReportWord::Service, lang));
        const std::string text = reportPlainText(report);
        EXPECT_NE(text.find("n = Es/Ec = 6.645    fct = 0 [N/mm²]    σc,adm = 18 [N/mm²]    σs,adm = 360 [N/mm²]"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("N [N]\tMx [N·mm]\tMy [N·mm]\tσc [N/mm²]\tσs min [N/mm²]\tσs max [N/mm²]\tσf [N/mm²]\tx [mm]"),
                  std::string::npos);
        // No bars' number for a case no plane balances, and no FRP without strips.
        EXPECT_NE(text.find("rara\t0\t100000000\t0\t15.25\t-213.5\t-213.5\t\t125.7\t0.847\tOK"), std::string::npos)
            << text;
        // The unbalanced row keeps its name and loads, then leaves six empty cells (σc, σs min, σs
        // max, σf, x and utilisation) before the verdict word.
        EXPECT_NE(text.find("trazione\t-100000\t0\t0\t\t\t\t\t\t\t" + reportWord(ReportWord::Unbalanced, lang)),
                  std::string::npos);
        EXPECT_NE(text.find(reportWord(ReportWord::WorstCase, lang) + ": trazione (" +
                            reportWord(ReportWord::Unbalanced, lang) + ")"),
                  std::string::npos);
        // The last table in the service section is the case table; its marked row is the worst
        // case.
        const ReportTable* table = nullptr;
        for (const ReportBlock& b : section.blocks)
            if (const auto* t = std::get_if<ReportTable>(&b)) table = t;
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->marked, 1);
    }
}

namespace {

// The bundled beam with a load-case table and its service settings.
SectionModel beamWithCases()
{
    SectionModel m = beam();
    // The loads are strings, as they are typed; "doppio" has twice the Mx of "rara".
    m.loadCases = {{"rara", "0", "1e8", "0"}, {"doppio", "0", "2e8", "0"}};
    // σc,adm is 12, the limit the utilisation check below divides by.
    m.service = {"6.645", "0", "12", "360"};
    return m;
}

// The surface of `model` computed in the folder "Superficie" of `working`.
void computeSurface(const fs::path& working, SectionModel model)
{
    const fs::path folder = working / kSurfaceFolder;
    fs::create_directories(folder);
    // A fatal assertion inside a void helper returns only from the helper. The calling test goes
    // on, and its later checks then fail on the missing surface.
    ASSERT_TRUE(velmora::testing::runSolverIn(folder, surfaceInput(inputFileBytes(model, AnalysisCode::UltimateMoments))));
}

}  // namespace

// The report's runs: the service stresses of the table with the model's
// settings, and the surface computed earlier for these data, not for others.
TEST(ReportRuns, ServiceStressesAndTheSurfaceOfTheseData)
{
    if (!fs::exists(kSolver)) GTEST_SKIP() << "RERUZAVODUR not built";
    velmora::testing::ScratchFolder folder;
    const SectionModel model = beamWithCases();
    computeSurface(folder.path(), model);

    ReportRunner runner(kSolver, folder.path() / "relazione");
    // "altrove" does not exist. The surface has to be found in the second folder, where
    // computeSurface put it.
    runner.lookForSurfaceIn({folder.path() / "altrove", folder.path()});
    const ReportRun run = runner.run(model);
    ASSERT_TRUE(run.refusal.empty()) << run.refusal;
    ASSERT_TRUE(run.results.service.has_value());
    const ServiceTable& service = *run.results.service;
    ASSERT_EQ(service.results.size(), 2u);
    EXPECT_EQ(service.parameters.n, 6.645);
    // Linear: twice the moment, twice the stress; judged against 12.
    EXPECT_NEAR(service.results[1].sigmaC / service.results[0].sigmaC, 2.0, 1e-6);
    EXPECT_EQ(service.results[1].verdict, ServiceVerdict::NotOk);
    // Utilisation is the larger of σc / 12 and the larger steel stress magnitude / 360.
    EXPECT_NEAR(service.results[0].utilisation,
                std::max(service.results[0].sigmaC / 12.0,
                         std::max(-service.results[0].sigmaSMin, service.results[0].sigmaSMax) / 360.0),
                1e-12);
    // doppio is the worst case because it is the only NotOk verdict.
    EXPECT_EQ(service.worst, 1);
    ASSERT_TRUE(run.results.surface.has_value());
    const std::string text = reportPlainText(buildReport(model, run.results, {}));
    EXPECT_NE(text.find("Tensioni di esercizio"), std::string::npos);
    EXPECT_NE(text.find("Caso più gravoso: doppio (NON VERIFICATA"), std::string::npos);
    EXPECT_NE(text.find("diagramma N-M nella direzione del carico: direzione del momento 0.0°"), std::string::npos)
        << text;

    // Another tolerance: the surface is of other data; allowable stresses
    // that are no numbers are named and nothing is judged.
    SectionModel changed = model;
    // A different tolerance makes the stored surface belong to other data, so it must not be used.
    changed.tolerance = "0.5";
    // A non-numeric σs,adm means nothing is judged. The service results are left empty, and the
    // setting is named in the text.
    changed.service.sigmaS = "trecento";
    ReportRunner again(kSolver, folder.path() / "relazione");
    again.lookForSurfaceIn({folder.path()});
    const ReportRun other = again.run(changed);
    ASSERT_TRUE(other.refusal.empty()) << other.refusal;
    EXPECT_FALSE(other.results.surface.has_value());
    EXPECT_FALSE(other.results.service.has_value());
    const std::string otherText = reportPlainText(buildReport(changed, other.results, {}));
    EXPECT_EQ(otherText.find("diagramma N-M"), std::string::npos);
    EXPECT_EQ(otherText.find("σc [N/mm²]"), std::string::npos);
    EXPECT_NE(otherText.find("Tensioni di esercizio: σs,adm \"trecento\" non è un numero maggiore di zero"),
              std::string::npos)
        << otherText;
    EXPECT_NE(otherText.find("appartiene ad altri dati"), std::string::npos);
}
