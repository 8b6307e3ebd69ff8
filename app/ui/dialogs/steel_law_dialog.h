// The steel law dialog: the law block of the concrete dialog, with the first
// five law types only.
#pragma once

#include "app/ui/dialogs/concrete_law_dialog.h"

namespace velmora {

class SteelNoteWindow;

class SteelLawDialog : public LawDialog {
    Q_OBJECT
public:
    explicit SteelLawDialog(SectionModel& model, QWidget* parent = nullptr);
    void applyLawType() override;
    static QString typeMessage();

protected:
    void confirmLaw() override;
    int lawTypes() const override;

private:
    SteelNoteWindow* note_ = nullptr;
};

}  // namespace velmora
