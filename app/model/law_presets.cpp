// Concrete and steel laws from a code class. The formulas are those of
// EN 1992-1-1 (Table 3.1, 3.1.7, 3.2.7), repeated by the Italian rules with
// alpha_cc = 0.85, of ACI 318 (22.2.2: 0.003, alpha1 = 0.85, beta1), and for
// confined concrete of Mander, Priestley and Park (1988) with the ultimate
// strain of Priestley, Seible and Calvi (1996).
#include "app/model/law_presets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/model/number_rules.h"

namespace velmora {
namespace {

constexpr double kNewtonsPerKgf = 9.80665;
constexpr double kNewtonsPerLb = 4.4482216152605;
// A psi is one pound-force on a square inch of 25.4 × 25.4 = 645.16 mm², so N per lb over mm² per
// in² gives N/mm², which is MPa, per psi.
constexpr double kMpaPerPsi = kNewtonsPerLb / (25.4 * 25.4);

// A step of the stress block: law 5 rises from zero to the block's stress
// over this strain, so the block begins where the textbooks draw it.
constexpr double kBlockRamp = 1e-6;
// The fixed parabola of law 6 (1000 eps (1 - 250 eps), peak at 0.002) is the
// parabola-rectangle of the code up to this class.
constexpr double kParabolaUpTo = 50;
// concreteLaw refuses any fck above this; at 90 the term (90 - fck)/100 of eps_cu2 becomes zero.
constexpr double kHighestFck = 90;
// ACI 318 has no ultimate strain for the bars: the law-2 limit used.
constexpr double kAciSteelLimit = 0.05;
// significant() keeps this many significant digits by printing with kSignificant - 1 decimals in
// exponent form.
constexpr int kSignificant = 6;

// Lower-cases byte by byte through unsigned char, so that the unit lookups below take "KN", "kN"
// and "kn" alike.
std::string lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Newtons in one unit of the named force. An unknown name gives nullopt, and then
// stressUnitsPerMpa gives nullopt too.
std::optional<double> newtonsPer(std::string_view force)
{
    const std::string f = lower(force);
    if (f == "n") return 1.0;
    if (f == "kn") return 1000.0;
    if (f == "kgf") return kNewtonsPerKgf;
    if (f == "kip") return 1000.0 * kNewtonsPerLb;
    if (f == "lb" || f == "lbf") return kNewtonsPerLb;
    return std::nullopt;
}

std::optional<double> millimetresPer(std::string_view length)
{
    const std::string l = lower(length);
    if (l == "mm") return 1.0;
    if (l == "cm") return 10.0;
    if (l == "m") return 1000.0;
    if (l == "in") return 25.4;
    if (l == "ft") return 304.8;
    return std::nullopt;
}

// Every factor a known pair can have, for recognising an initial law filled
// in any of them.
std::vector<double> knownFactors()
{
    // 5 forces × 5 lengths give 25 factors of length² / force, the units of stress in one MPa. kN
    // with m gives 1000·1000/1000 = 1000. Every name listed is one the two lookups know, so each
    // dereference has a value.
    std::vector<double> factors;
    for (const char* force : {"N", "kN", "Kgf", "Kip", "lb"})
        for (const char* length : {"mm", "cm", "m", "in", "ft"})
            factors.push_back(*millimetresPer(length) * *millimetresPer(length) / *newtonsPer(force));
    return factors;
}

double significant(double value)
{
    // Zero, infinities and NaN come back unchanged; the text round trip is only for finite
    // non-zero values.
    if (value == 0 || !std::isfinite(value)) return value;
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", kSignificant - 1, value);
    // The value is printed with six significant digits and read back, so it equals what the text
    // shows: 0.0021739130 becomes "2.17391e-03", which is 0.00217391.
    return std::strtod(text, nullptr);
}

// Law texts and notes both use this form, so lawHolds compares numbers that were written the same
// way.
std::string shown(double value) { return formatNumber(significant(value)); }

double fourth(double x) { return x * x * x * x; }

// Up to C50/60 the values are fixed. Above it, the formulas grow with fck: for fck 70, eps_c2 =
// 0.002 + 0.000085·20^0.53 ≈ 0.002416, eps_cu2 = 0.0026 + 0.035·0.2^4 = 0.002656, eps_c3 =
// 0.002025, depth 0.75 and stress 0.9.
ConcreteStrains europeanStrains(double fck)
{
    ConcreteStrains s{};
    if (fck <= kParabolaUpTo) {
        s.epsC2 = 0.002;
        s.epsCu2 = 0.0035;
        s.epsC3 = 0.00175;
        s.blockDepth = 0.8;
        s.blockStress = 1.0;
    } else {
        s.epsC2 = 0.002 + 0.000085 * std::pow(fck - 50, 0.53);
        s.epsCu2 = 0.0026 + 0.035 * fourth((90 - fck) / 100);
        s.epsC3 = 0.00175 + 0.00055 * (fck - 50) / 40;
        s.blockDepth = 0.8 - (fck - 50) / 400;
        s.blockStress = 1.0 - (fck - 50) / 200;
    }
    // The ultimate strain of the bilinear law is taken equal to that of the parabola.
    s.epsCu3 = s.epsCu2;
    return s;
}

// ---------------------------------------------------------------------------
// The choice as text.

using Fields = std::map<std::string, std::string, std::less<>>;

// Splits "key=value;key=value" at each ';' and then at the first '=' of each item. Items without
// '=' are dropped. For a key given twice, emplace keeps the first value. "codice=EN1992;fck=30"
// gives codice → EN1992 and fck → 30.
Fields fieldsOf(std::string_view text)
{
    Fields fields;
    std::size_t start = 0;
    // With <= the last item, the one after the last ';', is read too; find gives npos there, and
    // min turns it into the text's end.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(';', start), text.size());
        const std::string_view item = text.substr(start, end - start);
        const std::size_t equals = item.find('=');
        if (equals != std::string_view::npos)
            fields.emplace(std::string(item.substr(0, equals)), std::string(item.substr(equals + 1)));
        start = end + 1;
    }
    return fields;
}

std::optional<double> numberField(const Fields& fields, std::string_view key)
{
    const auto found = fields.find(key);
    if (found == fields.end()) return std::nullopt;
    const NumberReading reading = readNumberWhole(found->second);
    // A value that is empty or not read whole by readNumberWhole counts as absent, just like a
    // missing key.
    if (!reading.whole || found->second.empty()) return std::nullopt;
    return reading.value;
}

// The matched position in names becomes the enum value. This holds only while each array below
// lists its keys in the order of the enum, since choiceText indexes the same arrays by the enum.
template <class Enum, std::size_t N>
std::optional<Enum> enumField(const Fields& fields, std::string_view key, const std::array<const char*, N>& names)
{
    const auto found = fields.find(key);
    if (found == fields.end()) return std::nullopt;
    for (std::size_t i = 0; i < N; ++i)
        if (found->second == names[i]) return static_cast<Enum>(i);
    return std::nullopt;
}

constexpr std::array<const char*, 3> kCodeKeys{"EN1992", "NTC2018", "ACI318"};
constexpr std::array<const char*, 4> kShapeKeys{"parabola", "bilineare", "stressblock", "confinato"};
constexpr std::array<const char*, 4> kGradeKeys{"B450C", "B450A", "B500B", "ACI60"};
constexpr std::array<const char*, 2> kBranchKeys{"orizzontale", "inclinato"};

// Does the law hold, text for text, what the values give in the pair?
bool lawHolds(const PresetLaw& law, std::string_view unitPair, const LawTexts& texts)
{
    // A preset with an error, an unknown unit pair or a type-0 law never holds. Otherwise each
    // text must read whole and equal, as a number, the text the preset gives in that pair, so
    // "0.0020" still matches "0.002".
    if (!law.error.empty()) return false;
    const std::optional<LawTexts> filled = lawTexts(law.mpa, unitPair);
    if (!filled) return false;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (readNumber((*filled)[i]) != readNumber(texts[i]) || !readNumberWhole(texts[i]).whole) return false;
    return true;
}

// The initial law of the program with its stress (MPa) in units of this
// many per MPa; the program's own texts for kN/m² and for no known pair.
LawTexts initialLaw(LawTexts law, double mpa, std::optional<double> perMpa)
{
    // Index 2 is the stress text (e1). It is rewritten for any known pair other than kN/m², whose
    // factor of 1000 keeps the program's own text. For N/mm² (factor 1) the 13.3 MPa of concrete
    // stays 13.3.
    if (perMpa && *perMpa != 1000.0) law[2] = shown(mpa * *perMpa);
    return law;
}

// The stresses in MPa behind the default model's two law texts.
constexpr double kInitialFcd = 13.3;      // MPa: 13300 kN/m²
constexpr double kInitialEs = 210000;     // MPa: 210000000 kN/m²

// A law nobody confirmed that still holds the initial law of some pair
// becomes the initial law of the model's pair.
bool offerLaw(LawTexts& law, bool confirmed, const LawTexts& base, double mpa, std::string_view unitPair)
{
    // A confirmed law is never touched. A law already equal to the wanted one reports no change.
    if (confirmed) return false;
    const LawTexts wanted = initialLaw(base, mpa, stressUnitsPerMpa(unitPair));
    if (law == wanted) return false;
    bool initial = law == base;
    // The law counts as initial when it equals the base texts or the initial law in any of the 25
    // factors, i.e. it was left as some pair filled it. The match is exact text, so a retyped
    // value is never replaced.
    for (const double factor : knownFactors()) initial = initial || law == initialLaw(base, mpa, factor);
    if (!initial) return false;
    law = wanted;
    return true;
}

}  // namespace

std::string formatPresetNumber(double value) { return shown(value); }

std::optional<double> stressUnitsPerMpa(std::string_view unitPair)
{
    const std::optional<UnitNames> names = unitNames(unitPair);
    if (!names) return std::nullopt;
    const std::optional<double> force = newtonsPer(names->force);
    const std::optional<double> length = millimetresPer(names->length);
    if (!force || !length) return std::nullopt;
    return *length * *length / *force;
}

const std::vector<ConcreteClass>& concreteClasses()
{
    // Built once on the first call. describe names a non-ACI strength with the class whose fck it
    // equals exactly.
    static const std::vector<ConcreteClass> kClasses{
        {"C12/15", 12}, {"C16/20", 16}, {"C20/25", 20}, {"C25/30", 25}, {"C30/37", 30},
        {"C35/45", 35}, {"C40/50", 40}, {"C45/55", 45}, {"C50/60", 50}, {"C55/67", 55},
        {"C60/75", 60}, {"C70/85", 70}, {"C80/95", 80}, {"C90/105", 90}};
    return kClasses;
}

const char* codeName(ConcreteCode code)
{
    switch (code) {
    case ConcreteCode::En1992: return "EN 1992-1-1";
    case ConcreteCode::Ntc2018: return "NTC 2018";
    case ConcreteCode::Aci318: return "ACI 318";
    }
    // The empty name is reached only by a value outside the listed cases.
    return "";
}

const char* shapeName(ConcreteShape shape)
{
    switch (shape) {
    case ConcreteShape::ParabolaRectangle: return "parabola-rettangolo";
    case ConcreteShape::Bilinear: return "bilineare";
    case ConcreteShape::StressBlock: return "stress block";
    case ConcreteShape::Confined: return "confinato (Mander)";
    }
    return "";
}

// fcd = alpha_cc fck / gamma_c: 1.0 for EN 1992-1-1, 0.85 for NTC 2018 and ACI 318.
double alphaCc(ConcreteCode code) { return code == ConcreteCode::En1992 ? 1.0 : 0.85; }

double defaultGammaC(ConcreteCode code) { return code == ConcreteCode::Aci318 ? 1.0 : 1.5; }

ConcreteStrains concreteStrains(ConcreteCode code, double fck)
{
    ConcreteStrains s = europeanStrains(fck);
    if (code == ConcreteCode::Aci318) {
        s.epsCu2 = s.epsCu3 = 0.003;
        s.epsC2 = std::min(s.epsC2, 0.002);
        s.epsC3 = std::min(s.epsC3, 0.002);
        s.blockStress = 0.85;
        s.blockDepth = fck <= 28 ? 0.85 : fck >= 55 ? 0.65 : 0.85 - 0.05 * (fck - 28) / 7;
    }
    return s;
}

PresetLaw concreteLaw(const ConcreteChoice& c)
{
    PresetLaw law;
    // On an invalid fck or gamma_c only the error is filled in, and lawHolds and the callers then
    // take the law as unusable.
    if (!(c.fck > 0 && c.fck <= kHighestFck)) {
        law.error = "la resistenza fck deve essere compresa fra 0 e 90 MPa";
        return law;
    }
    if (!(c.gammaC > 0)) {
        law.error = "il coefficiente gamma_c deve essere maggiore di 0";
        return law;
    }
    const ConcreteStrains s = concreteStrains(c.code, c.fck);
    // The European block is eta fcd; ACI 318's is alpha1 f'c, and Mander's
    // unconfined strength is f'c: the 0.85 of ACI 318 is not applied twice.
    // The parabola and the bilinear law of ACI 318 take 0.85 f'c.
    const bool aci = c.code == ConcreteCode::Aci318;
    // For C30/37 with gamma_c 1.5: EN 1992-1-1 gives fc = fcd = 20 MPa; NTC 2018 gives fcd = 17.
    // ACI 318 with f'c 30 and gamma_c 1 gives fc 30 and fcd 25.5.
    const double fc = c.fck / c.gammaC;
    const double fcd = alphaCc(c.code) * fc;
    const double epsCu = s.epsCu2;
    LawValues& v = law.mpa;
    switch (c.shape) {
    case ConcreteShape::ParabolaRectangle:
        // Law 6 takes the peak 0.002, the peak stress fcd and the ultimate strain: 0.0035 for the
        // European codes, 0.003 for ACI 318.
        if (c.fck <= kParabolaUpTo) {
            v.type = 6;
            v.eps1 = 0.002;
            v.e1 = fcd;
            v.eps2 = epsCu;
            break;
        }
        law.note = "oltre C50/60 la parabola del legame 6 (fissa: picco a 0.002, esponente 2) non \xC3\xA8 quella "
                   "della classe (eps_c2 " + shown(s.epsC2) + ", esponente pi\xC3\xB9 basso): si usa il bilineare, "
                   "legame 3, con eps_c3 ed eps_cu3 della classe";
        [[fallthrough]];
    case ConcreteShape::Bilinear: {
        // Here e1 is a slope, not a stress. The strain is rounded first so that slope × written
        // strain gives fcd: C30/37 under EN 1992-1-1 gives 20/0.00175 ≈ 11428.6 MPa up to 0.0035.
        const double epsC3 = significant(s.epsC3);
        v.type = 3;
        v.eps1 = epsC3;
        v.e1 = fcd / epsC3;
        v.eps2 = s.epsCu3;
        break;
    }
    case ConcreteShape::StressBlock: {
        const double depth = c.blockDepth.value_or(s.blockDepth);
        const double stress = c.blockStress.value_or(s.blockStress);
        if (!(depth > 0 && depth <= 1) || !(stress > 0)) {
            law.error = "i fattori dello stress block devono essere: profondit\xC3\xA0 fra 0 e 1, tensione "
                        "maggiore di 0";
            return law;
        }
        // Zero stress up to (1 - depth)·eps_cu, then a rise over kBlockRamp to the block stress,
        // held to eps_cu. C30/37 under EN 1992-1-1: eps1 0.0007, eps2 0.000701 and slope e2 of 20
        // MPa over about 1e-6, i.e. about 2e7 MPa.
        const double eps1 = significant((1 - depth) * epsCu);
        const double eps2 = significant(eps1 + kBlockRamp);
        v.type = 5;
        v.eps1 = eps1;
        v.e1 = 0;
        v.eps2 = eps2;
        const double blockStress = stress * (aci ? fc : fcd);
        v.e2 = blockStress / (eps2 - eps1);
        v.eps3 = epsCu;
        v.e3 = 0;
        law.note = "tensione " + shown(blockStress) + " MPa da eps " + shown(eps1) + " (" + shown(1 - depth) +
                   " eps_cu) a eps_cu " + shown(epsCu);
        break;
    }
    case ConcreteShape::Confined: {
        if (!(c.rhoS >= 0) || !(c.fyh >= 0) || !(c.ke > 0 && c.ke <= 1) || !(c.epsSu > 0)) {
            law.error = "confinamento: rho_s e fyh non negativi, ke fra 0 e 1, eps_su maggiore di 0";
            return law;
        }
        const double fco = aci ? fc : fcd;
        // With f'co 30, ke 0.75, rho_s 0.01 and fyh 400: f'l 1.5, f'cc ≈ 39.3, eps_cc ≈ 0.0051.
        // With eps_su 0.09, eps_cu ≈ 0.0168, and Ec ≈ 27386 passes the secant check (≈ 7704).
        const double fl = 0.5 * c.ke * c.rhoS * c.fyh;
        const double fcc = fco * (-1.254 + 2.254 * std::sqrt(1 + 7.94 * fl / fco) - 2 * fl / fco);
        const double epsCc = 0.002 * (1 + 5 * (fcc / fco - 1));
        const double epsCuConfined = 0.004 + 1.4 * c.rhoS * c.fyh * c.epsSu / fcc;
        const double ec = 5000 * std::sqrt(fco);
        if (!(ec > fcc / epsCc)) {
            law.error = "confinamento: il modulo Ec = 5000 sqrt(f'co) non supera il secante f'cc/eps_cc";
            return law;
        }
        // A confined ultimate strain more than 15 times eps_cc is refused rather than written.
        if (epsCuConfined > 15 * epsCc) {
            law.error = "confinamento: eps_cu " + shown(epsCuConfined) + " oltre 15 eps_cc: controllare rho_s";
            return law;
        }
        // Law 8 takes eps_cc with the peak stress f'cc as a stress, then the ultimate strain, with
        // Ec as e2.
        v.type = 8;
        v.eps1 = epsCc;
        v.e1 = fcc;
        v.eps2 = epsCuConfined;
        v.e2 = ec;
        law.note = "f'co " + shown(fco) + " MPa, f'l " + shown(fl) + " MPa, f'cc " + shown(fcc) + " MPa, eps_cc " +
                   shown(epsCc) + ", eps_cu " + shown(epsCuConfined);
        break;
    }
    }
    return law;
}

SteelProperties steelProperties(SteelGrade grade)
{
    switch (grade) {
    case SteelGrade::B450C: return {450, 1.15, 0.075, 200000};
    case SteelGrade::B450A: return {450, 1.05, 0.025, 200000};
    case SteelGrade::B500B: return {500, 1.08, 0.05, 200000};
    // The Grade 60 limit is 0.05/0.9, so steelLaw's 0.9 factor brings eps_ud back to
    // kAciSteelLimit. 60000 psi ≈ 413.7 MPa and 29e6 psi ≈ 199948 MPa.
    case SteelGrade::AciGrade60: return {60000 * kMpaPerPsi, 1.5, kAciSteelLimit / 0.9, 29e6 * kMpaPerPsi};
    }
    return {};
}

const char* gradeName(SteelGrade grade)
{
    switch (grade) {
    case SteelGrade::B450C: return "B450C";
    case SteelGrade::B450A: return "B450A";
    case SteelGrade::B500B: return "B500B";
    case SteelGrade::AciGrade60: return "ACI Grade 60";
    }
    return "";
}

double defaultGammaS(SteelGrade grade) { return grade == SteelGrade::AciGrade60 ? 1.0 : 1.15; }

// Law 2 is elastic up to eps_yd, then flat to eps_ud. Law 3 rises after eps_yd to k fyd at eps_ud.
// ACI Grade 60 always gets law 2.
PresetLaw steelLaw(const SteelChoice& c)
{
    PresetLaw law;
    if (!(c.gammaS > 0)) {
        law.error = "il coefficiente gamma_s deve essere maggiore di 0";
        return law;
    }
    const SteelProperties p = steelProperties(c.grade);
    const double fyd = p.fyk / c.gammaS;
    const double epsYd = significant(fyd / p.es);
    const double epsUd = significant(0.9 * p.epsUk);
    LawValues& v = law.mpa;
    v.eps1 = epsYd;
    v.e1 = p.es;
    v.eps2 = epsUd;
    const bool inclined = c.branch == SteelBranch::Inclined && c.grade != SteelGrade::AciGrade60;
    v.type = inclined ? 3 : 2;
    // B450C with gamma_s 1.15: fyd ≈ 391.304, eps_yd 0.00195652, eps_ud 0.0675, slope
    // 0.15·391.304/0.0655435 ≈ 895.5 MPa.
    if (inclined) v.e2 = (p.k - 1) * fyd / (epsUd - epsYd);
    law.note = "fyd " + shown(fyd) + " MPa, eps_yd " + shown(epsYd) + ", eps_ud " + shown(epsUd) +
               (inclined ? ", k fyd " + shown(p.k * fyd) + " MPa a eps_ud" : std::string());
    if (c.grade == SteelGrade::AciGrade60) law.note += " (limite convenzionale 0.05)";
    return law;
}

// The texts in the order type, eps1, e1, eps2, e2, eps3, e3. Stresses and moduli are scaled to the
// pair, strains are not. The result is nullopt for an unknown pair or a law of type 0.
std::optional<LawTexts> lawTexts(const LawValues& mpa, std::string_view unitPair)
{
    const std::optional<double> perMpa = stressUnitsPerMpa(unitPair);
    if (!perMpa || mpa.type == 0) return std::nullopt;
    const double f = *perMpa;
    return LawTexts{std::to_string(mpa.type), shown(mpa.eps1), shown(mpa.e1 * f), shown(mpa.eps2),
                    shown(mpa.e2 * f),        shown(mpa.eps3), shown(mpa.e3 * f)};
}

std::string describe(const ConcreteChoice& c)
{
    std::string strength;
    if (c.code == ConcreteCode::Aci318) {
        strength = "f'c " + shown(c.fck) + " MPa";
    } else {
        strength = "fck " + shown(c.fck) + " MPa";
        for (const ConcreteClass& k : concreteClasses())
            if (k.fck == c.fck) strength = k.name;
    }
    std::string text = strength + ", " + codeName(c.code) + ", gamma_c " + shown(c.gammaC) + ", " + shapeName(c.shape);
    // The block factors are listed only when one was typed, and the one not typed is shown with
    // the code's value.
    if (c.shape == ConcreteShape::StressBlock && (c.blockDepth || c.blockStress)) {
        const ConcreteStrains s = concreteStrains(c.code, c.fck);
        const bool aci = c.code == ConcreteCode::Aci318;
        text += std::string(" (") + (aci ? "alpha1 " : "eta ") + shown(c.blockStress.value_or(s.blockStress)) +
                (aci ? ", beta1 " : ", lambda ") + shown(c.blockDepth.value_or(s.blockDepth)) + " digitati)";
    }
    if (c.shape == ConcreteShape::Confined)
        text += ", rho_s " + shown(c.rhoS) + ", fyh " + shown(c.fyh) + " MPa, ke " + shown(c.ke);
    return text;
}

std::string describe(const SteelChoice& c)
{
    const bool inclined = c.branch == SteelBranch::Inclined && c.grade != SteelGrade::AciGrade60;
    return std::string(gradeName(c.grade)) + ", gamma_s " + shown(c.gammaS) +
           (inclined ? ", ramo inclinato fino a k fyd" : ", ramo orizzontale");
}

std::string choiceText(const ConcreteChoice& c, std::string_view unitPair)
{
    // The text heldConcreteChoice reads back. The optional block factors are written only when
    // set, so reading back leaves them unset again. The unit pair comes last.
    std::string text = std::string("codice=") + kCodeKeys[std::size_t(c.code)] + ";fck=" + formatNumber(c.fck) +
                       ";gc=" + formatNumber(c.gammaC) + ";forma=" + kShapeKeys[std::size_t(c.shape)];
    if (c.blockDepth) text += ";profondita=" + formatNumber(*c.blockDepth);
    if (c.blockStress) text += ";tensione=" + formatNumber(*c.blockStress);
    if (c.shape == ConcreteShape::Confined)
        text += ";rhos=" + formatNumber(c.rhoS) + ";fyh=" + formatNumber(c.fyh) + ";ke=" + formatNumber(c.ke) +
                ";epssu=" + formatNumber(c.epsSu);
    return text + ";unita=" + std::string(unitPair);
}

std::string choiceText(const SteelChoice& c, std::string_view unitPair)
{
    // Keys as in kGradeKeys and kBranchKeys, by enum position; heldSteelChoice reads this back.
    return std::string("acciaio=") + kGradeKeys[std::size_t(c.grade)] + ";gs=" + formatNumber(c.gammaS) +
           ";ramo=" + kBranchKeys[std::size_t(c.branch)] + ";unita=" + std::string(unitPair);
}

// The stored choice is kept only when all required fields parse and the law it produces, in its
// stored unit pair, still equals the given law texts. Any later edit to the law drops it.
std::optional<HeldConcreteChoice> heldConcreteChoice(std::string_view text, const LawTexts& law)
{
    const Fields f = fieldsOf(text);
    HeldConcreteChoice held;
    ConcreteChoice& c = held.choice;
    const auto code = enumField<ConcreteCode>(f, "codice", kCodeKeys);
    const auto shape = enumField<ConcreteShape>(f, "forma", kShapeKeys);
    const auto fck = numberField(f, "fck");
    const auto gamma = numberField(f, "gc");
    const auto units = f.find("unita");
    if (!code || !shape || !fck || !gamma || units == f.end()) return std::nullopt;
    c.code = *code;
    c.shape = *shape;
    c.fck = *fck;
    c.gammaC = *gamma;
    c.blockDepth = numberField(f, "profondita");
    c.blockStress = numberField(f, "tensione");
    // The four confinement values are required only for the confined shape and ignored otherwise.
    if (c.shape == ConcreteShape::Confined) {
        const auto rhoS = numberField(f, "rhos");
        const auto fyh = numberField(f, "fyh");
        const auto ke = numberField(f, "ke");
        const auto epsSu = numberField(f, "epssu");
        if (!rhoS || !fyh || !ke || !epsSu) return std::nullopt;
        c.rhoS = *rhoS;
        c.fyh = *fyh;
        c.ke = *ke;
        c.epsSu = *epsSu;
    }
    held.unitPair = units->second;
    if (!lawHolds(concreteLaw(c), held.unitPair, law)) return std::nullopt;
    return held;
}

std::optional<HeldSteelChoice> heldSteelChoice(std::string_view text, const LawTexts& law)
{
    const Fields f = fieldsOf(text);
    HeldSteelChoice held;
    const auto grade = enumField<SteelGrade>(f, "acciaio", kGradeKeys);
    const auto branch = enumField<SteelBranch>(f, "ramo", kBranchKeys);
    const auto gamma = numberField(f, "gs");
    const auto units = f.find("unita");
    if (!grade || !branch || !gamma || units == f.end()) return std::nullopt;
    // Aggregate order is grade, gamma_s, branch.
    held.choice = {*grade, *gamma, *branch};
    held.unitPair = units->second;
    if (!lawHolds(steelLaw(held.choice), held.unitPair, law)) return std::nullopt;
    return held;
}

LawTexts initialConcreteLaw(std::string_view unitPair)
{
    // The default model's law texts with the stress scaled to the pair; kN/m² and unknown pairs
    // keep them as they are.
    return initialLaw(SectionModel{}.concrete, kInitialFcd, stressUnitsPerMpa(unitPair));
}

LawTexts initialSteelLaw(std::string_view unitPair)
{
    return initialLaw(SectionModel{}.steel, kInitialEs, stressUnitsPerMpa(unitPair));
}

bool offerInitialLaws(SectionModel& model)
{
    const SectionModel fresh;
    // Both laws are offered on every call; the results sit in separate variables, so the steel
    // call runs even when the concrete law changed.
    const bool concrete =
        offerLaw(model.concrete, model.flags.concreteConfirmed, fresh.concrete, kInitialFcd, model.units.text);
    const bool steel = offerLaw(model.steel, model.flags.steelConfirmed, fresh.steel, kInitialEs, model.units.text);
    return concrete || steel;
}

}  // namespace velmora
