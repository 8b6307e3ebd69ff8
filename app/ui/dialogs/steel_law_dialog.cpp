// The steel law dialog. Steel laws are odd in the strain and exist for the
// types 1 to 5 only; a higher type gets a note instead of fields.
#include "app/ui/dialogs/steel_law_dialog.h"

#include "app/ui/dialogs/law_presets_panel.h"
#include "app/model/material_laws.h"
#include "app/model/number_rules.h"
#include "app/ui/said.h"

#include <QLineEdit>

#include <cmath>

namespace velmora {

namespace {

constexpr int kSteelTypes = 5;

}  // namespace

SteelLawDialog::SteelLawDialog(SectionModel& model, QWidget* parent)
    : LawDialog(QStringLiteral("MatAcc"), QStringLiteral("Legame costitutivo dell'acciaio"), model,
                model.steel, makeSteelLawHelpWindow, parent)
{
    auto* presets = new SteelPresets(*this, model);
    addPresetChoice(presets->choiceRow(), presets);
}

QString SteelLawDialog::typeMessage()
{
    return tx("Scegliere un legame costitutivo");
}

void SteelLawDialog::applyLawType()
{
    disableParameters();
    const QString typed = typeText();
    if (typed.trimmed().isEmpty()) {
        showErrorMessage(this, typeMessage());
        return;
    }
    const double type = readNumber(typed.toStdString());
    if (type > kSteelTypes) {
        if (!note_)
            note_ = new SteelNoteWindow(this);
        showCentred(note_);
        return;
    }
    if (type >= 1 && type == std::floor(type))
        applyKnownType(int(type));
}

void SteelLawDialog::confirmLaw()
{
    confirmSteelLaw(model_);
}

int SteelLawDialog::lawTypes() const
{
    return kSteelTypes;
}

}  // namespace velmora
