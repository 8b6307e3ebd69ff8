// The calculation report ("Relazione") as content: which sections it holds,
// each table as rows of text with its units, the law curves as samples and
// as drawings, and the program's own drawings of the section, the ultimate
// state, the domain and the moment-curvature diagrams. A section is there
// only when its data or the results of a finished run of these very data
// exist. Plain C++: no toolkit types; a writer lays the content out on pages.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "app/lang/language.h"
#include "app/results/load_cases.h"
#include "app/drawing/drawing.h"
#include "exchange/curvature_file.h"
#include "exchange/domain_file.h"
#include "app/results/saved_surface.h"
#include "app/results/service_stresses.h"
#include "app/model/section_model.h"
#include "app/pictures/section_picture.h"
#include "app/pictures/state_picture.h"
#include "app/results/moment_boxes.h"

namespace velmora {

// The report's own words, in the three interface languages.
enum class ReportWord {
    Title, Project, DateTime, Program, Version, Units, Page, Of,
    Section, Outline, Vertices, Bars, Strips, Area, Centroid, Diameter, Thickness,
    Materials, Concrete, Steel, Frp, LawType, Strain, Stress, LawCurve,
    Settings, Angle, Tolerance,
    Results, Ultimate, ConcreteStrain, SteelStrain, UltimateState,
    Domain, DomainCheck, DomainPoint, Curvature, CurvatureX, CurvatureY, CurvatureTotal, Step,
    LoadCases, CaseName, Utilisation, Verdict, WorstCase,
    Service, ServiceNote, NotJudged, Unbalanced, Failed, NmDiagram, NmNote,
    Messages, NoMessages, NotRun,
};
std::string reportWord(ReportWord word, LanguageCode language);

// A table: header cells carry their units ("Mx [N·mm]").
struct ReportTable {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    int marked = -1;   // a row drawn shaded (the worst load case), -1 none
};

// The accepted state drawn as in the window "Stato ultimo": the section panel,
// the strain diagram and the summary lines.
struct StateFigure {
    Drawing section;
    Drawing strains;
    std::vector<std::string> summary;
};

// One drawing of a figure, in the units of its own box (twips).
using ReportPanel = std::variant<Drawing, StateFigure>;

// Drawings side by side with one caption under them.
struct ReportFigure {
    std::vector<ReportPanel> panels;
    std::string caption;
};

struct ReportText {
    std::string text;
};

using ReportBlock = std::variant<ReportText, ReportTable, ReportFigure>;

struct ReportSection {
    std::string heading;
    std::vector<ReportBlock> blocks;
};

struct ReportTitleBlock {
    std::string title;      // "Relazione di calcolo"
    std::string project;
    std::string dateTime;
    std::string program;    // "Velmora"
    std::string version;
    std::string units;      // the unit pair as chosen
};

struct Report {
    ReportTitleBlock titleBlock;
    std::vector<ReportSection> sections;
    // The closing line: the solver's messages of the runs (never hidden).
    std::string closingHeading;
    std::vector<std::string> messages;
    LanguageCode language = LanguageCode::Italian;
};

// The results of the runs made for the report. Each is present only when its
// run finished and its file was read whole; a run that failed leaves its
// member empty and says why in `messages`.
struct ReportResults {
    std::optional<UltimateMoments> ultimate;
    std::optional<UltimateState> state;
    std::optional<DomainRecords> domain;
    std::optional<CurvatureRecords> curvature;
    std::vector<LoadCase> cases;           // the load-case table sent
    std::vector<CaseResult> caseResults;   // one per case when the table run finished
    // The service stresses of the table (analysis 6) judged against the
    // allowable stresses, when the model has service settings and the run
    // finished.
    std::optional<ServiceTable> service;
    // The interaction surface computed earlier for these same data, when the
    // working folder holds one (the report does not compute it).
    std::optional<SavedSurface> surface;
    std::vector<std::string> messages;     // the solver's lines and the runs' failures, in run order
};

struct ReportRequest {
    std::string projectName;
    std::string dateTime;
    std::string version;
    LanguageCode language = LanguageCode::Italian;
    CaptionTexts captions;   // the captions of `language`, for the names the windows carry
};

// The strain-stress samples of a law, compression positive: `count` points
// over the law's range (concrete from a little tension up to its ultimate
// strain, steel over both signs up to its ultimate strain, FRP in tension up
// to rupture), the stress from the solver's own law.
struct LawSamples {
    std::vector<std::pair<double, double>> points;   // (strain, stress)
};
enum class LawMaterial { Concrete, Steel, Frp };
LawSamples lawSamples(LawMaterial material, const LawTexts& law, int count = 121);

// A small plot of the samples: axes through the origin, the curve, the
// extreme stress and strain written at the ends of the axes.
Drawing lawPlot(const LawSamples& samples, const std::string& title, const std::string& stressUnit);

// The section drawing with the vertex numbers beside the outline's corners
// and the bar numbers beside the bars.
Drawing numberedSectionDrawing(const SectionModel& model, Size box);

// The load-case rows of the model read as numbers; rows whose N, Mx or My is
// not a number are left out (named in `problems`).
struct ModelCases {
    std::vector<LoadCase> cases;
    std::vector<std::string> problems;
};
ModelCases modelLoadCases(const SectionModel& model);

// The whole report of `model` with `results`.
Report buildReport(const SectionModel& model, const ReportResults& results, const ReportRequest& request);

// The report's text without drawings, line by line (headings, table rows
// with cells separated by tabs, figure captions): what a reader of the PDF
// finds, for tests and for a quick look.
std::string reportPlainText(const Report& report);

}  // namespace velmora
