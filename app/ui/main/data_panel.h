// The data side of the "Dati" area: the unit pair, the six data buttons in
// the order an engineer fills them (each red until its data is confirmed,
// green after), the six dialogs they open, "Visualizza Sezione" and the
// section drawing with its centroid and area.
#pragma once

#include <QObject>

#include <array>
#include <utility>

#include "app/model/section_model.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace velmora {

class EntryDialog;
class OutlineDialog;
class BarsDialog;
class StripsDialog;
class FrpLawDialog;
class ConcreteLawDialog;
class SteelLawDialog;
class SectionPicture;

class DataPanel : public QObject {
    Q_OBJECT
public:
    // Builds the buttons' column and the drawing's column into `columns` of `area`.
    DataPanel(SectionModel& model, QWidget* area, QHBoxLayout* columns, QObject* owner);

    // The six dialogs, windows of `window` hidden until their buttons open them.
    void buildDialogs(QWidget* window);

    // Each data button in the colour of its data: confirmed, not yet, or
    // open with edits not yet confirmed; the drawing usable once the outline is.
    void showDataProgress();
    // A project just loaded: the unit pair and every dialog show the model.
    void showModel();

    std::array<std::pair<EntryDialog*, QPushButton*>, 6> dataDialogs() const;
    SteelLawDialog* steelDialog() const { return steelDialog_; }
    SectionPicture* sectionPicture() const { return sectionPicture_; }
    QPushButton* showSectionButton() const { return showSectionButton_; }

signals:
    // The outline dialog opens, and leaves the screen: the main window is
    // out of use meanwhile.
    void outlineOpened();
    void outlineClosed();
    // A dialog's data confirmed.
    void dataConfirmed();
    // The unit pair changed (typed or chosen): what shows units follows.
    void unitsChanged();

private:
    void connectControls();
    void lawsFollowUnits();

    SectionModel& model_;
    QComboBox* unitCombo_ = nullptr;
    QPushButton* outlineButton_ = nullptr;
    QPushButton* barsButton_ = nullptr;
    QPushButton* stripsButton_ = nullptr;
    QPushButton* concreteButton_ = nullptr;
    QPushButton* steelButton_ = nullptr;
    QPushButton* frpLawButton_ = nullptr;
    QPushButton* showSectionButton_ = nullptr;
    SectionPicture* sectionPicture_ = nullptr;
    QLabel* circularNote_ = nullptr;

    OutlineDialog* outlineDialog_ = nullptr;
    BarsDialog* barsDialog_ = nullptr;
    StripsDialog* stripsDialog_ = nullptr;
    ConcreteLawDialog* concreteDialog_ = nullptr;
    SteelLawDialog* steelDialog_ = nullptr;
    FrpLawDialog* frpLawDialog_ = nullptr;
};

}  // namespace velmora
