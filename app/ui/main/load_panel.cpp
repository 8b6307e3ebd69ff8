/*
 * Builds the load inputs of the "Dati" area into one grid and keeps the section model in step with
 * them. Editing in the angle box writes the model, and when the edit finishes actionDirection
 * turns it into the eccentricities and the pictogram's line. The axial force box writes the model
 * on every user edit, the nd box only when its text passes divisionsProblem, and the tolerance
 * slider writes a formatted fraction. showModel goes the other way: it fills the boxes with
 * setText, which emits neither textEdited nor editingFinished, so the box handlers do not rewrite
 * the loaded values.
 */
#include "app/ui/main/load_panel.h"

#include <QDateTime>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSlider>

#include <initializer_list>

#include "app/model/eccentricity.h"
#include "app/model/number_rules.h"
#include "app/model/row_lists.h"
#include "app/project/project_file.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/main/main_controls.h"
#include "app/ui/main/main_window.h"
#include "app/ui/said.h"

namespace velmora {
namespace {

// Text colour of the unit label, set on its palette below.
const QColor kUnitLabel(255, 0, 0);
constexpr int kSliderLowest = 1;
constexpr int kSliderHighest = 10;
constexpr int kSliderInitial = 10;
constexpr int kSliderLargeStep = 5;
constexpr double kSliderPerMille = 1000.0;   // position 10 is 0.01 per cent of N

}  // namespace

LoadPanel::LoadPanel(SectionModel& model, QWidget* area, QObject* owner)
    : QObject(owner), model_(model), area_(area), layout_(new QGridLayout)
{
    // Four columns: caption, input, unit and help icon. Full-width rows span all four, and column
    // 1 takes the spare width.
    QGridLayout* right = layout_;
    right->setColumnStretch(1, 1);
    int row = 0;
    QLabel* label18 = makeLabel(QStringLiteral("Label18"),
                                QStringLiteral("Inserire il valore dell'angolo di sollecitazione esterna"), area);
    label18->setWordWrap(true);
    right->addWidget(label18, row++, 0, 1, 4);
    auto* angleRow = new QHBoxLayout;
    // Each box starts from the model's text exactly as it is stored, not from a reformatted
    // number.
    angleBox_ = makeBox(QStringLiteral("AS_N"), QString::fromStdString(model_.angle), {}, area);
    angleBox_->setMaximumWidth(90);
    angleRow->addWidget(angleBox_);
    angleRow->addWidget(makeLabel({}, QStringLiteral("°"), area));
    angleRow->addStretch(1);
    right->addLayout(angleRow, row++, 0, 1, 4);

    // A 3 by 3 grid puts the angle captions around the pictogram: 0° above, -90° on the left, 90°
    // on the right and 180° below.
    auto* compass = new QGridLayout;
    directionPicture_ = new DirectionPicture(area);
    compass->addWidget(makeLabel({}, QStringLiteral("0°"), area), 0, 1, Qt::AlignHCenter);
    compass->addWidget(makeLabel({}, QStringLiteral("-90°"), area), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    compass->addWidget(directionPicture_, 1, 1);
    compass->addWidget(makeLabel({}, QStringLiteral("90°"), area), 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    compass->addWidget(makeLabel({}, QStringLiteral("180°"), area), 2, 1, Qt::AlignHCenter);
    auto* eccentricities = new QGridLayout;
    QLabel* exLabel = makeLabel({}, QStringLiteral("ex"), area);
    QLabel* eyLabel = makeLabel({}, QStringLiteral("ey"), area);
    exBox_ = makeBox(QStringLiteral("Text1(2)"), QString::fromStdString(model_.ex), {}, area);
    eyBox_ = makeBox(QStringLiteral("Text1(3)"), QString::fromStdString(model_.ey), {}, area);
    // ex and ey are derived from the angle by applyAngle, so their boxes and captions are disabled
    // and only show the values.
    for (QWidget* w : std::initializer_list<QWidget*>{exLabel, eyLabel, exBox_, eyBox_}) w->setEnabled(false);
    exBox_->setMaximumWidth(90);
    eyBox_->setMaximumWidth(90);
    // ex and ey side by side with their help icon, centred beside the pictogram.
    eccentricities->setRowStretch(0, 1);
    eccentricities->addWidget(exLabel, 1, 0);
    eccentricities->addWidget(exBox_, 1, 1);
    eccentricities->addWidget(eyLabel, 2, 0);
    eccentricities->addWidget(eyBox_, 2, 1);
    eccentricities->setRowStretch(3, 1);
    ClickLabel* image3 = makeHelpIcon(QStringLiteral("Image3"), area);
    eccentricities->addWidget(image3, 1, 2, 2, 1, Qt::AlignVCenter);
    connect(image3, &ClickLabel::clicked, this, [this] { emit helpWanted(Help::Eccentricity); });
    auto* directionRow = new QHBoxLayout;
    directionRow->addLayout(compass);
    directionRow->addSpacing(12);
    directionRow->addLayout(eccentricities);
    directionRow->addStretch(1);
    right->addLayout(directionRow, row++, 0, 1, 4);

    auto* line = new QFrame(area);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    right->addWidget(line, row++, 0, 1, 4);

    right->addWidget(makeLabel(QStringLiteral("Label1(0)"), QStringLiteral(" Sforzo normale"), area), row, 0);
    axialForceBox_ = makeBox(QStringLiteral("Text1(0)"), QString::fromStdString(model_.axialForce), {}, area);
    sayToolTip(axialForceBox_, "Inserire il valore dello sforzo normale ");
    right->addWidget(axialForceBox_, row, 1);
    // Left empty here; showUnits or showForceUnit fill it from the model's unit text.
    unitLabel_ = makeLabel(QStringLiteral("Label13"), {}, area);
    QPalette red = unitLabel_->palette();
    red.setColor(QPalette::WindowText, kUnitLabel);
    unitLabel_->setPalette(red);
    unitLabel_->setMinimumWidth(70);
    right->addWidget(unitLabel_, row++, 2, 1, 2);

    right->addWidget(makeLabel(QStringLiteral("Label1(2)"), QStringLiteral("Tolleranza"), area), row, 0);
    auto* toleranceRow = new QHBoxLayout;
    toleranceSlider_ = new QSlider(Qt::Horizontal, area);
    toleranceSlider_->setObjectName(QStringLiteral("Slider1"));
    toleranceSlider_->setRange(kSliderLowest, kSliderHighest);
    toleranceSlider_->setSingleStep(1);
    toleranceSlider_->setPageStep(kSliderLargeStep);
    toleranceSlider_->setTickInterval(1);
    toleranceSlider_->setTickPosition(QSlider::TicksBelow);
    // The slider starts at position 10 without writing the model, because valueChanged is
    // connected only at the end of the constructor; the label meanwhile shows the model's
    // tolerance text.
    toleranceSlider_->setValue(kSliderInitial);
    toleranceLabel_ = makeLabel(QStringLiteral("Label6"), QString::fromStdString(model_.tolerance), area);
    toleranceLabel_->setMinimumWidth(44);
    toleranceLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    toleranceRow->addWidget(toleranceSlider_, 1);
    toleranceRow->addWidget(toleranceLabel_);
    right->addLayout(toleranceRow, row, 1);
    right->addWidget(makeLabel({}, QStringLiteral("% N"), area), row, 2);
    ClickLabel* image1 = makeHelpIcon(QStringLiteral("Image1(0)"), area);
    connect(image1, &ClickLabel::clicked, this, [this] { emit helpWanted(Help::Tolerance); });
    right->addWidget(image1, row++, 3);

    right->addWidget(makeLabel({}, QStringLiteral("nd"), area), row, 0);
    ndBox_ = makeBox(QStringLiteral("Text1(1)"), QString::fromStdString(model_.nd), {}, area);
    // Holds the last nd text that passed the check, so that ndEdited can put it back when an edit
    // is rejected.
    acceptedNd_ = ndBox_->text();
    right->addWidget(ndBox_, row, 1);
    ClickLabel* image2 = makeHelpIcon(QStringLiteral("Image2(1)"), area);
    connect(image2, &ClickLabel::clicked, this, [this] { emit helpWanted(Help::Discretisation); });
    right->addWidget(image2, row++, 3);

    right->setRowStretch(row++, 1);
    auto* clock = new QHBoxLayout;
    // Date and time are read once, when the panel is built, and the labels are not updated
    // afterwards.
    const QDateTime opened = QDateTime::currentDateTime();
    clock->addWidget(makeLabel(QStringLiteral("Label8"), opened.date().toString(QStringLiteral("dd/MM/yyyy")), area));
    clock->addWidget(makeLabel(QStringLiteral("Label9"), opened.time().toString(QStringLiteral("HH:mm:ss")), area));
    clock->addStretch(1);
    right->addLayout(clock, row++, 0, 1, 4);

    connect(axialForceBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.axialForce = text.toStdString(); });
    // textEdited fires only on user edits, so the setText that restores the box in ndEdited does
    // not call ndEdited again.
    connect(ndBox_, &QLineEdit::textEdited, this, &LoadPanel::ndEdited);
    // textChanged also fires on setText, so loadTextChanged also sees the ex and ey set by
    // applyAngle and every box filled by showModel.
    for (QLineEdit* box : {axialForceBox_, ndBox_, exBox_, eyBox_})
        connect(box, &QLineEdit::textChanged, this, &LoadPanel::loadTextChanged);
    connect(angleBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.angle = text.toStdString(); });
    // Enter or leaving the box: the eccentricities always follow the angle shown.
    connect(angleBox_, &QLineEdit::editingFinished, this, &LoadPanel::applyAngle);
    for (QLineEdit* box : {axialForceBox_, angleBox_, ndBox_}) watchNumberBox(box);
    // Connected last, so the setValue above leaves model_.tolerance as loaded.
    connect(toleranceSlider_, &QSlider::valueChanged, this, &LoadPanel::sliderMoved);
}

void LoadPanel::applyAngle()
{
    // From the angle text, actionDirection gives both eccentricity texts and the line end as
    // fractions of the pictogram; the model and the boxes take the same strings.
    const ActionDirection d = actionDirection(angleBox_->text().toStdString());
    model_.angle = angleBox_->text().toStdString();
    model_.ex = d.ex;
    model_.ey = d.ey;
    exBox_->setText(QString::fromStdString(d.ex));
    eyBox_->setText(QString::fromStdString(d.ey));
    directionPicture_->setLineEnd(d.lineEndX, d.lineEndY);
}

void LoadPanel::sliderMoved(int position)
{
    // For example, position 3 gives 3 / 1000 = 0.003, which is stored in the model as the text
    // from formatNumber and shown unchanged in the label.
    model_.tolerance = formatNumber(position / kSliderPerMille);
    toleranceLabel_->setText(QString::fromStdString(model_.tolerance));
}

void LoadPanel::ndEdited(const QString& text)
{
    // When a problem is returned the edit is rejected: the box goes back to acceptedNd_, the
    // message appears over the main window and the model keeps its previous nd.
    if (auto problem = divisionsProblem(text.toStdString())) {
        ndBox_->setText(acceptedNd_);
        showErrorMessage(area_->window(), QString::fromStdString(*problem));
        return;
    }
    acceptedNd_ = text;
    model_.nd = text.toStdString();
}

// showUnits shows the whole unit pair text, while showForceUnit below shows only the force unit
// that forceUnit takes from it.
void LoadPanel::showUnits() { unitLabel_->setText(QString::fromStdString(model_.units.text)); }

void LoadPanel::showForceUnit() { unitLabel_->setText(QString::fromStdString(forceUnit(model_.units.text))); }

void LoadPanel::showModel()
{
    // ex and ey are the project's own: the direction line follows the angle
    // without recomputing them.
    for (auto [box, text] : {std::pair{axialForceBox_, &model_.axialForce}, std::pair{exBox_, &model_.ex},
                             std::pair{eyBox_, &model_.ey}, std::pair{ndBox_, &model_.nd},
                             std::pair{angleBox_, &model_.angle}})
        box->setText(QString::fromStdString(*text));
    // Reset so that a rejected edit after loading goes back to the loaded nd, never to one from
    // the previous project.
    acceptedNd_ = ndBox_->text();
    // Only the line end of this result is used; the eccentricities it computes are ignored.
    const ActionDirection direction = actionDirection(model_.angle);
    directionPicture_->setLineEnd(direction.lineEndX, direction.lineEndY);

    // The tolerance is shown as saved; where the slider has its position, the
    // slider moves there and shows it in its own way (0.0050 becomes 0.005).
    toleranceLabel_->setText(QString::fromStdString(model_.tolerance));
    // With no position in the slider's range, the slider stays where it is and the label keeps the
    // saved text. With a position different from the current one, valueChanged runs sliderMoved,
    // which rewrites model_.tolerance and the label in its own format. With the same position,
    // nothing changes.
    if (const std::optional<int> position =
            tolerancePosition(model_.tolerance, toleranceSlider_->minimum(), toleranceSlider_->maximum()))
        toleranceSlider_->setValue(*position);
}

}  // namespace velmora
