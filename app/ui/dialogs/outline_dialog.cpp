// The geometry dialog. The solver knows only polygons, so every shape ends up
// in the vertex list: a circle as a regular 98-sided polygon centred on the
// origin, a rectangle as its four corners counter-clockwise from the origin.
#include "app/ui/dialogs/outline_dialog.h"

#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/dialogs/entry_grid.h"
#include "app/model/number_rules.h"
#include "app/model/shape_generators.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Grid column 0 maps to VertexRow::x and column 1 to VertexRow::y.
const RowColumns<VertexRow, 2> kVertexColumns{&VertexRow::x, &VertexRow::y};

QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

OutlineDialog::OutlineDialog(SectionModel& model, QWidget* parent)
    : EntryDialog(QStringLiteral("Vertici"), parent), model_(model),
      list_(grid_, model.vertices, kVertexColumns)
{
    // Blocks the main window, and the windows that belong to it, until "CONFERMA".
    setWindowModality(Qt::WindowModal);

    auto* shapeRow = new QHBoxLayout;
    option1_ = new QRadioButton(QStringLiteral("Qualsiasi"), this);
    option2_ = new QRadioButton(QStringLiteral("Circolare"), this);
    option3_ = new QRadioButton(QStringLiteral("Rettangolare"), this);
    option1_->setObjectName(QStringLiteral("Option1"));
    option2_->setObjectName(QStringLiteral("Option2"));
    option3_->setObjectName(QStringLiteral("Option3"));
    auto* label2 = new QLabel(QStringLiteral("Forma:"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    shapeRow->addWidget(label2);
    shapeRow->addWidget(option1_);
    shapeRow->addWidget(option2_);
    shapeRow->addWidget(option3_);
    shapeRow->addStretch();

    auto makeBox = [this](const char* name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setFixedWidth(100);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    countLabel_ = new QLabel(QStringLiteral("Vertici della Sezione"), this);
    countLabel_->setObjectName(QStringLiteral("Label1(2)"));
    text2_ = makeBox("Text2");
    text3_ = makeBox("Text3");
    image1_ = makeHelpIcon(QStringLiteral("Image1"), this);
    sizeLabel_ = new QLabel(QStringLiteral("Diametro"), this);
    sizeLabel_->setObjectName(QStringLiteral("Label1(0)"));
    text1_ = makeBox("Text1");

    auto* fields = new QGridLayout;
    fields->setColumnMinimumWidth(0, 140);
    fields->addWidget(countLabel_, 0, 0);
    fields->addWidget(text2_, 0, 1);
    // text2_ and text3_ share one grid cell. showShapeControls keeps exactly one of them visible:
    // text3_ for a rectangle, text2_ otherwise.
    fields->addWidget(text3_, 0, 1);
    fields->addWidget(image1_, 0, 2);
    fields->addWidget(sizeLabel_, 1, 0);
    fields->addWidget(text1_, 1, 1);
    fields->setColumnStretch(3, 1);

    grid_ = new EntryGrid(QStringLiteral("Sezione"), {QStringLiteral("X"), QStringLiteral("Y")}, this);
    grid_->setMinimumSize(280, 300);

    label14_ = new ClickLabel(this);
    label14_->setObjectName(QStringLiteral("Label14"));
    label14_->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));
    label14_->setMinimumWidth(90);
    command1_ = new QPushButton(QStringLiteral("CONFERMA"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAutoDefault(false);
    setConfirmButton(command1_);
    keepReturn(text2_);
    // Hands EntryDialog the geometry fields this dialog edits, and loadFromModel as the way to
    // refresh the controls from them.
    setEditedGroup(
        model_,
        [](auto& m) { return std::tie(m.shape, m.vertexCount, m.vertices, m.diameterOrHeight, m.width); },
        [this] { loadFromModel(); });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label14_);
    bottom->addStretch();
    bottom->addWidget(makeCancelButton());
    bottom->addWidget(command1_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(shapeRow);
    layout->addLayout(fields);
    layout->addWidget(grid_, 1);
    layout->addLayout(bottom);

    connect(option1_, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseShape(ShapeKind::Qualsiasi); });
    connect(option2_, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseShape(ShapeKind::Circolare); });
    connect(option3_, &QRadioButton::toggled, this, [this](bool on) { if (on) chooseShape(ShapeKind::Rettangolare); });
    connect(text2_, &QLineEdit::textChanged, this, &OutlineDialog::countChanged);
    // Return resizes the vertex list only for a free shape. For a circle or a rectangle the count
    // is read-only and fixed.
    connect(text2_, &QLineEdit::returnPressed, this, [this] {
        if (model_.shape == ShapeKind::Qualsiasi)
            resizeToCount();
    });
    // The count is recorded once editing finishes. Both the grid's row grower and followCount are
    // given this accepted count.
    connect(text2_, &QLineEdit::editingFinished, this, [this] { acceptedCount_ = text2_->text(); });
    grid_->setRowGrower(countGrower(text2_, RowListKind::Vertices, acceptedCount_));
    for (QLineEdit* box : {text1_, text2_, text3_})
        watchNumberBox(box);
    connect(text1_, &QLineEdit::textChanged, this, &OutlineDialog::sizeChanged);
    connect(text3_, &QLineEdit::textChanged, this, &OutlineDialog::sizeChanged);
    // Each cell edit is stored straight into model.vertices.
    connect(grid_, &EntryGrid::cellEdited, this, [this](int row, int column, const QString& value) {
        storeCell(model_.vertices, kVertexColumns, row, column, value);
    });
    connect(label14_, &ClickLabel::clicked, this, &OutlineDialog::refreshUnitLabel);
    connect(image1_, &ClickLabel::clicked, this, [this] {
        // The help window is created on the first click and reused afterwards.
        if (!help_)
            help_ = makeOutlineHelpWindow(this);
        showCentred(help_);
    });
    connect(command1_, &QPushButton::clicked, this, &OutlineDialog::confirm);

    loadFromModel();
    if (model_.shape == ShapeKind::Qualsiasi)
        countLabel_->setText(QStringLiteral("Vertici della Sezione"));
}

void OutlineDialog::loadFromModel()
{
    {
        // Blocking the radios keeps setChecked from reaching chooseShape, which would wipe the
        // model's geometry. Blocking the boxes keeps countChanged and sizeChanged from
        // regenerating the outline while it loads.
        const QSignalBlocker q1(option1_), q2(option2_), q3(option3_);
        const QSignalBlocker t1(text1_), t2(text2_), t3(text3_);
        option1_->setChecked(model_.shape == ShapeKind::Qualsiasi);
        option2_->setChecked(model_.shape == ShapeKind::Circolare);
        option3_->setChecked(model_.shape == ShapeKind::Rettangolare);
        text2_->setText(text(model_.vertexCount));
        text1_->setText(text(model_.diameterOrHeight));
        text3_->setText(text(model_.width));
    }
    // The loaded count is taken as accepted before the grid is reloaded to match model.vertices.
    acceptedCount_ = text2_->text();
    showShapeControls(model_.shape);
    list_.reload();
    refreshUnitLabel();
}

void OutlineDialog::changeEvent(QEvent* event)
{
    EntryDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    // Only a switch that has just written the captions has news for us.
    if (shownShape_ == ShapeKind::Rettangolare && countLabel_->text() == QStringLiteral("B")) return;
    // The translated captions are kept for the circle and free shapes, which showShapeControls
    // restores when the shape changes.
    countCaption_ = countLabel_->text();
    sizeCaption_ = sizeLabel_->text();
    // The switch wrote the other shapes' captions over a rectangle's B and H.
    if (shownShape_ == ShapeKind::Rettangolare) showShapeControls(shownShape_);
}

void OutlineDialog::refreshUnitLabel()
{
    label14_->setText(text(model_.units.text));
}

void OutlineDialog::showShapeControls(ShapeKind kind)
{
    // Free shape: the count is editable, the grid is editable and help is shown. Circle: the count
    // is read-only and the diameter is typed in text1_. Rectangle: B is typed in text3_ and H in
    // text1_.
    const bool any = kind == ShapeKind::Qualsiasi;
    const bool rectangle = kind == ShapeKind::Rettangolare;
    shownShape_ = kind;
    countLabel_->setText(rectangle ? QStringLiteral("B") : countCaption_);
    sizeLabel_->setText(rectangle ? QStringLiteral("H") : sizeCaption_);
    text2_->setVisible(!rectangle);
    text2_->setReadOnly(!any);
    text3_->setVisible(rectangle);
    text3_->setEnabled(rectangle);
    sizeLabel_->setVisible(!any);
    text1_->setVisible(!any);
    image1_->setVisible(any);
    grid_->setEditable(any);
}

void OutlineDialog::chooseShape(ShapeKind kind)
{
    // A new shape kind starts from empty geometry fields.
    list_.clear();
    model_.shape = kind;
    model_.diameterOrHeight.clear();
    model_.width.clear();
    model_.vertexCount = kind == ShapeKind::Circolare      ? std::to_string(kCircleVertices)
                         : kind == ShapeKind::Rettangolare ? std::to_string(kRectangleVertices)
                                                           : std::string();
    {
        // Blocked so that clearing the boxes does not call sizeChanged or countChanged before the
        // shape's controls are shown.
        const QSignalBlocker t1(text1_), t2(text2_), t3(text3_);
        text1_->clear();
        text3_->clear();
        text2_->setText(text(model_.vertexCount));
    }
    acceptedCount_ = text2_->text();
    showShapeControls(kind);
    // The outline is generated from the now-empty sizes. A free shape generates nothing.
    regenerate();
}

void OutlineDialog::countChanged()
{
    model_.vertexCount = text2_->text().toStdString();
    // A free shape resizes the vertex list to the new count. The fixed shapes rebuild their
    // outline instead.
    if (model_.shape == ShapeKind::Qualsiasi)
        resizeToCount();
    else
        regenerate();
}

void OutlineDialog::sizeChanged()
{
    // Both sizes are copied on every change, since either box may be the one that changed.
    model_.diameterOrHeight = text1_->text().toStdString();
    model_.width = text3_->text().toStdString();
    regenerate();
}

void OutlineDialog::resizeToCount()
{
    list_.followCount(text2_, RowListKind::Vertices, model_.vertexCount, acceptedCount_);
}

void OutlineDialog::regenerate()
{
    if (model_.shape == ShapeKind::Circolare)
        makeCircle();
    else if (model_.shape == ShapeKind::Rettangolare)
        makeRectangle();
}

void OutlineDialog::makeCircle()
{
    // The list is sized before the rows are written, so all generated vertices have rows. An
    // unreadable diameter is read by readNumber.
    list_.resize(kCircleVertices);
    writeRows(*grid_, model_.vertices, kVertexColumns, circleOutline(readNumber(model_.diameterOrHeight)));
}

void OutlineDialog::makeRectangle()
{
    // Width is passed first and height second, matching B in text3_ and H in text1_.
    list_.resize(kRectangleVertices);
    writeRows(*grid_, model_.vertices, kVertexColumns,
              rectangleOutline(readNumber(model_.width), readNumber(model_.diameterOrHeight)));
}

void OutlineDialog::confirm()
{
    // The outline always matches the sizes last typed, whatever their order.
    regenerate();
    model_.flags.sectionConfirmed = true;
    if (parentWidget()) {
        // A BarsDialog child of the same parent, if one exists, lays its bars out again for the
        // confirmed shape.
        if (auto* bars = parentWidget()->findChild<BarsDialog*>())
            bars->applyShapeLayout();
    }
    // The dialog hides before confirmed() is emitted, so listeners see it already closed.
    hide();
    emit confirmed();
}

}  // namespace velmora
