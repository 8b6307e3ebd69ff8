// The FRP material dialog: the one material all strips share, its elastic
// modulus and its ultimate (rupture) strain.
#pragma once

#include "note_windows.h"
#include "section_model.h"

class QLineEdit;

namespace velmora {

class MatFRP : public EntryDialog {
    Q_OBJECT
public:
    explicit MatFRP(SectionModel& model, QWidget* parent = nullptr);

    void loadFromModel();        // refill both boxes from the model

signals:
    void confirmed();

private:
    SectionModel& model_;
    QLineEdit* text5_;           // elastic modulus
    QLineEdit* text6_;           // ultimate strain
};

}  // namespace velmora
