// The geometry dialog: the concrete outline as any polygon typed vertex by
// vertex, a circle turned into a regular 98-sided polygon, or a rectangle.
#pragma once

#include "app/model/section_model.h"

#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/dialogs/entry_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velmora {

class EntryGrid;

class OutlineDialog : public EntryDialog {
    Q_OBJECT
public:
    explicit OutlineDialog(SectionModel& model, QWidget* parent = nullptr);

    void loadFromModel();        // refill every control from the model
    void refreshUnitLabel();     // Label14 shows the unit pair

signals:
    void confirmed();

protected:
    // A language switch writes the polygon's and circle's captions of the
    // count and size labels; they are kept for those shapes, and a rectangle
    // shows its B and H again.
    void changeEvent(QEvent* event) override;

private:
    void chooseShape(ShapeKind kind);
    void showShapeControls(ShapeKind kind);
    void countChanged();
    void sizeChanged();
    void resizeToCount();
    void regenerate();
    void makeCircle();
    void makeRectangle();
    void confirm();

    SectionModel& model_;
    QRadioButton* option1_;
    QRadioButton* option2_;
    QRadioButton* option3_;
    QLabel* countLabel_;       // Label1(2): vertex count, or "B" for a rectangle
    QLineEdit* text2_;         // vertex count
    ClickLabel* image1_;
    QLabel* sizeLabel_;        // Label1(0): "Diametro" or "H"
    QLineEdit* text1_;         // diameter or height
    QLineEdit* text3_;         // width of a rectangle
    EntryGrid* grid_;
    ClickLabel* label14_;
    QPushButton* command1_;
    PictureWindow* help_ = nullptr;
    QString acceptedCount_;     // the count to come back to when a count is refused
    ShapeKind shownShape_ = ShapeKind::Qualsiasi;
    QString countCaption_ = QStringLiteral("Vertici della sezione");   // in the interface language
    QString sizeCaption_ = QStringLiteral("Diametro");
    ListEntry<VertexRow, 2> list_;
};

}  // namespace velmora
