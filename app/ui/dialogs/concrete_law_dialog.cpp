// The concrete law dialog and the block of law fields it shares with the
// steel dialog. Which fields each law type reads follows the laws of the
// solver: types 1 to 5 use one more field per type (strain, modulus, strain,
// ...); the parabola laws 6 and 7 use a design strength fcd in place of E1;
// the confined concrete of type 8 (after Mander) uses eps0, f'cc and Ec.
#include "app/ui/dialogs/concrete_law_dialog.h"

#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/dialogs/law_presets_panel.h"
#include "app/model/material_laws.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>

#include "app/model/number_rules.h"
#include "app/ui/said.h"

namespace velmora {

namespace {

// Box and label names of the law fields, in the law record order.
constexpr const char* kBoxNames[kLawFields] = {"Text1(0)", "Text1(1)", "Text1(5)", "Text1(2)",
                                      "Text1(4)", "Text1(6)", "Text1(7)"};
constexpr const char* kLabelNames[kLawFields] = {"Label1(0)", "Label2", "Label1(3)", "Label1(4)",
                                        "Label4", "Label5", "Label6"};
constexpr const char* kCaptions[kLawFields] = {"Tipo di Legame", "Eps 1", "E1", "Eps 2",
                                      "E2", "Eps 3", "E3"};
enum Field { kType = 0, kEps1 = 1, kE1 = 2, kE2 = 4 };

// The fields each law type reads, and the captions of the three fields that
// some types rename (Eps 1, E1, E2); the steel types are the first five.
struct LawTypeFields {
    int fields;   // the first `fields` parameters in the law record order
    const char* eps1;
    const char* e1;
    const char* e2;
};
constexpr LawTypeFields kLawTypes[] = {
    {2, "Eps 1", "E1", "E2"},     // 1 linear
    {3, "Eps 1", "E1", "E2"},     // 2 elastic, then constant
    {4, "Eps 1", "E1", "E2"},     // 3 bilinear
    {5, "Eps 1", "E1", "E2"},     // 4 elastic, constant, linear
    {6, "Eps 1", "E1", "E2"},     // 5 trilinear
    {3, "Eps 1", "fcd", "E2"},    // 6 parabola-rectangle, design strength fcd
    {4, "Eps 1", "fcd", "E2"},    // 7 parabola, then linear
    {4, "Eps0", "f'cc", "Ec"},    // 8 confined concrete after Mander
};
constexpr int kConcreteTypes = 8;
constexpr int kConfinedType = 8;

// Does the text begin with a number at all (after blanks and a sign)?
bool holdsNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d|\\.\\d)"));
    return number.match(text).hasMatch();
}

}  // namespace

LawDialog::LawDialog(const QString& objectName, const QString& heading, SectionModel& model,
                     LawTexts& texts, PictureWindow* (*makeHelp)(QWidget*), QWidget* parent)
    : EntryDialog(objectName, parent), model_(model), texts_(texts), makeHelp_(makeHelp)
{
    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("Heading"));
    sayText(title, heading.toUtf8().constData());
    title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    for (int field = 0; field < kLawFields; ++field) {
        labels_[field] = new QLabel(QString::fromLatin1(kCaptions[field]), this);
        labels_[field]->setObjectName(QString::fromLatin1(kLabelNames[field]));
        boxes_[field] = new QLineEdit(this);
        boxes_[field]->setObjectName(QString::fromLatin1(kBoxNames[field]));
        boxes_[field]->setFixedWidth(120);
        boxes_[field]->setAlignment(Qt::AlignRight);
        connect(boxes_[field], &QLineEdit::textChanged, this,
                [this, field](const QString& value) {
                    texts_[std::size_t(field)] = value.toStdString();
                    if (!filling_) emit lawEdited();
                });
        connect(boxes_[field], &QLineEdit::returnPressed, this, &LawDialog::applyLawType);
        keepReturn(boxes_[field]);
        watchNumberBox(boxes_[field]);
    }
    auto* image1 = makeHelpIcon(QStringLiteral("Image1"), this);
    connect(image1, &ClickLabel::clicked, this, [this] {
        if (!help_)
            help_ = makeHelp_(this);
        showCentred(help_);
    });
    auto* typeRow = typeRow_ = new QHBoxLayout;
    typeRow->addWidget(labels_[kType]);
    typeRow->addWidget(boxes_[kType]);
    typeRow->addWidget(image1);
    typeRow->addStretch();

    instruction_ = new QLabel(this);
    instruction_->setObjectName(QStringLiteral("Label3"));
    instruction_->setWordWrap(true);
    instruction_->hide();

    // Three rows of (strain, modulus): strain on the left, modulus on the right.
    auto* block = new QGridLayout;
    block->setHorizontalSpacing(10);
    for (int field = 1; field < kLawFields; ++field) {
        const int row = (field - 1) / 2;
        const int column = (field - 1) % 2 * 2;
        labels_[field]->setMinimumWidth(44);
        block->addWidget(labels_[field], row, column, Qt::AlignRight);
        block->addWidget(boxes_[field], row, column + 1);
    }
    block->setColumnMinimumWidth(2, 60);

    auto* command1 = new QPushButton(QStringLiteral("Conferma"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setAutoDefault(false);
    connect(command1, &QPushButton::clicked, this, &LawDialog::confirm);
    setConfirmButton(command1);
    // "Annulla" puts back the seven texts the dialog held when it opened, and
    // the design-code choice that filled them.
    const bool concrete = &texts == &model.concrete;
    LawTexts SectionModel::*law = concrete ? &SectionModel::concrete : &SectionModel::steel;
    std::string SectionModel::*choice = concrete ? &SectionModel::concreteChoice : &SectionModel::steelChoice;
    setEditedGroup(model, [law, choice](auto& m) { return std::tie(m.*law, m.*choice); }, [this] { loadFromModel(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeCancelButton());
    buttons->addWidget(command1);

    auto* layout = layout_ = new QVBoxLayout(this);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addLayout(typeRow);
    layout->addWidget(instruction_);
    layout->addSpacing(6);
    layout->addLayout(block);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    loadFromModel();
    disableParameters();
}

void LawDialog::loadFromModel()
{
    for (int field = 0; field < kLawFields; ++field) {
        const QSignalBlocker quiet(boxes_[field]);
        boxes_[field]->setText(QString::fromStdString(texts_[std::size_t(field)]));
    }
    emit lawLoaded();
}

void LawDialog::fillLaw(const LawTexts& law)
{
    filling_ = true;
    for (int field = 0; field < kLawFields; ++field)
        boxes_[field]->setText(QString::fromStdString(law[std::size_t(field)]));
    filling_ = false;
    const double type = readNumber(law[kType]);
    if (type >= 1 && type <= lawTypes() && type == std::floor(type))
        applyKnownType(int(type));
}

void LawDialog::addPresetChoice(QWidget* besideType, QWidget* belowType)
{
    typeRow_->insertWidget(typeRow_->count() - 1, besideType);
    layout_->insertWidget(layout_->indexOf(instruction_) + 1, belowType);
}

void LawDialog::disableParameters()
{
    enableParameters(0);
}

void LawDialog::enableParameters(int fields)
{
    for (int field = 1; field < kLawFields; ++field) {
        labels_[field]->setEnabled(field <= fields);
        boxes_[field]->setEnabled(field <= fields);
    }
}

void LawDialog::applyKnownType(int lawType)
{
    const LawTypeFields& type = kLawTypes[lawType - 1];
    enableParameters(type.fields);
    // Every type names its fields, so a caption of the confined concrete never
    // stays on a field that means something else under another law.
    label(kEps1)->setText(QString::fromLatin1(type.eps1));
    label(kE1)->setText(QString::fromLatin1(type.e1));
    label(kE2)->setText(QString::fromLatin1(type.e2));
}

QString LawDialog::typeText() const
{
    return boxes_[kType]->text();
}

void LawDialog::confirm()
{
    // A law code outside the catalogue would reach the solver as no law at all.
    const QString typed = typeText().trimmed();
    const NumberReading type = readNumberWhole(typed.toStdString());
    if (typed.isEmpty() || !type.whole || type.value != std::floor(type.value) || type.value < 1 ||
        type.value > lawTypes()) {
        showErrorMessage(this, tx("Il tipo di legame \"%1\" non è nel catalogo: scegliere un tipo "
                                  "da 1 a %2 e premere Invio.")
                                   .arg(typed)
                                   .arg(lawTypes()));
        return;
    }
    confirmLaw();
    hide();
    emit confirmed();
}

ConcreteLawDialog::ConcreteLawDialog(SectionModel& model, QWidget* parent)
    : LawDialog(QStringLiteral("clss"), QStringLiteral("Legame costitutivo del calcestruzzo"), model,
                model.concrete, makeLawHelpWindow, parent)
{
    instruction_->setText(
        QStringLiteral("Inserire il legame costitutivo e dare invio per attivare i relativi parametri"));
    instruction_->show();
    sayToolTip(box(kType), "Inserire il legame desiderato e dare invio");
    presets_ = new ConcretePresets(*this, model);
    addPresetChoice(presets_->choiceRow(), presets_);
}

QString ConcreteLawDialog::typeMessage()
{
    return tx("Scegliere un tipo di legame");
}

void ConcreteLawDialog::applyLawType()
{
    disableParameters();
    const QString typed = typeText();
    const double type = readNumber(typed.toStdString());
    if (!holdsNumber(typed) || type > kConcreteTypes) {
        showErrorMessage(this, typeMessage());
        return;
    }
    if (type < 1 || type != std::floor(type))
        return;
    const int lawType = int(type);
    applyKnownType(lawType);
    if (lawType == kConfinedType) {
        if (!confinedPicture_)
            confinedPicture_ = makeConfinedConcreteWindow(this);
        showCentred(confinedPicture_);
    }
}

void ConcreteLawDialog::confirmLaw()
{
    confirmConcreteLaw(model_);
}

int ConcreteLawDialog::lawTypes() const
{
    return kConcreteTypes;
}

}  // namespace velmora
