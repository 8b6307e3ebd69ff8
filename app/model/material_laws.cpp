// Confirmed and working copies of the material laws.
#include "app/model/material_laws.h"

#include "app/model/number_rules.h"

namespace velmora {
namespace {

// Copies every working text into its confirmed slot, so each slot of the confirmed copy holds a
// value afterwards and the confirmed copy equals the working law field by field.
void confirmLaw(const LawTexts& working, ConfirmedLaw& confirmed)
{
    for (std::size_t i = 0; i < working.size(); ++i) confirmed[i] = working[i];
}

// A confirmed value counts unless it is unset or reads as zero.
LawTexts lawForWriting(const LawTexts& working, const ConfirmedLaw& confirmed)
{
    LawTexts out;
    for (std::size_t i = 0; i < working.size(); ++i) {
        // The choice is made field by field, so the output can mix the two: confirmed {"2",
        // "0.002", "0", ...} with working {"2", "0.002", "13.3", ...} gives "13.3" in the third
        // field, because the confirmed "0" does not count.
        const bool useConfirmed = confirmed[i].has_value() && readNumber(*confirmed[i]) != 0.0;
        out[i] = useConfirmed ? *confirmed[i] : working[i];
    }
    return out;
}

}  // namespace

void confirmConcreteLaw(SectionModel& model)
{
    confirmLaw(model.concrete, model.concreteConfirmedCopy);
    model.flags.concreteConfirmed = true;
}

void confirmSteelLaw(SectionModel& model)
{
    confirmLaw(model.steel, model.steelConfirmedCopy);
    model.flags.steelConfirmed = true;
}

LawTexts concreteLawForWriting(const SectionModel& model)
{
    return lawForWriting(model.concrete, model.concreteConfirmedCopy);
}

// Confirming first makes every confirmed slot equal its working text, so the result is the working
// steel law whatever was confirmed before; the call also sets the steel flag, which is why the
// model is not const here.
LawTexts steelLawForWriting(SectionModel& model)
{
    confirmSteelLaw(model);
    return lawForWriting(model.steel, model.steelConfirmedCopy);
}

}  // namespace velmora
