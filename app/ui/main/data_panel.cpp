#include "app/ui/main/data_panel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPalette>
#include <QVBoxLayout>

#include "app/model/law_presets.h"
#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/dialogs/concrete_law_dialog.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/dialogs/frp_law_dialog.h"
#include "app/ui/dialogs/outline_dialog.h"
#include "app/ui/dialogs/steel_law_dialog.h"
#include "app/ui/dialogs/strips_dialog.h"
#include "app/ui/main/main_controls.h"
#include "app/ui/said.h"
#include "app/ui/section_area.h"

namespace velmora {
namespace {

// &HFF and &HFF00: the data buttons before and after their data is confirmed.
const QColor kNotConfirmed(255, 0, 0);
const QColor kConfirmed(0, 255, 0);
// A dialog open with edits not yet confirmed (or cancelled): no run uses them.
const QColor kEditsPending(255, 200, 0);

// A data button drawn in its background colour: red until its data group is
// confirmed, green afterwards.
void paintDataButton(QPushButton* button, bool confirmed, bool editsPending = false)
{
    const QColor colour = editsPending ? kEditsPending : confirmed ? kConfirmed : kNotConfirmed;
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, colour);
    button->setPalette(palette);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: black; border: 1px solid #606060;"
                                         " border-radius: 3px; padding: 5px 10px; }"
                                         " QPushButton:pressed { border: 2px solid #202020; }")
                              .arg(colour.name()));
}

}  // namespace

DataPanel::DataPanel(SectionModel& model, QWidget* area, QHBoxLayout* columns, QObject* owner)
    : QObject(owner), model_(model)
{
    // Left: units and the data buttons, in the order an engineer fills them.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(makeButton(QStringLiteral("Command9"), QStringLiteral("Unità di Misura"), {}, area));
    unitCombo_ = new QComboBox(area);
    unitCombo_->setObjectName(QStringLiteral("Combo1"));
    unitCombo_->setEditable(true);
    for (const std::string& pair : UnitSystem::pairs()) unitCombo_->addItem(QString::fromStdString(pair));
    unitCombo_->setCurrentIndex(-1);
    unitCombo_->setEditText(QString::fromStdString(model_.units.text));
    buttons->addWidget(unitCombo_);
    buttons->addSpacing(10);
    outlineButton_ = makeButton(QStringLiteral("Command5"), QStringLiteral("Costruisci Sezione"),
                                QStringLiteral("Inserire le coordinate dei vertici della sezione"), area);
    barsButton_ = makeButton(QStringLiteral("Command2(4)"), QStringLiteral("Aggiungi Acciaio"),
                             QStringLiteral("Inserire le coordinate dei baricentri delle barre di acciaio e le "
                                            "rispettive aree"),
                             area);
    stripsButton_ = makeButton(QStringLiteral("Command13"), QStringLiteral("Aggiungi Fibre"), {}, area);
    concreteButton_ = makeButton(QStringLiteral("Command14"), QStringLiteral("Definisci Cls"),
                                 QStringLiteral("Inserire il legame costitutivo del calcestruzzo"), area);
    steelButton_ = makeButton(QStringLiteral("Command15"), QStringLiteral("Definsici Acciaio"),
                              QStringLiteral("Inserire il legame costitutivo dell'acciaio "), area);
    frpLawButton_ = makeButton(QStringLiteral("Command17"), QStringLiteral("Definisci Fibre"), {}, area);
    for (QPushButton* b : {outlineButton_, barsButton_, stripsButton_, concreteButton_, steelButton_, frpLawButton_})
        buttons->addWidget(b);
    buttons->addSpacing(10);
    showSectionButton_ = makeButton(QStringLiteral("Command6"), QStringLiteral("Visualizza Sezione"),
                                    QStringLiteral("Visualizza la sezione costruita"), area);
    showSectionButton_->setEnabled(false);
    buttons->addWidget(showSectionButton_);
    buttons->addStretch(1);
    columns->addLayout(buttons, 0);

    // Middle: the section drawing, the circular-section note, centroid and area.
    auto* middle = new QVBoxLayout;
    sectionPicture_ = new SectionPicture(area);
    sectionPicture_->setEnabled(false);
    middle->addWidget(sectionPicture_, 1);
    circularNote_ = makeLabel(QStringLiteral("Label10"), {}, area);
    sayText(circularNote_, "Sezione Circolare");
    circularNote_->setAlignment(Qt::AlignCenter);
    circularNote_->hide();
    middle->addWidget(circularNote_);
    auto* frames = new QHBoxLayout;
    auto* frame1 = new QGroupBox(QStringLiteral("Baricentro Geometrico "), area);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(frame1);
    QLabel* xgLabel = makeLabel({}, QStringLiteral("Xg"), frame1);
    f1->addWidget(xgLabel, 0, 0);
    QLineEdit* xg = makeBox(QStringLiteral("Text5(0)"), QStringLiteral("0.0"), {}, frame1);
    sayToolTip(xg, "Ascissa del baricentro geometrico della sezione");
    f1->addWidget(xg, 0, 1);
    QLabel* ygLabel = makeLabel({}, QStringLiteral("Yg"), frame1);
    f1->addWidget(ygLabel, 0, 2);
    QLineEdit* yg = makeBox(QStringLiteral("Text6(1)"), QStringLiteral("0.0"), {}, frame1);
    sayToolTip(yg, "Ordinata del baricentro geometrico della sezione");
    f1->addWidget(yg, 0, 3);
    xgLabel->setBuddy(xg);
    ygLabel->setBuddy(yg);
    auto* frame2 = new QGroupBox(QStringLiteral("Area"), area);
    frame2->setObjectName(QStringLiteral("Frame2"));
    auto* f2 = new QHBoxLayout(frame2);
    QLineEdit* sectionArea = makeBox(QStringLiteral("Text7"), QStringLiteral("1.0"), {}, frame2);
    f2->addWidget(sectionArea);
    for (QLineEdit* box : {xg, yg, sectionArea}) {
        box->setReadOnly(true);
        box->setMaximumWidth(110);
    }
    frames->addWidget(frame1, 2);
    frames->addWidget(frame2, 1);
    middle->addLayout(frames);
    columns->addLayout(middle, 1);
}

void DataPanel::buildDialogs(QWidget* window)
{
    // Children of the main window, so that confirming the outline can set the
    // reinforcement dialog's layout; hidden until their buttons open them.
    outlineDialog_ = new OutlineDialog(model_, window);
    barsDialog_ = new BarsDialog(model_, window);
    stripsDialog_ = new StripsDialog(model_, window);
    concreteDialog_ = new ConcreteLawDialog(model_, window);
    steelDialog_ = new SteelLawDialog(model_, window);
    frpLawDialog_ = new FrpLawDialog(model_, window);
    connect(outlineDialog_, &OutlineDialog::confirmed, this, [this] {
        emit outlineClosed();
        circularNote_->setVisible(model_.shape == ShapeKind::Circolare);
        emit dataConfirmed();
    });
    // Should the outline dialog leave the screen any other way, the main
    // window must not stay locked.
    connect(outlineDialog_, &QDialog::finished, this, &DataPanel::outlineClosed);
    connect(barsDialog_, &BarsDialog::confirmed, this, &DataPanel::dataConfirmed);
    connect(stripsDialog_, &StripsDialog::confirmed, this, &DataPanel::dataConfirmed);
    connect(concreteDialog_, &ConcreteLawDialog::confirmed, this, &DataPanel::dataConfirmed);
    connect(steelDialog_, &SteelLawDialog::confirmed, this, &DataPanel::dataConfirmed);
    connect(frpLawDialog_, &FrpLawDialog::confirmed, this, &DataPanel::dataConfirmed);
    connectControls();
}

void DataPanel::connectControls()
{
    // Dialogs open centred on the main window, on the screen.
    auto showDialog = [](QWidget* dialog) {
        showCentred(dialog);
        dialog->activateWindow();
    };
    connect(outlineButton_, &QPushButton::clicked, this, [this, showDialog] {
        // The outline dialog blocks the main window until its "CONFERMA"; the
        // dialogs themselves are windows of their own and stay usable.
        emit outlineOpened();
        showDialog(outlineDialog_);
    });
    connect(barsButton_, &QPushButton::clicked, this, [this, showDialog] { showDialog(barsDialog_); });
    connect(stripsButton_, &QPushButton::clicked, this, [this, showDialog] { showDialog(stripsDialog_); });
    connect(frpLawButton_, &QPushButton::clicked, this, [this, showDialog] { showDialog(frpLawDialog_); });
    // The law dialogs open with only the law type enabled.
    connect(concreteButton_, &QPushButton::clicked, this, [this, showDialog] {
        concreteDialog_->disableParameters();
        showDialog(concreteDialog_);
    });
    connect(steelButton_, &QPushButton::clicked, this, [this, showDialog] {
        steelDialog_->disableParameters();
        showDialog(steelDialog_);
    });

    connect(unitCombo_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        model_.units.text = text.toStdString();
        emit unitsChanged();
        lawsFollowUnits();
    });
    connect(unitCombo_, &QComboBox::activated, this, [this](int index) {
        model_.units.text = unitCombo_->itemText(index).toStdString();
        emit unitsChanged();
        outlineDialog_->refreshUnitLabel();
        lawsFollowUnits();
    });
}

void DataPanel::lawsFollowUnits()
{
    // Laws nobody has touched follow the unit pair; the law dialogs show
    // whether a law chosen from a code was filled in another pair.
    offerInitialLaws(model_);
    concreteDialog_->loadFromModel();
    steelDialog_->loadFromModel();
}

void DataPanel::showDataProgress()
{
    const ProgressFlags& f = model_.flags;
    // In the order of dataDialogs().
    const bool confirmed[] = {f.sectionConfirmed,  f.barsConfirmed,  f.stripsConfirmed,
                              f.concreteConfirmed, f.steelConfirmed, f.frpMaterialConfirmed};
    std::size_t k = 0;
    for (const auto& [dialog, button] : dataDialogs())
        paintDataButton(button, confirmed[k++], dialog->hasUnconfirmedEdits());
    showSectionButton_->setEnabled(f.sectionConfirmed);
    sectionPicture_->setEnabled(f.sectionConfirmed);
}

void DataPanel::showModel()
{
    unitCombo_->setEditText(QString::fromStdString(model_.units.text));

    // Every dialog shows the loaded model; the geometry dialog as the shape
    // kind wants it, the reinforcement dialog in the layout of that shape.
    outlineDialog_->loadFromModel();
    barsDialog_->loadFromModel();
    stripsDialog_->loadFromModel();
    concreteDialog_->loadFromModel();
    steelDialog_->loadFromModel();
    frpLawDialog_->loadFromModel();
    // A dialog left open keeps the loaded data as what "Annulla" returns to:
    // never the data of the project that was on screen before.
    for (const auto& entry : dataDialogs()) entry.first->takeDataAsOpened();
    steelDialog_->hide();
    circularNote_->setVisible(model_.shape == ShapeKind::Circolare);
}

std::array<std::pair<EntryDialog*, QPushButton*>, 6> DataPanel::dataDialogs() const
{
    return {{{outlineDialog_, outlineButton_},
             {barsDialog_, barsButton_},
             {stripsDialog_, stripsButton_},
             {concreteDialog_, concreteButton_},
             {steelDialog_, steelButton_},
             {frpLawDialog_, frpLawButton_}}};
}

}  // namespace velmora
