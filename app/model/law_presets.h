// Material laws from a design-code class ("Da normativa"): the concrete of a
// code and strength class in one of four shapes, the reinforcing steel of a
// grade with a horizontal or inclined top branch. The code values are in MPa;
// the law reaches the dialogs' boxes converted to the model's unit pair. The
// choice that filled a law is kept as a short text (saved in the project) so
// that the dialogs can show it beside the boxes while the law still holds it.
// Plain C++: no toolkit types.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/section_model.h"

namespace velmora {

// ---------------------------------------------------------------------------
// Units: stresses of the codes (MPa = N/mm2) in the force/length² of a pair.

// How many force-per-squared-length units of the pair make 1 MPa ("kN , cm"
// gives 0.1, "N   , mm" 1, "kN , m" 1000); nothing for a pair whose force
// (N, kN, Kgf, Kip, lb) or length (mm, cm, m, in, ft) is not known.
std::optional<double> stressUnitsPerMpa(std::string_view unitPair);

// ---------------------------------------------------------------------------
// Concrete.

enum class ConcreteCode { En1992, Ntc2018, Aci318 };
enum class ConcreteShape { ParabolaRectangle, Bilinear, StressBlock, Confined };

struct ConcreteClass {
    const char* name;   // "C30/37"
    double fck;         // characteristic cylinder strength, MPa
};
// C12/15 to C90/105.
const std::vector<ConcreteClass>& concreteClasses();

const char* codeName(ConcreteCode code);     // "EN 1992-1-1", "NTC 2018", "ACI 318"
const char* shapeName(ConcreteShape shape);  // "parabola-rettangolo", ...
// alpha_cc of the design strength: 1.0 (EN 1992-1-1, recommended value),
// 0.85 (Italian rules), 0.85 (ACI 318: the 0.85 f'c of its stress block).
double alphaCc(ConcreteCode code);
double defaultGammaC(ConcreteCode code);     // 1.5; 1.0 for ACI 318 (phi applied elsewhere)

// The strains and the stress-block factors of a strength fck (MPa) after
// EN 1992-1-1 Table 3.1 (the same in the Italian rules); ACI 318 takes
// eps_cu = 0.003, beta1 and alpha1 = 0.85 for every f'c.
struct ConcreteStrains {
    double epsC2, epsCu2;   // parabola-rectangle
    double epsC3, epsCu3;   // bilinear
    double blockDepth;      // lambda (beta1 for ACI 318): depth of the block over the neutral axis depth
    double blockStress;     // eta (alpha1 for ACI 318): block stress over the design strength
};
ConcreteStrains concreteStrains(ConcreteCode code, double fck);

struct ConcreteChoice {
    ConcreteCode code = ConcreteCode::En1992;
    double fck = 30;              // MPa: of the class, or f'c typed for ACI 318
    double gammaC = 1.5;
    ConcreteShape shape = ConcreteShape::ParabolaRectangle;
    // Stress block: the two factors typed over those of the class.
    std::optional<double> blockDepth, blockStress;
    // Confined concrete: volumetric ratio of the transverse steel, its yield
    // strength (MPa), the confinement effectiveness and the strain of the
    // hoop steel at its maximum stress.
    double rhoS = 0.01, fyh = 450, ke = 0.75, epsSu = 0.075;
    bool operator==(const ConcreteChoice&) const = default;
};

// ---------------------------------------------------------------------------
// Steel.

enum class SteelGrade { B450C, B450A, B500B, AciGrade60 };
enum class SteelBranch { Horizontal, Inclined };   // law 2, law 3

struct SteelProperties {
    double fyk;     // MPa
    double k;       // ft / fy of the ductility class
    double epsUk;   // characteristic strain at maximum load
    double es;      // MPa
};
SteelProperties steelProperties(SteelGrade grade);
const char* gradeName(SteelGrade grade);
double defaultGammaS(SteelGrade grade);   // 1.15; 1.0 for ACI Grade 60

struct SteelChoice {
    SteelGrade grade = SteelGrade::B450C;
    double gammaS = 1.15;
    SteelBranch branch = SteelBranch::Horizontal;
    bool operator==(const SteelChoice&) const = default;
};

// ---------------------------------------------------------------------------
// The law a choice gives.

// A law as numbers in the law record order: type, eps1, E1, eps2, E2, eps3, E3.
struct LawValues {
    int type = 0;
    double eps1 = 0, e1 = 0, eps2 = 0, e2 = 0, eps3 = 0, e3 = 0;
};

// The law in MPa, and what the engineer should know about it (why the
// parabola gave way to the bilinear law, the confined strength found...).
// `error` is set, and the law empty, for a choice that gives no law (a
// strength, gamma or ratio that is not positive).
struct PresetLaw {
    LawValues mpa;
    std::string note;
    std::string error;
};
PresetLaw concreteLaw(const ConcreteChoice& choice);
PresetLaw steelLaw(const SteelChoice& choice);

// The seven texts of a law in MPa converted to the unit pair (each stress
// and modulus times `stressUnitsPerMpa`, six significant digits); nothing for
// a unit pair that is not known.
std::optional<LawTexts> lawTexts(const LawValues& mpa, std::string_view unitPair);

// A value as the law's texts show it: six significant digits.
std::string formatPresetNumber(double value);

// What a choice is, for the label beside the boxes: "C30/37, EN 1992-1-1,
// gamma_c 1.5, parabola-rettangolo".
std::string describe(const ConcreteChoice& choice);
std::string describe(const SteelChoice& choice);

// ---------------------------------------------------------------------------
// The choice as kept with the model and in the project file: the fields of
// the choice and the unit pair the law was filled in, "key=value" joined by
// ';'. Empty text: "personalizzato".

std::string choiceText(const ConcreteChoice& choice, std::string_view unitPair);
std::string choiceText(const SteelChoice& choice, std::string_view unitPair);

struct HeldConcreteChoice {
    ConcreteChoice choice;
    std::string unitPair;
};
struct HeldSteelChoice {
    SteelChoice choice;
    std::string unitPair;
};
// The choice of a text, but only while the law still holds what the choice
// fills in its unit pair: a box edited since (or a line kept by a program
// that does not know it while the law changed) gives nothing.
std::optional<HeldConcreteChoice> heldConcreteChoice(std::string_view text, const LawTexts& law);
std::optional<HeldSteelChoice> heldSteelChoice(std::string_view text, const LawTexts& law);

// ---------------------------------------------------------------------------
// The initial laws in the model's unit pair.

// The law the dialogs start with (concrete: parabola-rectangle of fcd
// 13.3 MPa; steel: elastic-plastic of Es 210000 MPa) in the unit pair; the
// texts written for "kN , m", or for a pair that is not known, are the
// program's own initial texts.
LawTexts initialConcreteLaw(std::string_view unitPair);
LawTexts initialSteelLaw(std::string_view unitPair);

// After the unit pair changed: a law that nobody has confirmed, loaded or
// typed (it still holds the initial law of some unit pair) is offered anew in
// the model's pair. True when a law changed.
bool offerInitialLaws(SectionModel& model);

}  // namespace velmora
