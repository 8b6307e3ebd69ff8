// The FRP strip dialog: each externally bonded strip is a straight segment of
// given thickness lying on the section.
#pragma once

#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/model/section_model.h"

class QLineEdit;
class QPushButton;

namespace velmora {

class EntryGrid;

class StripsDialog : public EntryDialog {
    Q_OBJECT
public:
    explicit StripsDialog(SectionModel& model, QWidget* parent = nullptr);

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
