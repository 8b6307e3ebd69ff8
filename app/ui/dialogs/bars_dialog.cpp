// The reinforcement dialog. Bars are points with an area: the centre of the
// bar and its cross-section area in the square of the model's length unit.
#include "app/ui/dialogs/bars_dialog.h"

#include "app/ui/dialogs/entry_grid.h"
#include "app/model/model_check.h"
#include "app/model/number_rules.h"
#include "app/model/shape_generators.h"
#include "app/ui/said.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {

namespace {

// Column order shared by the list, storeCell and writeRows: grid column 0 is BarRow::x, 1 is y and
// 2 is area. The grid and model.bars agree only while all three use this one table.
const RowColumns<BarRow, 3> kBarColumns{&BarRow::x, &BarRow::y, &BarRow::area};

QString text(const std::string& s) { return QString::fromStdString(s); }

// Number boxes are a fixed 90 pixels wide and right-aligned. The object name is taken from a
// Latin-1 literal.
QLineEdit* makeBox(QWidget* parent, const char* name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedWidth(90);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

}  // namespace

BarsDialog::BarsDialog(SectionModel& model, QWidget* parent)
    : EntryDialog(QStringLiteral("Acciaio"), parent), model_(model), list_(grid_, model.bars, kBarColumns)
{
    text2_ = makeBox(this, "Text2");
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(makeLabel(this, "Label1(2)", QStringLiteral("N° Barre di Acciaio")));
    countRow->addWidget(text2_);
    countRow->addStretch();
    grid_ = new EntryGrid(QStringLiteral("vertici"),
                          {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("AREA")}, this);
    grid_->setMinimumSize(330, 300);
    command1_ = new QPushButton(QStringLiteral("CONFERMA"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAutoDefault(false);
    setConfirmButton(command1_);
    keepReturn(text2_);
    // The tuple names every model field this dialog edits: the count, the bar list and the
    // circular panel's values. The callback refills every control from the model through
    // loadFromModel.
    setEditedGroup(model_,
                   [](auto& m) {
                       return std::tie(m.barCount, m.bars, m.circularBarCount, m.circularCover, m.circularBarArea,
                                       m.extraBars, m.extraQuantity);
                   },
                   [this] { loadFromModel(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeCancelButton());
    buttons->addWidget(command1_);
    auto* listColumn = new QVBoxLayout;
    listColumn->addLayout(countRow);
    listColumn->addWidget(grid_, 1);
    listColumn->addLayout(buttons);

    panel_ = new QGroupBox(QStringLiteral("SEZIONE CIRCOLARE"), this);
    panel_->setObjectName(QStringLiteral("Frame1"));
    text5_ = makeBox(panel_, "Text5");
    text6_ = makeBox(panel_, "Text6");
    text8_ = makeBox(panel_, "Text8");
    text7_ = makeBox(panel_, "Text7");
    command2_ = new QPushButton(QStringLiteral("Calcola Posizione"), panel_);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setAutoDefault(false);
    option1_ = new QRadioButton(QStringLiteral("Si"), panel_);
    option1_->setObjectName(QStringLiteral("Option1"));
    option2_ = new QRadioButton(QStringLiteral("No"), panel_);
    option2_->setObjectName(QStringLiteral("Option2"));
    quantityLabel_ = makeLabel(panel_, "Label1(10)", QStringLiteral("Quantità"));
    auto* options = new QHBoxLayout;
    options->addWidget(option1_);
    options->addWidget(option2_);
    options->addStretch();
    auto* form = new QFormLayout(panel_);
    form->addRow(makeLabel(panel_, "Label1(5)", QStringLiteral("N° Barre di Acciaio")), text5_);
    form->addRow(makeLabel(panel_, "Label1(6)", QStringLiteral("Copriferro")), text6_);
    form->addRow(makeLabel(panel_, "Label1(11)", QStringLiteral("Area")), text8_);
    form->addRow(command2_);
    auto* question = makeLabel(panel_, "Label1(7)", QStringLiteral("Aggiungi  Armatura non distribuita?"));
    question->setWordWrap(true);
    form->addRow(question);
    form->addRow(options);
    form->addRow(quantityLabel_, text7_);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(listColumn, 1);
    layout->addWidget(panel_, 0, Qt::AlignTop);

    // The bar count resizes the grid both while it is typed and on Return. acceptedCount_ changes
    // only when editing finishes, so a refused count falls back to the last finished value, not to
    // a half-typed one.
    connect(text2_, &QLineEdit::textChanged, this, &BarsDialog::resizeToCount);
    connect(text2_, &QLineEdit::returnPressed, this, &BarsDialog::resizeToCount);
    connect(text2_, &QLineEdit::editingFinished, this, [this] { acceptedCount_ = text2_->text(); });
    connect(text5_, &QLineEdit::editingFinished, this, [this] { acceptedCircle_ = text5_->text(); });
    connect(text7_, &QLineEdit::editingFinished, this, [this] { acceptedExtra_ = text7_->text(); });
    // On a circular section extra grid rows are refused with a message that names the quantity
    // label's caption. By coordinates, the grid grows as countGrower allows for the bar count.
    const EntryGrid::RowGrower grow = countGrower(text2_, RowListKind::Bars, acceptedCount_);
    grid_->setRowGrower([this, grow](int rows) -> std::optional<QString> {
        // On a circle the count is the bars on it plus the further ones.
        if (wide_)
            return tx("Le righe mancanti si aggiungono con \"%1\" (barre in più).").arg(quantityLabel_->text());
        return grow(rows);
    });
    for (QLineEdit* box : {text2_, text5_, text6_, text7_, text8_})
        watchNumberBox(box);
    connect(text5_, &QLineEdit::textChanged, this, [this] { partChanged(text5_, acceptedCircle_); });
    connect(text7_, &QLineEdit::textChanged, this, [this] { partChanged(text7_, acceptedExtra_); });
    // Cover and bar area go straight into the model on each change. Only the two count parts go
    // through the acceptance check.
    connect(text6_, &QLineEdit::textChanged, this,
            [this](const QString& value) { model_.circularCover = value.toStdString(); });
    connect(text8_, &QLineEdit::textChanged, this,
            [this](const QString& value) { model_.circularBarArea = value.toStdString(); });
    connect(option1_, &QRadioButton::clicked, this, [this] { chooseExtraBars(true); });
    connect(option2_, &QRadioButton::clicked, this, [this] { chooseExtraBars(false); });
    connect(command2_, &QPushButton::clicked, this, &BarsDialog::placeOnCircle);
    connect(grid_, &EntryGrid::cellEdited, this, [this](int row, int column, const QString& value) {
        storeCell(model_.bars, kBarColumns, row, column, value);
    });
    connect(command1_, &QPushButton::clicked, this, &BarsDialog::confirm);

    loadFromModel();
}

void BarsDialog::loadFromModel()
{
    {
        // The blockers keep these setText calls from firing resizeToCount, partChanged or the
        // model writers while the model is being read. Their scope ends before the accepted values
        // are taken.
        const QSignalBlocker t2(text2_), t5(text5_), t6(text6_), t7(text7_), t8(text8_);
        text2_->setText(text(model_.barCount));
        text5_->setText(text(model_.circularBarCount));
        text6_->setText(text(model_.circularCover));
        text7_->setText(text(model_.extraQuantity));
        text8_->setText(text(model_.circularBarArea));
    }
    // The accepted values start as the loaded texts, so a later refusal returns to what the model
    // held.
    acceptedCount_ = text2_->text();
    acceptedCircle_ = text5_->text();
    acceptedExtra_ = text7_->text();
    // Both radio buttons are set explicitly. The quantity box is shown only when further bars are
    // chosen.
    option1_->setChecked(model_.extraBars);
    option2_->setChecked(!model_.extraBars);
    quantityLabel_->setVisible(model_.extraBars);
    text7_->setVisible(model_.extraBars);
    list_.reload();
    applyShapeLayout();
}

void BarsDialog::applyShapeLayout()
{
    setWideLayout(model_.shape == ShapeKind::Circolare);
}

// The section's shape may change while the dialog is hidden, so the layout is chosen again on
// every show.
void BarsDialog::showEvent(QShowEvent* event)
{
    applyShapeLayout();
    EntryDialog::showEvent(event);
}

void BarsDialog::setWideLayout(bool wide)
{
    wide_ = wide;
    panel_->setVisible(wide);
    text2_->setReadOnly(wide);
    // By coordinates every bar is typed by hand; on a circle only the further ones.
    grid_->setEditable(!wide || !gridLocked_);
    // The circular panel appears or disappears, so the dialog size follows.
    adjustSize();
}

void BarsDialog::resizeToCount()
{
    list_.followCount(text2_, RowListKind::Bars, model_.barCount, acceptedCount_);
}

void BarsDialog::partChanged(QLineEdit* box, QString& accepted)
{
    // The bar count is the bars on the circle plus the further bars; a
    // negative part is refused on its own, whatever the other part holds.
    // A refused part goes back to what it held when its entry began, and the
    // count follows what the two boxes hold then.
    auto sumOfParts = [this] {
        // The two parts are read as numbers and summed. For example, "8" on the circle and "2"
        // further give "10".
        return formatNumber(readNumber(text5_->text().toStdString()) + readNumber(text7_->text().toStdString()));
    };
    const std::string own = box->text().toStdString();
    // When the part on its own has a count problem, that part's text is what gets checked, so "-2"
    // is refused even if the other box holds 10. Otherwise the sum is checked as a bar count.
    acceptCount(box, RowListKind::Bars, countProblem(RowListKind::Bars, own) ? own : sumOfParts(), accepted);
    model_.circularBarCount = text5_->text().toStdString();
    model_.extraQuantity = text7_->text().toStdString();
    // text2_ is not blocked here, so this setText fires resizeToCount and the grid follows the new
    // total.
    text2_->setText(text(sumOfParts()));
}

void BarsDialog::chooseExtraBars(bool extra)
{
    model_.extraBars = extra;
    quantityLabel_->setVisible(extra);
    text7_->setVisible(extra);
    // "No" locks the grid, and "Si" unlocks it. Editability is recomputed with the current layout.
    gridLocked_ = !extra;
    grid_->setEditable(!wide_ || !gridLocked_);
}

void BarsDialog::placeOnCircle()
{
    // The number of bars to place is the grid's row count less one. For example, 9 rows place 8
    // bars. With no rows beyond that one, a message asks for the count first.
    const int bars = grid_->rows() - 1;
    if (bars <= 0) {
        showErrorMessage(this, tx("Indicare il numero di barre prima di calcolarne la posizione."));
        return;
    }
    // The bars are spread from the model's diameterOrHeight, the cover typed in text6_ and the
    // single-bar area in text8_. writeRows fills both the grid and model.bars.
    writeRows(*grid_, model_.bars, kBarColumns,
              barsOnCircle(bars, readNumber(model_.diameterOrHeight), readNumber(text6_->text().toStdString()),
                           readNumber(text8_->text().toStdString())));
}

void BarsDialog::confirm()
{
    // A bar outside the concrete (a sign slipped, a coordinate too large)
    // would carry force where there is no section: the list stays open.
    if (const auto problem = barOutsideProblem(model_)) {
        showErrorMessage(this, QString::fromStdString(*problem));
        return;
    }
    // The bars are marked confirmed only after the outside-concrete check passes. The dialog hides
    // before confirmed() is emitted.
    model_.flags.barsConfirmed = true;
    hide();
    emit confirmed();
}

}  // namespace velmora
