// Which of the typed and the confirmed law values reach the solver.
#pragma once

#include "app/model/section_model.h"

namespace velmora {

// "Conferma" in the concrete dialog: the working texts become the confirmed copy.
void confirmConcreteLaw(SectionModel& model);
// "Conferma" in the steel dialog (and every write of the input file).
void confirmSteelLaw(SectionModel& model);

// The seven concrete texts for the input file, field by field: the confirmed
// value when it is set and does not read as zero, otherwise the working text.
LawTexts concreteLawForWriting(const SectionModel& model);

// The seven steel texts for the input file: confirms the steel law first, so
// the file always carries what the steel dialog shows.
LawTexts steelLawForWriting(SectionModel& model);

}  // namespace velmora
