// The reinforcement dialog: the bar list (centre and area of each bar) and,
// for a circular section, a panel that spreads equal bars over a circle at a
// given cover and lets further bars be typed by hand.
#pragma once

#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/model/section_model.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

class EntryGrid;

class BarsDialog : public EntryDialog {
    Q_OBJECT
public:
    explicit BarsDialog(SectionModel& model, QWidget* parent = nullptr);

    void loadFromModel();        // refill every control from the model
    // Wide layout (circular panel) for a circular section, narrow otherwise.
    void applyShapeLayout();
    bool isWideLayout() const { return wide_; }

signals:
    void confirmed();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setWideLayout(bool wide);
    void resizeToCount();
    void partChanged(QLineEdit* box, QString& accepted);
    void chooseExtraBars(bool extra);
    void placeOnCircle();
    void confirm();

    SectionModel& model_;
    QLineEdit* text2_;           // bar count
    EntryGrid* grid_;            // vertici
    QPushButton* command1_;
    QGroupBox* panel_;           // SEZIONE CIRCOLARE
    QLineEdit* text5_;           // bars on the circle
    QLineEdit* text6_;           // cover
    QLineEdit* text8_;           // area of one bar
    QPushButton* command2_;
    QRadioButton* option1_;      // Si
    QRadioButton* option2_;      // No
    QLabel* quantityLabel_;      // Label1(10)
    QLineEdit* text7_;           // further bars
    bool wide_ = false;
    bool gridLocked_ = false;    // "No" clicked: the computed layout is not retyped by hand
    QString acceptedCount_;      // the count to come back to when a count is refused
    QString acceptedCircle_;     // bars on the circle, and further bars, to come back to
    QString acceptedExtra_;
    ListEntry<BarRow, 3> list_;
};

}  // namespace velmora
