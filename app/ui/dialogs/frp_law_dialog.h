// The FRP material dialog: the one material all strips share, its elastic
// modulus and its ultimate (rupture) strain.
#pragma once

#include "app/ui/dialogs/entry_dialog.h"
#include "app/model/section_model.h"

class QLineEdit;

namespace velmora {

class FrpLawDialog : public EntryDialog {
    Q_OBJECT
public:
    explicit FrpLawDialog(SectionModel& model, QWidget* parent = nullptr);

    void loadFromModel();        // refill both boxes from the model

signals:
    void confirmed();

private:
    SectionModel& model_;
    QLineEdit* text5_;           // elastic modulus
    QLineEdit* text6_;           // ultimate strain
};

}  // namespace velmora
