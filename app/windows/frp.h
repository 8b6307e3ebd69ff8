// The FRP strip dialog: each externally bonded strip is a straight segment of
// given thickness lying on the section.
#pragma once

#include "entry_grid.h"
#include "note_windows.h"
#include "section_model.h"

class QLineEdit;
class QPushButton;

namespace velmora {

class EntryGrid;

class Frp : public EntryDialog {
    Q_OBJECT
public:
    explicit Frp(SectionModel& model, QWidget* parent = nullptr);

    void loadFromModel();        // refill every control from the model

signals:
    void confirmed();

private:
    void resizeToCount();
    void confirm();

    SectionModel& model_;
    QLineEdit* text2_;           // strip count
    EntryGrid* grid_;            // estremi
    QPushButton* command1_;
    QString acceptedCount_;      // the count to come back to when a count is refused
    ListEntry<StripRow, 5> list_;
};

}  // namespace velmora
