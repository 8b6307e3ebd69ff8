/*
 * Builds the calculation report as a language-neutral structure of sections, each a list of text,
 * table and figure blocks, and writes it out as plain text. buildReport reads the units once from
 * the model, then appends the section, materials and settings parts. It then adds a results part
 * made of whichever results are present, the service-stress part when its table matches its cases,
 * and the solver's messages. Each add function returns early when its result is absent or not ok,
 * and a results part with no blocks is left out. Headings come from kWords in the request's
 * language; captionOr prefers the window caption where one exists.
 */
#include "app/results/report_content.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/pictures/curvature_plot.h"
#include "app/pictures/domain_plot.h"
#include "solver/laws/laws.h"
#include "app/model/material_laws.h"
#include "app/model/number_rules.h"
#include "app/pictures/surface_plot.h"

namespace velmora {

namespace {

// ------------------------------------------------------------------ words

struct Words {
    // The key that reportWord searches for; it returns the text of the first entry with this key,
    // or an empty string when no entry has it.
    ReportWord word;
    const char* italian;
    const char* english;
    const char* spanish;
};

// The report's own words; the names the windows carry come from the caption
// files (see captionOr below).
constexpr Words kWords[] = {
    {ReportWord::Title, "Relazione di calcolo", "Calculation report", "Memoria de cálculo"},
    {ReportWord::Project, "Progetto", "Project", "Proyecto"},
    {ReportWord::DateTime, "Data e ora", "Date and time", "Fecha y hora"},
    {ReportWord::Program, "Programma", "Program", "Programa"},
    {ReportWord::Version, "versione", "version", "versión"},
    {ReportWord::Units, "Unità di misura", "Units", "Unidades"},
    {ReportWord::Page, "Pagina", "Page", "Página"},
    {ReportWord::Of, "di", "of", "de"},
    {ReportWord::Section, "Sezione", "Section", "Sección"},
    {ReportWord::Outline, "Contorno: vertici", "Outline: vertices", "Contorno: vértices"},
    {ReportWord::Vertices, "vertici", "vertices", "vértices"},
    {ReportWord::Bars, "Barre di acciaio", "Steel bars", "Barras de acero"},
    {ReportWord::Strips, "Fibre FRP", "FRP strips", "Bandas FRP"},
    {ReportWord::Area, "Area", "Area", "Área"},
    {ReportWord::Centroid, "Baricentro", "Centroid", "Baricentro"},
    {ReportWord::Diameter, "Diametro", "Diameter", "Diámetro"},
    {ReportWord::Thickness, "Spessore", "Thickness", "Espesor"},
    {ReportWord::Materials, "Materiali", "Materials", "Materiales"},
    {ReportWord::Concrete, "Calcestruzzo", "Concrete", "Hormigón"},
    {ReportWord::Steel, "Acciaio", "Steel", "Acero"},
    {ReportWord::Frp, "FRP", "FRP", "FRP"},
    {ReportWord::LawType, "Tipo di legame", "Law type", "Tipo de ley"},
    {ReportWord::Strain, "deformazione", "strain", "deformación"},
    {ReportWord::Stress, "tensione", "stress", "tensión"},
    {ReportWord::LawCurve, "Legami tensione-deformazione (compressione positiva)",
     "Stress-strain laws (compression positive)", "Leyes tensión-deformación (compresión positiva)"},
    {ReportWord::Settings, "Dati dell'analisi", "Analysis settings", "Datos del análisis"},
    {ReportWord::Angle, "Angolo di sollecitazione", "Load angle", "Ángulo de la solicitación"},
    {ReportWord::Tolerance, "Tolleranza", "Tolerance", "Tolerancia"},
    {ReportWord::Results, "Risultati", "Results", "Resultados"},
    {ReportWord::Ultimate, "Momenti ultimi", "Ultimate moments", "Momentos últimos"},
    {ReportWord::ConcreteStrain, "deformazione del calcestruzzo", "concrete strain", "deformación del hormigón"},
    {ReportWord::SteelStrain, "deformazione dell'acciaio", "steel strain", "deformación del acero"},
    {ReportWord::UltimateState, "Stato ultimo", "Ultimate state", "Estado último"},
    {ReportWord::Domain, "Dominio di interazione Mx-My", "Mx-My interaction domain", "Dominio de interacción Mx-My"},
    {ReportWord::DomainCheck, "Punto di verifica", "Check point", "Punto de verificación"},
    {ReportWord::DomainPoint, "punto", "point", "punto"},
    {ReportWord::Curvature, "Diagramma momento-curvatura", "Moment-curvature diagram", "Diagrama momento-curvatura"},
    {ReportWord::CurvatureX, "componente X", "X component", "componente X"},
    {ReportWord::CurvatureY, "componente Y", "Y component", "componente Y"},
    {ReportWord::CurvatureTotal, "complessivo (SRSS)", "resultant (SRSS)", "resultante (SRSS)"},
    {ReportWord::Step, "passo", "step", "paso"},
    {ReportWord::LoadCases, "Verifiche: casi di carico", "Checks: load cases", "Verificaciones: casos de carga"},
    {ReportWord::CaseName, "caso", "case", "caso"},
    {ReportWord::Utilisation, "utilizzo", "utilisation", "utilización"},
    {ReportWord::Verdict, "esito", "verdict", "resultado"},
    {ReportWord::WorstCase, "Caso più gravoso", "Worst case", "Caso más desfavorable"},
    {ReportWord::Service, "Tensioni di esercizio", "Service stresses", "Tensiones de servicio"},
    {ReportWord::ServiceNote,
     "Sezione elastica, compressione positiva: σc massima compressione del calcestruzzo, σs min e σs max tensioni "
     "delle barre, σf minima tensione del FRP, x profondità della zona compressa; utilizzo = max(σc / σc,adm; "
     "|σs| / σs,adm).",
     "Elastic section, compression positive: σc largest concrete compression, σs min and σs max bar stresses, σf "
     "smallest FRP stress, x depth of the compressed zone; utilisation = max(σc / σc,adm; |σs| / σs,adm).",
     "Sección elástica, compresión positiva: σc máxima compresión del hormigón, σs mín y σs máx tensiones de las "
     "barras, σf mínima tensión del FRP, x profundidad de la zona comprimida; utilización = max(σc / σc,adm; "
     "|σs| / σs,adm)."},
    {ReportWord::NotJudged, "non giudicata", "not judged", "no juzgada"},
    {ReportWord::Unbalanced, "non equilibrabile", "cannot be balanced", "no equilibrable"},
    {ReportWord::Failed, "errore", "error", "error"},
    {ReportWord::NmDiagram, "Superficie di interazione: diagramma N-M nella direzione del carico",
     "Interaction surface: N-M diagram in the load direction",
     "Superficie de interacción: diagrama N-M en la dirección de la carga"},
    {ReportWord::NmNote, "direzione del momento", "moment direction", "dirección del momento"},
    {ReportWord::Messages, "Messaggi del programma di calcolo", "Messages of the solver", "Mensajes del programa de cálculo"},
    {ReportWord::NoMessages, "nessun messaggio: ogni calcolo è terminato regolarmente",
     "none: every run ended normally", "ninguno: cada cálculo terminó normalmente"},
    {ReportWord::NotRun, "non calcolato", "not computed", "no calculado"},
};

// A short alias, so the builders below can read word(key, lang).
std::string word(ReportWord w, LanguageCode language) { return reportWord(w, language); }

// A caption of the windows where the language file has one, else `fallback`.
std::string captionOr(const ReportRequest& request, int entry, ReportWord fallback)
{
    // Blanks at both ends are removed before the emptiness test, so a caption made only of spaces
    // falls back to the report's own word.
    std::string text = request.captions.text(entry);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text.empty() ? word(fallback, request.language) : text;
}

// Caption entries used as section names.
constexpr int kEntryArea = 9;
constexpr int kEntryUltimate = 15;
constexpr int kEntryDomain = 16;
constexpr int kEntryCurvature = 17;

// ------------------------------------------------------------------ units

struct Units {
    // Both names are empty when the model's unit pair cannot be split. Every helper below then
    // returns an empty text, so headers carry no bracketed unit.
    std::string force, length;
    // Example: with force "kN" and length "m", of(moment()) gives " [kN·m]" and of(stress()) gives
    // " [kN/m²]"; an empty unit adds nothing.
    std::string of(const std::string& quantity) const { return quantity.empty() ? std::string() : " [" + quantity + "]"; }
    std::string moment() const { return force.empty() ? std::string() : force + "·" + length; }
    std::string stress() const { return force.empty() ? std::string() : force + "/" + length + "²"; }
    std::string area() const { return length.empty() ? std::string() : length + "²"; }
    std::string curvature() const { return length.empty() ? std::string() : "1/" + length; }
};

// The units come from the model's unit text through unitNames. A text without exactly one usable
// comma gives empty Units.
Units unitsOf(const SectionModel& model)
{
    if (const auto names = unitNames(model.units.text)) return {names->force, names->length};
    return {};
}

std::string num(double v) { return formatNumber(v); }

std::string fixed(double v, int decimals)
{
    char text[64];
    // Mapping v == 0.0 to 0.0 turns a negative zero into a positive zero, so "-0.000" is never
    // printed; significant below does the same.
    std::snprintf(text, sizeof text, "%.*f", decimals, v == 0.0 ? 0.0 : v);
    return text;
}

std::string significant(double v, int digits = 6)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*g", digits, v == 0.0 ? 0.0 : v);
    return text;
}

// A typed text as the report shows it: the number it reads as when it is one.
std::string typed(const std::string& text)
{
    // readNumberWhole tells whether the whole text is one number. A number is rewritten with
    // formatNumber, and anything else is shown exactly as typed.
    const NumberReading r = readNumberWhole(text);
    return r.whole ? formatNumber(r.value) : text;
}

// ------------------------------------------------------------------ laws

rz::MaterialLaw materialLaw(const LawTexts& law)
{
    // Each field is read with readNumber, in the record order type, Eps 1, E1, Eps 2, E2, Eps 3,
    // E3, so law must hold seven texts.
    rz::MaterialLaw m;
    m.lawType = readNumber(law[0]);
    m.eps1 = readNumber(law[1]);
    m.E1 = readNumber(law[2]);
    m.eps2 = readNumber(law[3]);
    m.E2 = readNumber(law[4]);
    m.eps3 = readNumber(law[5]);
    m.E3 = readNumber(law[6]);
    return m;
}

LawTexts frpLaw(const SectionModel& model)
{
    // The FRP law is written in the same record shape as the other laws: type 1, the ultimate
    // strain and the modulus, with every other field zero.
    return {"1", model.frpUltimateStrain, model.frpModulus, "0", "0", "0", "0"};
}

// Strips count only when the model's strip count is positive and readStrips also finds at least
// one strip.
bool hasStrips(const SectionModel& model) { return readNumber(model.stripCount) > 0.0 && !readStrips(model).empty(); }

// Parameter names of the law record (type, Eps 1, E1, Eps 2, E2, Eps 3, E3)
// as the law dialogs name them for the law's code.
std::vector<std::string> parameterNames(LawMaterial material, const LawTexts& law)
{
    // The law code is the first field read as a number and truncated toward zero. An empty name
    // hides that parameter from the law table.
    const int code = static_cast<int>(readNumber(law[0]));
    // For FRP only Eps u and Ef are named, so its table shows two parameters besides the type.
    if (material == LawMaterial::Frp) return {"", "Eps u", "Ef", "", "", "", ""};
    if (material == LawMaterial::Concrete && code == 8) return {"", "Eps0", "f'cc", "Eps 2", "Ec", "Eps 3", "E3"};
    if (material == LawMaterial::Concrete && (code == 6 || code == 7))
        return {"", "Eps 1", "fcd", "Eps 2", "E2", "Eps 3", "E3"};
    return {"", "Eps 1", "E1", "Eps 2", "E2", "Eps 3", "E3"};
}

ReportTable lawTable(LawMaterial material, const LawTexts& law, const Units& units, LanguageCode language)
{
    ReportTable t;
    const auto names = parameterNames(material, law);
    // Law type, then the strains and the moduli (or strengths) in pairs.
    t.header = {word(ReportWord::LawType, language)};
    std::vector<std::string> row{typed(law[0])};
    for (std::size_t i = 1; i < 7; ++i) {
        if (names[i].empty()) continue;
        // Odd positions hold strains and get no unit. Even positions hold moduli or strengths and
        // get the stress unit: E1 is shown as "E1 [N/mm²]", while Eps 1 has no unit.
        const bool isStrain = (i % 2) == 1;
        t.header.push_back(names[i] + (isStrain ? std::string() : units.of(units.stress())));
        row.push_back(typed(law[i]));
    }
    t.rows.push_back(std::move(row));
    return t;
}

// Where a law's curve ends: the ultimate strains of the solver's limits.
std::pair<double, double> strainRange(LawMaterial material, const rz::MaterialLaw& law)
{
    switch (material) {
    case LawMaterial::Concrete: {
        // lawLimits is given a default steel law, and only its concrete limit is used. Without a
        // positive ultimate strain the curve stops at 0.0035, and a tenth of the top is drawn on
        // the tension side, for example -0.00035 to 0.0035.
        const double cu = rz::lawLimits(law, rz::MaterialLaw{}).epsCu;
        const double top = cu > 0.0 ? cu : 0.0035;
        return {-0.1 * top, top};
    }
    case LawMaterial::Steel: {
        // A law whose ultimate strain stands for "unlimited" (1) is drawn
        // up to ten times its yield strain, at least 1 %.
        const double su = std::fabs(rz::lawLimits(rz::MaterialLaw{}, law).epsSu);
        const double shown = std::max(0.01, 10.0 * std::fabs(law.eps1));
        // Example: eps1 = 0.002 gives shown = 0.02. An ultimate strain of 0.01 draws -0.01 to
        // 0.01, while an ultimate strain of 1 draws -0.02 to 0.02.
        const double top = su > 0.0 ? std::min(su, shown) : shown;
        return {-top, top};
    }
    case LawMaterial::Frp: {
        // FRP is drawn on the negative, tension side only (compression is positive), down to its
        // ultimate strain, or down to 0.01 when none is given.
        const double u = std::fabs(law.eps1) > 0.0 ? std::fabs(law.eps1) : 0.01;
        return {-u, 0.0};
    }
    }
    return {0.0, 0.0};
}

double stressOf(LawMaterial material, const rz::MaterialLaw& law, double eps)
{
    switch (material) {
    case LawMaterial::Concrete: return rz::concreteStress(law, eps);
    case LawMaterial::Steel: return rz::steelStress(law, eps);
    case LawMaterial::Frp: return rz::frpStress(law, eps);
    }
    return 0.0;
}

// ------------------------------------------------------------------ section

ReportSection sectionPart(const SectionModel& model, const Units& units, const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    ReportSection s;
    s.heading = word(ReportWord::Section, lang);
    // showSection supplies the area and the centroid. The drawing is made separately at 7200 by
    // 6600, with the vertices and bars numbered.
    const SectionView view = showSection(model);
    ReportFigure figure;
    figure.panels.push_back(numberedSectionDrawing(model, Size{7200.0, 6600.0}));
    s.blocks.push_back(std::move(figure));
    if (view.properties) {
        // The area is shown as a magnitude, so a negative sign from the properties never reaches
        // the report.
        const double area = std::fabs(view.properties->area);
        s.blocks.push_back(ReportText{captionOr(request, kEntryArea, ReportWord::Area) + " = " + significant(area, 8) +
                                      units.of(units.area()) + "    " + word(ReportWord::Centroid, lang) +
                                      ": Xg = " + significant(view.properties->xg, 8) + ", Yg = " +
                                      significant(view.properties->yg, 8) + units.of(units.length)});
    }
    // The outline table has one numbered row per vertex, and it appears only when readOutline
    // gives an outline.
    if (const auto outline = readOutline(model)) {
        ReportTable t;
        t.header = {"n.", "X" + units.of(units.length), "Y" + units.of(units.length)};
        for (std::size_t i = 0; i < outline->size(); ++i)
            t.rows.push_back({std::to_string(i + 1), num((*outline)[i].x), num((*outline)[i].y)});
        s.blocks.push_back(ReportText{word(ReportWord::Outline, lang) + " (" + std::to_string(outline->size()) + ")"});
        s.blocks.push_back(std::move(t));
    }
    const auto bars = readBars(model);
    if (!bars.empty()) {
        ReportTable t;
        t.header = {"n.", "X" + units.of(units.length), "Y" + units.of(units.length),
                    word(ReportWord::Area, lang) + units.of(units.area()),
                    "Ø" + units.of(units.length)};
        double total = 0.0;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const BarShape& b = bars[i];
            total += b.area;
            t.rows.push_back({std::to_string(i + 1), num(b.centre.x), num(b.centre.y), num(b.area),
                              fixed(std::sqrt(4.0 * std::max(b.area, 0.0) / 3.14159265358979), 1)});
        }
        // The heading line states the bar count and the sum of the bar areas collected in the loop
        // above.
        s.blocks.push_back(ReportText{word(ReportWord::Bars, lang) + " (" + std::to_string(bars.size()) + ", " +
                                      word(ReportWord::Area, lang) + " " + significant(total, 8) +
                                      units.of(units.area()) + ")"});
        s.blocks.push_back(std::move(t));
    }
    if (hasStrips(model)) {
        ReportTable t;
        const std::string l = units.of(units.length);
        t.header = {"n.", "X in" + l, "Y in" + l, "X fin" + l, "Y fin" + l, word(ReportWord::Thickness, lang) + l};
        int k = 0;
        // Rows stop at stripCount even when model.strips holds more. k starts from 1, so the row
        // numbers match the counting.
        const int count = static_cast<int>(readNumber(model.stripCount));
        for (const StripRow& row : model.strips) {
            if (++k > count) break;
            t.rows.push_back({std::to_string(k), typed(row.xIn), typed(row.yIn), typed(row.xFin), typed(row.yFin),
                              typed(row.spess)});
        }
        s.blocks.push_back(ReportText{word(ReportWord::Strips, lang)});
        s.blocks.push_back(std::move(t));
    }
    return s;
}

ReportSection materialsPart(const SectionModel& model, const Units& units, const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    ReportSection s;
    s.heading = word(ReportWord::Materials, lang);
    struct Entry {
        LawMaterial material;
        ReportWord name;
        LawTexts law;
    };
    std::vector<Entry> entries{{LawMaterial::Concrete, ReportWord::Concrete, concreteLawForWriting(model)},
                               {LawMaterial::Steel, ReportWord::Steel, model.steel}};
    if (hasStrips(model)) entries.push_back({LawMaterial::Frp, ReportWord::Frp, frpLaw(model)});
    ReportFigure curves;
    for (const Entry& e : entries) {
        s.blocks.push_back(ReportText{word(e.name, lang)});
        s.blocks.push_back(lawTable(e.material, e.law, units, lang));
        // Each material adds its name, its parameter table and one panel of the shared figure, so
        // the curves appear in the same order as the tables.
        curves.panels.push_back(lawPlot(lawSamples(e.material, e.law), word(e.name, lang), units.stress()));
    }
    curves.caption = word(ReportWord::LawCurve, lang);
    s.blocks.push_back(std::move(curves));
    return s;
}

ReportSection settingsPart(const SectionModel& model, const Units& units, const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    ReportSection s;
    s.heading = word(ReportWord::Settings, lang);
    ReportTable t;
    // A single-row table of the analysis inputs, each cell shown as typed or as the number it
    // reads as.
    t.header = {"N" + units.of(units.force), word(ReportWord::Angle, lang) + " [°]", "ex", "ey",
                word(ReportWord::Tolerance, lang) + " [% N]", "nd"};
    t.rows.push_back({typed(model.axialForce), typed(model.angle), typed(model.ex), typed(model.ey),
                      typed(model.tolerance), typed(model.nd)});
    s.blocks.push_back(std::move(t));
    return s;
}

std::string verdictWord(Verdict v, LanguageCode lang)
{
    // Italian reuses verdictText, the text of the on-screen table; English and Spanish are spelled
    // out here.
    if (lang == LanguageCode::Italian) return verdictText(v);
    const bool en = lang == LanguageCode::English;
    switch (v) {
    case Verdict::Pending: return "";
    case Verdict::Ok: return "OK";
    case Verdict::NotOk: return en ? "NOT VERIFIED" : "NO VERIFICADA";
    case Verdict::BeyondCapacity: return en ? "N beyond capacity" : "N más allá de la capacidad";
    case Verdict::NotConverged: return en ? "not converged" : "no convergente";
    case Verdict::Failed: return en ? "error" : "error";
    }
    return "";
}

std::string rayVerdict(const RayCheck& check, LanguageCode lang)
{
    const bool it = lang == LanguageCode::Italian, en = lang == LanguageCode::English;
    // The utilisation is written with three decimals, so 0.8764 shows as 0.876. Statuses without a
    // ratio (no moment, no domain, origin outside, crossing boundary) drop it.
    const std::string u = word(ReportWord::Utilisation, lang) + " " + fixed(check.utilisation, 3);
    switch (check.status) {
    case RayCheckStatus::Inside: return (it ? "interno, " : en ? "inside, " : "interior, ") + u;
    case RayCheckStatus::OnBoundary: return (it ? "sul contorno, " : en ? "on the boundary, " : "en el contorno, ") + u;
    case RayCheckStatus::Outside: return (it ? "ESTERNO, " : en ? "OUTSIDE, " : "EXTERIOR, ") + u;
    case RayCheckStatus::AtOrigin: return it ? "nessun momento" : en ? "no moment" : "ningún momento";
    case RayCheckStatus::OriginOutside:
        return it ? "l'origine è fuori dal dominio" : en ? "the origin lies outside the domain"
                                                        : "el origen está fuera del dominio";
    case RayCheckStatus::NoDomain: return it ? "dominio non disponibile" : en ? "no domain" : "sin dominio";
    case RayCheckStatus::CrossingBoundary:
        return it ? "contorno che si interseca: non valutato" : en ? "boundary crosses itself: not judged"
                                                                : "contorno que se corta: no evaluado";
    }
    return {};
}

void addUltimate(ReportSection& s, const SectionModel& model, const ReportResults& r, const Units& units,
                 const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    // Nothing is added without ultimate moments. The state figure also needs r.state, so the
    // numbers can appear without the figure.
    if (!r.ultimate) return;
    const UltimateMoments& m = *r.ultimate;
    s.blocks.push_back(ReportText{captionOr(request, kEntryUltimate, ReportWord::Ultimate)});
    ReportTable t;
    const std::string mu = units.of(units.moment()), fu = units.of(units.force);
    t.header = {"Mx" + mu, "My" + mu, "εc", "εs"};
    t.rows.push_back({num(m.mx), num(m.my), num(m.concreteStrain), num(m.steelStrain)});
    s.blocks.push_back(std::move(t));
    ReportTable n;
    n.header = {"N min" + fu, "N max" + fu, "N cls" + fu};
    n.rows.push_back({num(m.nMin), num(m.nMax), num(m.nConcrete)});
    s.blocks.push_back(std::move(n));
    s.blocks.push_back(ReportText{"εc: " + word(ReportWord::ConcreteStrain, lang) + "; εs: " +
                                  word(ReportWord::SteelStrain, lang) + "."});
    if (r.state) {
        const StateUnits su{units.force, units.length};
        const StateLayout layout = layoutStatePanels(960.0, 500.0, 0, 0.0);
        // The bar radius follows the section's shape: rectangular sections use one constant and
        // every other shape uses the polygon one.
        const double barRadius = model.shape == ShapeKind::Rettangolare ? kRectangleBarRadius : kPolygonBarRadius;
        StateFigure f{sectionPanel(*r.state, layout.section, barRadius), strainPanel(*r.state, layout.strains, su),
                      stateSummary(*r.state, su)};
        ReportFigure figure;
        figure.panels.push_back(std::move(f));
        figure.caption = word(ReportWord::UltimateState, lang);
        s.blocks.push_back(std::move(figure));
    }
}

// The check point of the domain: the load case at the domain's N with the
// largest moment, when the table has one (the domain holds for its N only).
std::optional<std::pair<std::string, MomentPair>> domainCheckCase(const SectionModel& model, const ReportResults& r)
{
    // A case matches when its N equals the model's N within 1e-9 relative, but never less than
    // 1e-9 absolute: with N = 1000 the tolerance is 1e-6.
    const double n = readNumber(model.axialForce);
    std::optional<std::pair<std::string, MomentPair>> best;
    // largest starts below zero, so even a matching case with no moment is picked. Among matches
    // the largest moment magnitude wins, and a tie keeps the first.
    double largest = -1.0;
    for (const LoadCase& c : r.cases) {
        if (std::fabs(c.n - n) > 1e-9 * std::max(1.0, std::fabs(n))) continue;
        const double m = std::hypot(c.mx, c.my);
        if (m > largest) {
            largest = m;
            best = std::make_pair(c.name, MomentPair{c.mx, c.my});
        }
    }
    return best;
}

void addDomain(ReportSection& s, const SectionModel& model, const ReportResults& r, const Units& units,
               const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    // The domain must have been read successfully and hold at least one block before anything is
    // added.
    if (!r.domain || !r.domain->ok() || r.domain->blocks.empty()) return;
    const auto checkCase = domainCheckCase(model, r);
    const MomentPair check = checkCase ? checkCase->second : MomentPair{};
    const auto view = domainView(r.domain->blocks, check);
    // When domainView gives nothing, the section gets neither the domain heading nor the table,
    // even though a check case may exist.
    if (!view) return;
    s.blocks.push_back(ReportText{captionOr(request, kEntryDomain, ReportWord::Domain) + ", N = " +
                                  typed(model.axialForce) + units.of(units.force)});
    ReportFigure figure;
    figure.panels.push_back(view->drawing);
    figure.caption = word(ReportWord::Domain, lang) + (units.moment().empty() ? "" : " [" + units.moment() + "]");
    s.blocks.push_back(std::move(figure));
    if (checkCase)
        s.blocks.push_back(ReportText{word(ReportWord::DomainCheck, lang) + " (" + word(ReportWord::CaseName, lang) +
                                      " " + checkCase->first + "): Mx = " + num(check.mx) + ", My = " +
                                      num(check.my) + " → " + rayVerdict(view->check, lang)});
    // The points in two halves side by side: 1 to 30 beside 31 to 60.
    const auto& block = r.domain->blocks[view->shownBlock];
    ReportTable t;
    const std::string mu = units.of(units.moment());
    const std::vector<std::string> columns{word(ReportWord::DomainPoint, lang), "Mx" + mu, "My" + mu,
                                           "Cur" + units.of(units.curvature())};
    t.header = columns;
    t.header.insert(t.header.end(), columns.begin(), columns.end());
    // Example: 59 points give half = 30. Row i holds points i and i + 30, and the last row (i =
    // 29) holds only point 29, because index 59 is past the end.
    const std::size_t half = (block.size() + 1) / 2;
    for (std::size_t i = 0; i < half; ++i) {
        std::vector<std::string> row;
        for (std::size_t k : {i, i + half}) {
            if (k >= block.size()) break;
            const DomainRecord& p = block[k];
            for (std::string cell : {std::to_string(p.point), num(p.mx), num(p.my), significant(p.curvature)})
                row.push_back(std::move(cell));
        }
        t.rows.push_back(std::move(row));
    }
    s.blocks.push_back(std::move(t));
}

void addCurvature(ReportSection& s, const ReportResults& r, const Units& units, const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    // The part is skipped unless the curvature result is present and ok.
    if (!r.curvature || !r.curvature->ok()) return;
    const auto& records = r.curvature->records;
    s.blocks.push_back(ReportText{captionOr(request, kEntryCurvature, ReportWord::Curvature)});
    ReportFigure figure;
    for (CurvatureComponent c : {CurvatureComponent::X, CurvatureComponent::Y, CurvatureComponent::Combined})
        if (auto d = curvatureDrawing(curvatureFamily(c), records)) figure.panels.push_back(std::move(*d));
    figure.caption = word(ReportWord::Curvature, lang) + ": " + word(ReportWord::CurvatureX, lang) + ", " +
                     word(ReportWord::CurvatureY, lang) + ", " + word(ReportWord::CurvatureTotal, lang) +
                     (units.moment().empty() ? "" : " [" + units.moment() + "; " + units.curvature() + "]");
    if (!figure.panels.empty()) s.blocks.push_back(std::move(figure));
    ReportTable t;
    const std::string mu = units.of(units.moment()), ku = units.of(units.curvature());
    t.header = {word(ReportWord::Step, lang), "Mx" + mu, "My" + mu, "Mtot" + mu, "Cur" + ku, "Curx" + ku,
                "Cury" + ku, "εc", "εs"};
    // Steps are numbered from 0, in the order of the records.
    for (std::size_t k = 0; k < records.size(); ++k) {
        const CurvatureRecord& c = records[k];
        t.rows.push_back({std::to_string(k), num(c.mx), num(c.my), num(c.mtot), significant(c.curvature),
                          significant(c.curvatureX), significant(c.curvatureY), num(c.concreteStrain),
                          num(c.steelStrain)});
    }
    s.blocks.push_back(std::move(t));
}

void addLoadCases(ReportSection& s, const ReportResults& r, const Units& units, const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    // A result list that does not match the cases one to one is not shown at all, so rows never
    // pair a case with another case's result.
    if (r.cases.empty() || r.caseResults.size() != r.cases.size()) return;
    s.blocks.push_back(ReportText{word(ReportWord::LoadCases, lang)});
    ReportTable t;
    const std::string mu = units.of(units.moment()), fu = units.of(units.force);
    t.header = {word(ReportWord::CaseName, lang), "N" + fu, "Mx" + mu, "My" + mu, "MRx" + mu, "MRy" + mu,
                word(ReportWord::Utilisation, lang), word(ReportWord::Verdict, lang)};
    int worst = -1;
    for (std::size_t k = 0; k < r.cases.size(); ++k) {
        const LoadCase& c = r.cases[k];
        const CaseResult& res = r.caseResults[k];
        const bool judged = res.verdict == Verdict::Ok || res.verdict == Verdict::NotOk;
        // A judged case shows its capacity unless both moments are zero and no solver text exists,
        // which is how judgeAxialCase leaves a pure axial case.
        const bool hasCapacity = judged && !(res.mrx == 0.0 && res.mry == 0.0 && res.mrxText.empty());
        // The solver's own digits in mrxText and mryText are shown in preference to formatting the
        // stored double.
        t.rows.push_back({c.name, num(c.n), num(c.mx), num(c.my), hasCapacity ? (res.mrxText.empty() ? num(res.mrx) : res.mrxText) : "",
                          hasCapacity ? (res.mryText.empty() ? num(res.mry) : res.mryText) : "", judged ? fixed(res.utilisation, 3) : "",
                          verdictWord(res.verdict, lang)});
        // Example: with utilisations 0.8 and 1.2 and one Failed case, the Failed case ranks 1e300
        // and is the worst. Pending ranks by its stored utilisation.
        const auto rank = [&](const CaseResult& x) {
            // Cases without a number (beyond capacity, not converged) come first.
            return (x.verdict == Verdict::BeyondCapacity || x.verdict == Verdict::NotConverged ||
                    x.verdict == Verdict::Failed)
                       ? 1e300
                       : x.utilisation;
        };
        // The strict > keeps the earliest of equally ranked cases. Because there is at least one
        // case, worst always ends as a valid row.
        if (worst < 0 || rank(res) > rank(r.caseResults[std::size_t(worst)])) worst = static_cast<int>(k);
    }
    t.marked = worst;
    s.blocks.push_back(std::move(t));
    if (worst >= 0) {
        const CaseResult& w = r.caseResults[std::size_t(worst)];
        const bool judged = w.verdict == Verdict::Ok || w.verdict == Verdict::NotOk;
        s.blocks.push_back(ReportText{word(ReportWord::WorstCase, lang) + ": " + r.cases[std::size_t(worst)].name +
                                      " (" + verdictWord(w.verdict, lang) +
                                      (judged ? ", " + word(ReportWord::Utilisation, lang) + " " +
                                                    fixed(w.utilisation, 3)
                                              : std::string()) +
                                      ")"});
    }
}

std::string serviceVerdictWord(ServiceVerdict v, LanguageCode lang)
{
    switch (v) {
    // Pending is written as "not judged" rather than as an empty cell, unlike the capacity table.
    case ServiceVerdict::Pending: return word(ReportWord::NotJudged, lang);
    case ServiceVerdict::Ok: return verdictWord(Verdict::Ok, lang);
    case ServiceVerdict::NotOk: return verdictWord(Verdict::NotOk, lang);
    case ServiceVerdict::Unbalanced: return word(ReportWord::Unbalanced, lang);
    case ServiceVerdict::Failed: return word(ReportWord::Failed, lang);
    }
    return {};
}

// The service stresses of the load-case table: the parameters they were
// computed and judged with, a row a case, the worst case named.
std::optional<ReportSection> servicePart(const ReportResults& r, const Units& units, const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    // The part is left out when there are no cases or when the results do not match the cases one
    // to one.
    if (!r.service || r.service->cases.empty() || r.service->results.size() != r.service->cases.size())
        return std::nullopt;
    const ServiceTable& table = *r.service;
    const ServiceParameters& p = table.parameters;
    ReportSection s;
    s.heading = word(ReportWord::Service, lang);
    const std::string su = units.of(units.stress());
    s.blocks.push_back(ReportText{"n = Es/Ec = " + num(p.n) + "    fct = " + num(p.fct) + su + "    σc,adm = " +
                                  num(p.sigmaCAllowed) + su + "    σs,adm = " + num(p.sigmaSAllowed) + su});
    ReportTable t;
    const std::string mu = units.of(units.moment()), fu = units.of(units.force), lu = units.of(units.length);
    t.header = {word(ReportWord::CaseName, lang), "N" + fu,        "Mx" + mu,       "My" + mu,
                "σc" + su,                        "σs min" + su,   "σs max" + su,   "σf" + su,
                "x" + lu,                         word(ReportWord::Utilisation, lang), word(ReportWord::Verdict, lang)};
    for (std::size_t k = 0; k < table.cases.size(); ++k) {
        const LoadCase& c = table.cases[k];
        const ServiceCaseResult& res = table.results[k];
        // A case counts as balanced when the solver wrote a concrete stress text; otherwise every
        // stress cell is empty, whatever the doubles hold.
        const bool balanced = !res.sigmaCText.empty();
        const bool judged = res.verdict == ServiceVerdict::Ok || res.verdict == ServiceVerdict::NotOk;
        // A value appears only for a balanced case whose result has that quantity: no bars hide
        // both σs cells, no FRP hides σf, and no depth hides x.
        const auto value = [&](bool present, double v) { return balanced && present ? significant(v) : std::string(); };
        t.rows.push_back({c.name, num(c.n), num(c.mx), num(c.my), value(true, res.sigmaC),
                          value(res.hasBars(), res.sigmaSMin), value(res.hasBars(), res.sigmaSMax),
                          value(res.hasFrp(), res.sigmaF), value(res.hasDepth(), res.depth),
                          judged ? fixed(res.utilisation, 3) : "", serviceVerdictWord(res.verdict, lang)});
    }
    // The worst row is taken from table.worst as it is stored; a negative value names no worst
    // case and adds no line below.
    t.marked = table.worst;
    s.blocks.push_back(std::move(t));
    s.blocks.push_back(ReportText{word(ReportWord::ServiceNote, lang)});
    if (table.worst >= 0) {
        const ServiceCaseResult& w = table.results[std::size_t(table.worst)];
        const bool judged = w.verdict == ServiceVerdict::Ok || w.verdict == ServiceVerdict::NotOk;
        s.blocks.push_back(ReportText{word(ReportWord::WorstCase, lang) + ": " +
                                      table.cases[std::size_t(table.worst)].name + " (" +
                                      serviceVerdictWord(w.verdict, lang) +
                                      (judged ? ", " + word(ReportWord::Utilisation, lang) + " " +
                                                    fixed(w.utilisation, 3)
                                              : std::string()) +
                                      ")"});
    }
    return s;
}

// The surface's N-M diagram along the direction of the ultimate moments, as
// the surface window draws it, with the load cases and their capacity
// verdicts.
void addSurface(ReportSection& s, const SectionModel& model, const ReportResults& r, const Units& units,
                const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    // The diagram needs the surface, at least one point on it, and the ultimate moments that give
    // the direction.
    if (!r.surface || !r.surface->found() || r.surface->surface.empty() || !r.ultimate) return;
    // A zero ultimate moment has no direction, so nothing is drawn.
    if (r.ultimate->mx == 0.0 && r.ultimate->my == 0.0) return;
    // The direction is atan2(My, Mx) in degrees: Mx = 100 and My = 100 give 45°, and the heading
    // shows it rounded to one decimal.
    const double angle = std::atan2(r.ultimate->my, r.ultimate->mx) * 180.0 / 3.14159265358979323846;
    std::vector<SurfaceCase> cases;
    for (std::size_t k = 0; k < r.cases.size(); ++k) {
        const LoadCase& c = r.cases[k];
        SurfaceCase shown{c.name, c.n, c.mx, c.my};
        // A case past the end of caseResults keeps the verdict and utilisation that SurfaceCase
        // starts with.
        if (k < r.caseResults.size()) {
            shown.verdict = r.caseResults[k].verdict;
            shown.utilisation = r.caseResults[k].utilisation;
        }
        cases.push_back(std::move(shown));
    }
    // When the unit pair cannot be split, the model's unit text is shown as typed.
    const SurfaceHeading heading{request.projectName,
                                 units.force.empty() ? model.units.text : units.force + ", " + units.length,
                                 r.surface->runTime};
    s.blocks.push_back(ReportText{word(ReportWord::NmDiagram, lang) + ": " + word(ReportWord::NmNote, lang) + " " +
                                  fixed(std::round(angle * 10.0) / 10.0, 1) + "° (Mx = " + num(r.ultimate->mx) + ", My = " +
                                  num(r.ultimate->my) + units.of(units.moment()) + ")"});
    ReportFigure figure;
    figure.panels.push_back(nmDrawing(r.surface->surface, angle, cases, heading).drawing);
    figure.caption = "N-M" + (units.force.empty() ? std::string() : " [" + units.force + "; " + units.moment() + "]");
    s.blocks.push_back(std::move(figure));
}

void appendLine(std::string& out, const std::string& line)
{
    // Every line ends in a bare LF.
    out += line;
    out += '\n';
}

}  // namespace

std::string reportWord(ReportWord w, LanguageCode language)
{
    // A linear search over kWords; a key with no entry gives an empty string.
    for (const Words& entry : kWords) {
        if (entry.word != w) continue;
        switch (language) {
        case LanguageCode::English: return entry.english;
        case LanguageCode::Spanish: return entry.spanish;
        case LanguageCode::Italian: return entry.italian;
        }
    }
    return {};
}

LawSamples lawSamples(LawMaterial material, const LawTexts& texts, int count)
{
    LawSamples s;
    const rz::MaterialLaw law = materialLaw(texts);
    const auto [low, high] = strainRange(material, law);
    // At least two samples, so the step below divides by at least 1. Example: for the range
    // -0.00035 to 0.0035 with count 3, the samples are at -0.00035, 0.001575 and 0.0035.
    count = std::max(count, 2);
    for (int i = 0; i < count; ++i) {
        const double eps = low + (high - low) * i / (count - 1);
        s.points.emplace_back(eps, stressOf(material, law, eps));
    }
    // The corners of the law fall between samples: take the stated strains too.
    for (double corner : {law.eps1, law.eps2, law.eps3, -law.eps1, -law.eps2, -law.eps3}) {
        // Corners exactly on the ends are skipped because the ends are already sampled. The ±
        // forms cover laws that are mirrored for tension.
        if (corner > low && corner < high) s.points.emplace_back(corner, stressOf(material, law, corner));
    }
    // Sorting the pairs by strain, then stress, moves the added corners into place along the curve
    // before lawPlot joins them.
    std::sort(s.points.begin(), s.points.end());
    return s;
}

Drawing lawPlot(const LawSamples& samples, const std::string& title, const std::string& stressUnit)
{
    constexpr double kWidth = 4200.0, kHeight = 3300.0, kMargin = 420.0;
    Drawing d;
    d.width = kWidth;
    d.height = kHeight;
    // The ranges start at zero, so the axes through the origin always lie inside the plot.
    double eMin = 0.0, eMax = 0.0, sMin = 0.0, sMax = 0.0;
    for (const auto& [e, s] : samples.points) {
        eMin = std::min(eMin, e);
        eMax = std::max(eMax, e);
        sMin = std::min(sMin, s);
        sMax = std::max(sMax, s);
    }
    // Flat data gets a span of 1, so the scaling in at never divides by zero.
    const double eSpan = eMax - eMin > 0.0 ? eMax - eMin : 1.0;
    const double sSpan = sMax - sMin > 0.0 ? sMax - sMin : 1.0;
    const double left = kMargin, right = kWidth - kMargin, top = kMargin + 200.0, bottom = kHeight - kMargin;
    // Strain runs to the right and stress runs up, with y growing downward. Example: with strains
    // from -0.001 to 0.003, a strain of 0 maps to x = 420 + 0.25 · 3360 = 1260.
    const auto at = [&](double e, double s) {
        return Point{left + (e - eMin) / eSpan * (right - left), bottom - (s - sMin) / sSpan * (bottom - top)};
    };
    const Point origin = at(0.0, 0.0);
    d.shapes.push_back(Line{{left - 100.0, origin.y}, {right + 100.0, origin.y}, kBlack, 1});
    d.shapes.push_back(Line{{origin.x, bottom + 100.0}, {origin.x, top - 100.0}, kBlack, 1});
    for (std::size_t i = 1; i < samples.points.size(); ++i) {
        const auto& [e0, s0] = samples.points[i - 1];
        const auto& [e1, s1] = samples.points[i];
        d.shapes.push_back(Line{at(e0, s0), at(e1, s1), kBlue, 2});
    }
    d.shapes.push_back(Text{{60.0, 40.0}, title, kBlack, Anchor::TopLeft, kNormalTextPixels});
    const std::string unit = stressUnit.empty() ? std::string() : " " + stressUnit;
    // Value labels are placed only on the sides that hold data, at the ends of the stress axis and
    // the strain axis.
    if (sMax > 0.0) d.shapes.push_back(Text{{origin.x + 60.0, at(0.0, sMax).y - 60.0}, significant(sMax, 5) + unit, kRed, Anchor::TopLeft, kSmallTextPixels});
    if (sMin < 0.0) d.shapes.push_back(Text{{origin.x + 60.0, at(0.0, sMin).y - 200.0}, significant(sMin, 5) + unit, kRed, Anchor::TopLeft, kSmallTextPixels});
    if (eMax > 0.0) d.shapes.push_back(Text{{right - 500.0, origin.y + 60.0}, "ε " + significant(eMax, 4), kRed, Anchor::TopLeft, kSmallTextPixels});
    if (eMin < 0.0) d.shapes.push_back(Text{{left - 200.0, origin.y + 60.0}, "ε " + significant(eMin, 4), kRed, Anchor::TopLeft, kSmallTextPixels});
    return d;
}

Drawing numberedSectionDrawing(const SectionModel& model, Size box)
{
    const SectionView view = showSection(model, box);
    Drawing d = view.drawing;
    const bool circle = view.figure.kind == SectionFigure::Kind::Circle;
    // The label offset is 1.2 % of the box's smaller side: 79.2 for a 7200 by 6600 box.
    const double shift = 0.012 * std::min(box.width, box.height);
    if (!circle) {
        int vertex = 0;
        for (const Line& line : shapesOf<Line>(view.drawing)) {
            // Red lines are taken as the outline's edges and numbered at their start points, in
            // the order the drawing holds them.
            if (!(line.colour == kRed)) continue;
            d.add(Text{{line.from.x + shift, line.from.y - 4.0 * shift}, std::to_string(++vertex), kRed, Anchor::TopLeft,
                       kWindowTextPixels, true});
        }
    }
    int bar = 0;
    bool first = true;
    for (const Circle& c : shapesOf<Circle>(view.drawing)) {
        if (circle && first) {   // the circle view draws the section itself first
            first = false;
            continue;
        }
        d.add(Text{{c.centre.x + c.radius + shift * 0.5, c.centre.y - c.radius - 2.0 * shift}, std::to_string(++bar),
                   kBlack, Anchor::TopLeft, kWindowTextPixels, true});
    }
    return d;
}

ModelCases modelLoadCases(const SectionModel& model)
{
    ModelCases out;
    int line = 0;
    for (const LoadCaseRow& row : model.loadCases) {
        ++line;
        // Unlike parseLoadCases, a row with a bad number is reported with its name and then
        // skipped. An empty name becomes the row's 1-based position.
        const auto n = readCellNumber(row.n), mx = readCellNumber(row.mx), my = readCellNumber(row.my);
        if (!n || !mx || !my) {
            out.problems.push_back("caso " + std::to_string(line) + " (" + row.name + "): N, Mx o My non è un numero");
            continue;
        }
        out.cases.push_back({row.name.empty() ? std::to_string(line) : row.name, *n, *mx, *my});
    }
    return out;
}

Report buildReport(const SectionModel& model, const ReportResults& results, const ReportRequest& request)
{
    const LanguageCode lang = request.language;
    const Units units = unitsOf(model);
    Report report;
    report.language = lang;
    // The title block keeps the model's unit text as typed, even when it cannot be split into
    // units.
    report.titleBlock = {word(ReportWord::Title, lang), request.projectName, request.dateTime, "Velmora",
                         request.version, model.units.text};
    report.sections.push_back(sectionPart(model, units, request));
    report.sections.push_back(materialsPart(model, units, request));
    report.sections.push_back(settingsPart(model, units, request));
    ReportSection res;
    res.heading = word(ReportWord::Results, lang);
    addUltimate(res, model, results, units, request);
    addDomain(res, model, results, units, request);
    addCurvature(res, results, units, request);
    addLoadCases(res, results, units, request);
    addSurface(res, model, results, units, request);
    // The results part is added only when at least one of the add functions put a block in it.
    if (!res.blocks.empty()) report.sections.push_back(std::move(res));
    if (auto service = servicePart(results, units, request)) report.sections.push_back(std::move(*service));
    report.closingHeading = word(ReportWord::Messages, lang);
    report.messages = results.messages;
    // An empty message list is replaced by the single line saying that every run ended normally,
    // so the closing section is never empty.
    if (report.messages.empty()) report.messages.push_back(word(ReportWord::NoMessages, lang));
    return report;
}

std::string reportPlainText(const Report& report)
{
    std::string out;
    const ReportTitleBlock& t = report.titleBlock;
    appendLine(out, t.title);
    appendLine(out, t.project);
    appendLine(out, t.dateTime);
    appendLine(out, t.program + " " + t.version);
    appendLine(out, t.units);
    for (const ReportSection& s : report.sections) {
        appendLine(out, s.heading);
        for (const ReportBlock& b : s.blocks) {
            // Text blocks are written as they are, tables become tab-separated lines with the
            // header first, and figures leave only their caption.
            if (const auto* text = std::get_if<ReportText>(&b)) {
                appendLine(out, text->text);
            } else if (const auto* table = std::get_if<ReportTable>(&b)) {
                std::string line;
                for (const std::string& h : table->header) line += (line.empty() ? "" : "\t") + h;
                appendLine(out, line);
                for (const auto& row : table->rows) {
                    line.clear();
                    for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + row[i];
                    appendLine(out, line);
                }
            } else if (const auto* figure = std::get_if<ReportFigure>(&b)) {
                if (!figure->caption.empty()) appendLine(out, figure->caption);
            }
        }
    }
    appendLine(out, report.closingHeading);
    for (const std::string& m : report.messages) appendLine(out, m);
    return out;
}

}  // namespace velmora
