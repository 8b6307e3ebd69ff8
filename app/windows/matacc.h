// The steel law dialog: the law block of the concrete dialog, with the first
// five law types only.
#pragma once

#include "clss.h"

namespace velmora {

class SteelNoteWindow;

class MatAcc : public LawDialog {
    Q_OBJECT
public:
    explicit MatAcc(SectionModel& model, QWidget* parent = nullptr);
    void applyLawType() override;
    static QString typeMessage();

protected:
    void confirmLaw() override;
    int lawTypes() const override;

private:
    SteelNoteWindow* note_ = nullptr;
};

}  // namespace velmora
