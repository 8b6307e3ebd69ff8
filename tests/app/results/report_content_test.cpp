// The report's content without a page: law curves against hand values,
// sections present only with their results, and the runs made for a report,
// which take no result a run did not write.
#include "report_content.h"
#include "report_run.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "../support/scratch_folder.h"
#include "project_file.h"

namespace fs = std::filesystem;
using namespace velmora;

namespace {

const fs::path kSolver = fs::path(VELMORA_PROGRAM_DIR) / "RERUZAVODUR";

SectionModel beam()
{
    SectionModel model;
    applyProject(readProjectFile(fs::path(VELMORA_EXAMPLES_DIR) / "rectangle-uniaxial" / "rectangle-uniaxial.vl")
                     .project.value()
                     .model,
                 model);
    return model;
}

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
    EXPECT_NEAR(stressAt(concrete, 0.00175), 11428.5714 * 0.00175, 1e-9);
    EXPECT_NEAR(concrete.points.back().second, 11428.5714 * 0.00175, 1e-9);
    EXPECT_DOUBLE_EQ(concrete.points.back().first, 0.0035);
    const LawSamples steel = lawSamples(LawMaterial::Steel, m.steel);
    EXPECT_NEAR(stressAt(steel, 0.002174), 200000 * 0.002174, 1e-9);
    EXPECT_NEAR(stressAt(steel, -0.002174), -200000 * 0.002174, 1e-9);
    // FRP carries tension only, linear to rupture.
    const LawSamples frp = lawSamples(LawMaterial::Frp, {"1", "0.01", "230000", "0", "0", "0", "0"});
    EXPECT_DOUBLE_EQ(frp.points.front().first, -0.01);
    EXPECT_NEAR(frp.points.front().second, -2300.0, 1e-9);
}

TEST(ReportSections, ResultsAppearOnlyWithTheirRuns)
{
    const SectionModel m = beam();
    ReportRequest request;
    const std::string bare = reportPlainText(buildReport(m, {}, request));
    EXPECT_NE(bare.find("Sezione"), std::string::npos);
    EXPECT_NE(bare.find("Materiali"), std::string::npos);
    EXPECT_EQ(bare.find("Risultati"), std::string::npos);

    ReportResults results;
    results.ultimate = UltimateMoments{123.5, -4.25, 0.0035, -0.01, -800, 4000, 3000};
    const std::string ultimate = reportPlainText(buildReport(m, results, request));
    EXPECT_NE(ultimate.find("Mx [N·mm]\tMy [N·mm]"), std::string::npos);
    EXPECT_NE(ultimate.find("123.5\t-4.25"), std::string::npos);
    EXPECT_EQ(ultimate.find("Dominio"), std::string::npos);
    EXPECT_EQ(ultimate.find("Curvatura"), std::string::npos);
}

TEST(ReportSections, WorstLoadCaseIsMarkedAndNamed)
{
    ReportResults results;
    results.ultimate = UltimateMoments{1, 0, 0.0035, -0.01, -800, 4000, 3000};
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
    const CaseResult worst = caseResult(Verdict::NotOk, 15, 0, 1.333);
    const CaseResult low = caseResult(Verdict::Ok, 50, 0, 0.1);
    results.caseResults = {ok, worst, low};
    const Report report = buildReport(beam(), results, {});
    const std::string text = reportPlainText(report);
    EXPECT_NE(text.find("Caso più gravoso: b (NON VERIFICATA, utilizzo 1.333)"), std::string::npos);
    const ReportTable* table = nullptr;
    for (const ReportBlock& b : report.sections.back().blocks)
        if (const auto* t = std::get_if<ReportTable>(&b); t && t->header.size() == 8) table = t;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->marked, 1);
    EXPECT_EQ(table->rows.size(), 3u);
}

TEST(ReportSections, EveryWordInThreeLanguages)
{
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
    const fs::path fake = folder.path() / "fake-solver.sh";
    {
        std::ofstream script(fake);
        script << "#!/bin/sh\n"
                  "code=$(tail -n 1 1.in | tr -d '\\r ')\n"
                  "if [ \"$code\" = 3 ]; then echo 'ERRORE NEL DOMINIO'; exit 1; fi\n"
                  "exec '" << kSolver.string() << "'\n";
    }
    ::chmod(fake.c_str(), 0755);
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
    EXPECT_NE(text.find("Dominio Mx-My: ERRORE NEL DOMINIO"), std::string::npos);
    EXPECT_NE(text.find("Dominio Mx-My: nessun risultato"), std::string::npos);
    EXPECT_FALSE(fs::exists(scratch));
}
