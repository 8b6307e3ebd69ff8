// The "Da normativa" choice of the concrete and steel law dialogs.
#include "app/ui/dialogs/law_presets_panel.h"

#include "app/ui/dialogs/concrete_law_dialog.h"
#include "app/model/number_rules.h"
#include "app/ui/said.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The explicit length makes the whole std::string convert, including any embedded NUL bytes.
QString fromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QString shownNumber(double value) { return QString::fromStdString(formatPresetNumber(value)); }

// The number a box holds wholly, or nothing (an empty box included).
std::optional<double> boxNumber(const QLineEdit* box)
{
    const std::string text = box->text().trimmed().toStdString();
    const NumberReading reading = readNumberWhole(text);
    // An empty box is refused here whatever readNumberWhole gives for empty text, so a blank box
    // never reads as a number.
    if (text.empty() || !reading.whole) return std::nullopt;
    return reading.value;
}

// Sets the text with the box's signals blocked, so textChanged does not reach controlChanged and
// start a fill.
void setQuietly(QLineEdit* box, const QString& text)
{
    const QSignalBlocker quiet(box);
    box->setText(text);
}

// Sets the index with the combo's signals blocked, so currentIndexChanged handlers such as
// setChoice or codeChanged do not run.
void setQuietly(QComboBox* box, int index)
{
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(index);
}

// These are the indexes of the two items the constructor adds in this order: "personalizzato"
// first, "Da normativa" second.
constexpr int kCustom = 0;
constexpr int kPreset = 1;

}  // namespace

namespace {

// An item whose text is a key of the message table, kept as its data so that
// a switch of language rewrites it.
void addSaidItem(QComboBox* box, const char* italian)
{
    // The shown text is translated now. The untranslated key is kept as item data, and only items
    // that carry such data are rewritten by retellItems.
    box->addItem(tx(italian), QString::fromUtf8(italian));
}

// Items added without data, such as code, class and grade names, keep their text across a language
// switch. Only items that carry a key are translated again.
void retellItems(QComboBox* box)
{
    for (int i = 0; i < box->count(); ++i) {
        const QVariant key = box->itemData(i);
        if (key.isValid()) box->setItemText(i, tx(key.toString()));
    }
}

}  // namespace

QString LawPresetPanel::customText() { return tx("personalizzato"); }

QString LawPresetPanel::presetText() { return tx("Da normativa"); }

// On a language switch this retranslates the choice combo and every combo inside the details
// frame. A preset summary is left as it is until the next fill or showModelChoice rebuilds it.
// Only the "personalizzato" summary is rewritten here.
void LawPresetPanel::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    retellItems(choice_);
    for (QComboBox* box : details_->findChildren<QComboBox*>()) retellItems(box);
    if (choice_->currentIndex() != kPreset) summary_->setText(customText());
}

LawPresetPanel::LawPresetPanel(LawDialog& dialog, SectionModel& model, std::string& choiceText)
    : QWidget(&dialog), model_(model), dialog_(dialog), choiceText_(choiceText)
{
    setObjectName(QStringLiteral("PannelloNormativa"));
    // choiceRow_ is parented to the dialog, not to this panel, so the dialog can lay it out apart
    // from the panel.
    choiceRow_ = new QWidget(&dialog);
    choiceRow_->setObjectName(QStringLiteral("SceltaNormativa"));
    auto* caption = new QLabel(choiceRow_);
    sayText(caption, "Valori");
    caption->setObjectName(QStringLiteral("LabelScelta"));
    choice_ = new QComboBox(choiceRow_);
    choice_->setObjectName(QStringLiteral("Scelta"));
    addSaidItem(choice_, "personalizzato");
    addSaidItem(choice_, "Da normativa");
    caption->setBuddy(choice_);
    auto* row = new QHBoxLayout(choiceRow_);
    row->setContentsMargins(12, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(choice_);

    summary_ = new QLabel(customText(), this);
    summary_->setObjectName(QStringLiteral("LabelNormativa"));
    summary_->setWordWrap(true);
    summary_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    details_ = new QWidget(this);
    details_->setObjectName(QStringLiteral("FrameNormativa"));
    form_ = new QFormLayout(details_);
    form_->setContentsMargins(0, 0, 0, 0);
    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("NotaNormativa"));
    note_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(summary_);
    layout->addWidget(details_);
    layout->addWidget(note_);
    // The frame and the note start hidden, which matches index 0 ("personalizzato") being current
    // on construction.
    details_->hide();
    note_->hide();

    // currentIndexChanged fires only when the index actually changes. Picking "Da normativa" while
    // it is already current fires only activated, which refills the law below.
    connect(choice_, &QComboBox::currentIndexChanged, this, [this](int index) { setChoice(index == kPreset); });
    // "Da normativa" chosen again fills anew, in the model's unit pair now.
    connect(choice_, &QComboBox::activated, this, [this](int index) {
        if (index == kPreset) fill();
    });
    // Edits to the law's boxes drop the preset choice, and a freshly loaded law shows the choice
    // stored in the model.
    connect(&dialog, &LawDialog::lawEdited, this, &LawPresetPanel::lawEdited);
    connect(&dialog, &LawDialog::lawLoaded, this, &LawPresetPanel::showModelChoice);
}

// The control is reparented into details_, so it shows and hides with the frame. The label is
// named "Label" plus the control's name; for example "Fc" gives "LabelFc". The label is returned
// so a subclass can recaption it later, as with λ and β1.
QLabel* LawPresetPanel::addRow(const QString& caption, QWidget* control, const char* objectName)
{
    auto* label = new QLabel(details_);
    sayText(label, caption.toUtf8().constData());
    label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(objectName));
    control->setParent(details_);
    control->setObjectName(QString::fromLatin1(objectName));
    label->setBuddy(control);
    form_->addRow(label, control);
    return label;
}

void LawPresetPanel::showRow(QWidget* control, bool shown)
{
    // Hides or shows the label and the control of that row together.
    form_->setRowVisible(control, shown);
}

// Every box made here refills the law on any text change, including a setText from code, unless
// its signals are blocked or quiet_ is set.
QLineEdit* LawPresetPanel::numberBox(const char* objectName)
{
    auto* box = new QLineEdit(details_);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setFixedWidth(90);
    box->setAlignment(Qt::AlignRight);
    connect(box, &QLineEdit::textChanged, this, &LawPresetPanel::controlChanged);
    return box;
}

void LawPresetPanel::controlChanged()
{
    // No fill runs while controls are being set in a batch (quiet_), or while "personalizzato" is
    // chosen.
    if (!quiet_ && choice_->currentIndex() == kPreset) fill();
}

// Choosing "Da normativa" shows the controls and fills the law from them at once. Choosing
// "personalizzato" clears the model's stored choice text, so the model no longer claims a preset
// for the boxes.
void LawPresetPanel::setChoice(bool preset)
{
    details_->setVisible(preset);
    if (preset) {
        fill();
        return;
    }
    choiceText_.clear();
    summary_->setText(customText());
    note_->hide();
}

void LawPresetPanel::fill()
{
    // Each refusal leaves the law boxes as they were and clears the stored choice. The reason is
    // shown in red in place of the note.
    const auto refuse = [this](const QString& why) {
        choiceText_.clear();
        summary_->setText(customText());
        note_->setText(why);
        note_->setStyleSheet(QStringLiteral("color: red;"));
        note_->show();
    };
    const std::string& pair = model_.units.text;
    // A unit pair with no known conversion from MPa stops the fill before any control is read.
    if (!stressUnitsPerMpa(pair)) {
        refuse(tx("Unità di misura \"%1\" non riconosciute: scegliere nella finestra principale una "
                  "coppia di forza (N, kN, Kgf, Kip, lb) e lunghezza (mm, cm, m, in, ft), per esempio "
                  "\"kN , cm\"; i valori del legame non sono stati cambiati.")
                   .arg(fromUtf8(pair)));
        return;
    }
    const Chosen c = chosen();
    // A non-empty error means some control holds no usable value, so nothing is written.
    if (!c.law.error.empty()) {
        refuse(tx(fromUtf8(c.law.error)) + tx("; i valori del legame non sono stati cambiati."));
        return;
    }
    // The law comes in MPa and is converted to the model's pair, which was checked at the top of
    // this method.
    const std::optional<LawTexts> texts = lawTexts(c.law.mpa, pair);
    dialog_.fillLaw(*texts);
    // The choice text is stored only after the law is written, so a stored text always goes with
    // the law that was filled.
    choiceText_ = c.text;
    summary_->setText(fromUtf8(c.description) + tx(" — valori in ") + fromUtf8(pair));
    note_->setStyleSheet(QString());
    note_->setText(fromUtf8(c.law.note));
    note_->setVisible(!c.law.note.empty());
}

void LawPresetPanel::lawEdited()
{
    // This returns early only when "personalizzato" is already shown and no choice is stored. In
    // every other case a hand edit turns the choice back to custom.
    if (choice_->currentIndex() != kPreset && choiceText_.empty()) return;
    // The index is set quietly and setChoice is called directly, so the custom state is applied
    // exactly once.
    setQuietly(choice_, kCustom);
    setChoice(false);
}

void LawPresetPanel::showModelChoice()
{
    std::string pair;
    // quiet_ stays set while the subclass sets its controls. Otherwise their handlers, for example
    // codeChanged leading to controlChanged, would fill and overwrite the law that was just
    // loaded.
    quiet_ = true;
    // An empty stored text is not parsed and counts as no preset.
    const bool held = !choiceText_.empty() && showChoiceText(choiceText_, pair);
    quiet_ = false;
    if (!held) {
        setQuietly(choice_, kCustom);
        setChoice(false);
        return;
    }
    // The index is set and details_ is shown directly, not through setChoice(true), because that
    // would refill and overwrite the loaded values.
    setQuietly(choice_, kPreset);
    details_->show();
    const Chosen c = chosen();
    QString shown = fromUtf8(c.description) + tx(" — valori in ") + fromUtf8(pair);
    // The law was filled for another unit pair than the model's now: its
    // numbers are those of that pair.
    if (stressUnitsPerMpa(pair) != stressUnitsPerMpa(model_.units.text))
        shown += tx(" (le unità del modello sono ora \"%1\": scegliere di nuovo \"%2\" per convertire)")
                     .arg(fromUtf8(model_.units.text), presetText());
    summary_->setText(shown);
    note_->setStyleSheet(QString());
    note_->setText(fromUtf8(c.law.note));
    note_->setVisible(!c.law.note.empty());
}

// ---------------------------------------------------------------------------

ConcretePresets::ConcretePresets(LawDialog& dialog, SectionModel& model)
    : LawPresetPanel(dialog, model, model.concreteChoice)
{
    // These combos and boxes are created without a parent. addRow later moves them into the
    // details frame.
    code_ = new QComboBox;
    // code() casts the current index back to ConcreteCode, so the items must be added in the
    // enum's order.
    for (ConcreteCode c : {ConcreteCode::En1992, ConcreteCode::Ntc2018, ConcreteCode::Aci318})
        code_->addItem(QString::fromLatin1(codeName(c)));
    class_ = new QComboBox;
    for (const ConcreteClass& c : concreteClasses()) class_->addItem(QString::fromLatin1(c.name));
    // The defaults are C30/37 for the class table and 30 for the ACI f'c box.
    class_->setCurrentText(QStringLiteral("C30/37"));
    fc_ = numberBox("Fc");
    fc_->setText(QStringLiteral("30"));
    gamma_ = numberBox("GammaC");
    // The EN 1992 gamma matches the first code item, which is current when the panel is built.
    gamma_->setText(shownNumber(defaultGammaC(ConcreteCode::En1992)));
    shape_ = new QComboBox;
    for (ConcreteShape s : {ConcreteShape::ParabolaRectangle, ConcreteShape::Bilinear, ConcreteShape::StressBlock,
                            ConcreteShape::Confined})
        addSaidItem(shape_, shapeName(s));
    depth_ = numberBox("Lambda");
    stress_ = numberBox("Eta");
    rhoS_ = numberBox("RhoS");
    fyh_ = numberBox("Fyh");
    ke_ = numberBox("Ke");
    epsSu_ = numberBox("EpsSu");
    // A default ConcreteChoice supplies the starting confinement values shown in the four boxes.
    const ConcreteChoice initial;
    rhoS_->setText(shownNumber(initial.rhoS));
    fyh_->setText(shownNumber(initial.fyh));
    ke_->setText(shownNumber(initial.ke));
    epsSu_->setText(shownNumber(initial.epsSu));

    addRow(QStringLiteral("Normativa"), code_, "Codice");
    addRow(QStringLiteral("Classe"), class_, "Classe");
    addRow(QStringLiteral("f'c [MPa]"), fc_, "Fc");
    addRow(QStringLiteral("\u03B3c"), gamma_, "GammaC");
    addRow(QStringLiteral("Forma"), shape_, "Forma");
    depthLabel_ = addRow(QStringLiteral("\u03BB"), depth_, "Lambda");
    stressLabel_ = addRow(QStringLiteral("\u03B7"), stress_, "Eta");
    addRow(QStringLiteral("\u03C1s staffe"), rhoS_, "RhoS");
    addRow(QStringLiteral("fyh staffe [MPa]"), fyh_, "Fyh");
    addRow(QStringLiteral("ke"), ke_, "Ke");
    addRow(QStringLiteral("\u03B5su staffe"), epsSu_, "EpsSu");

    // Code and class set the defaults first, then the law is filled once.
    connect(code_, &QComboBox::currentIndexChanged, this, &ConcretePresets::codeChanged);
    // A new class, or a typed f'c, resets the block factors to those of the strength and then
    // refills.
    connect(class_, &QComboBox::currentIndexChanged, this, &ConcretePresets::strengthChanged);
    connect(fc_, &QLineEdit::textEdited, this, &ConcretePresets::strengthChanged);
    connect(shape_, &QComboBox::currentIndexChanged, this, &ConcretePresets::showShapeRows);
    for (QLineEdit* factor : {depth_, stress_})
        connect(factor, &QLineEdit::textEdited, this, [this] { factorsTyped_ = true; });
    // The first codeChanged only sets up the defaults and row visibility. quiet_ keeps it from
    // filling any law.
    quiet_ = true;
    codeChanged();
    quiet_ = false;
}

ConcreteCode ConcretePresets::code() const { return static_cast<ConcreteCode>(code_->currentIndex()); }

double ConcretePresets::fck() const
{
    // For ACI 318, f'c is read from the box, and text that is not a number reads as 0. The other
    // codes take fck from the class table. max(0, …) keeps an index of -1 from reaching the table.
    if (code() == ConcreteCode::Aci318) return boxNumber(fc_).value_or(0);
    return concreteClasses()[std::size_t(std::max(0, class_->currentIndex()))].fck;
}

// A code change overwrites γc with that code's default, even one typed by hand. It swaps the class
// row for the f'c row when ACI is chosen and recaptions the block factors to β1/α1. It then ends
// through strengthChanged, which refills.
void ConcretePresets::codeChanged()
{
    const bool aci = code() == ConcreteCode::Aci318;
    // The caller's quiet_ is restored rather than cleared, so a call from showChoiceText stays
    // quiet.
    const bool wasQuiet = quiet_;
    quiet_ = true;
    setQuietly(gamma_, shownNumber(defaultGammaC(code())));
    quiet_ = wasQuiet;
    showRow(class_, !aci);
    showRow(fc_, aci);
    depthLabel_->setText(aci ? QStringLiteral("\u03B21") : QStringLiteral("\u03BB"));
    stressLabel_->setText(aci ? QStringLiteral("\u03B11") : QStringLiteral("\u03B7"));
    strengthChanged();
}

void ConcretePresets::strengthChanged()
{
    // A new class or code: the block's factors of the class, until typed.
    factorsTyped_ = false;
    // The block factors are recomputed from the current code and fck and written into the boxes,
    // replacing any typed ones.
    const ConcreteStrains s = concreteStrains(code(), fck());
    const bool wasQuiet = quiet_;
    quiet_ = true;
    setQuietly(depth_, shownNumber(s.blockDepth));
    setQuietly(stress_, shownNumber(s.blockStress));
    quiet_ = wasQuiet;
    showShapeRows();
}

void ConcretePresets::showShapeRows()
{
    // The shape combo's items follow the ConcreteShape order, which this cast relies on. The block
    // rows show only for StressBlock and the confinement rows only for Confined. The trailing
    // controlChanged refills after a shape change.
    const auto shape = static_cast<ConcreteShape>(shape_->currentIndex());
    const bool block = shape == ConcreteShape::StressBlock;
    const bool confined = shape == ConcreteShape::Confined;
    for (QLineEdit* box : {depth_, stress_}) showRow(box, block);
    for (QLineEdit* box : {rhoS_, fyh_, ke_, epsSu_}) showRow(box, confined);
    controlChanged();
}

LawPresetPanel::Chosen ConcretePresets::chosen() const
{
    Chosen out;
    ConcreteChoice c;
    c.code = code();
    c.shape = static_cast<ConcreteShape>(shape_->currentIndex());
    c.fck = fck();
    // A γc that is not a number is passed as 0.
    const auto gamma = boxNumber(gamma_);
    c.gammaC = gamma.value_or(0);
    // Factors not typed by hand, or a shape other than StressBlock, leave the block factors unset
    // in the choice.
    if (factorsTyped_ && c.shape == ConcreteShape::StressBlock) {
        c.blockDepth = boxNumber(depth_).value_or(0);
        c.blockStress = boxNumber(stress_).value_or(0);
    }
    if (c.shape == ConcreteShape::Confined) {
        // An unreadable confinement box is passed as -1, unlike the 0 used for γc.
        c.rhoS = boxNumber(rhoS_).value_or(-1);
        c.fyh = boxNumber(fyh_).value_or(-1);
        c.ke = boxNumber(ke_).value_or(-1);
        c.epsSu = boxNumber(epsSu_).value_or(-1);
    }
    out.law = concreteLaw(c);
    out.text = choiceText(c, model_.units.text);
    out.description = describe(c);
    return out;
}

bool ConcretePresets::showChoiceText(const std::string& text, std::string& unitPair)
{
    // Order matters below. codeChanged and strengthChanged each reset γc or the factors, so the
    // stored γc, shape and factors are written only after them.
    const auto held = heldConcreteChoice(text, model_.concrete);
    if (!held) return false;
    const ConcreteChoice& c = held->choice;
    setQuietly(code_, int(c.code));
    codeChanged();
    if (c.code == ConcreteCode::Aci318) {
        setQuietly(fc_, shownNumber(c.fck));
    } else {
        // The class is found by its fck. If several classes share that value, the last one wins.
        // If none matches, the class combo keeps its current index.
        for (std::size_t i = 0; i < concreteClasses().size(); ++i)
            if (concreteClasses()[i].fck == c.fck) setQuietly(class_, int(i));
    }
    setQuietly(gamma_, shownNumber(c.gammaC));
    setQuietly(shape_, int(c.shape));
    strengthChanged();
    // The stored factors are optional. If either is present, a missing one takes the class
    // default, and factorsTyped_ is set again because strengthChanged cleared it, so chosen()
    // passes the factors on.
    if (c.blockDepth || c.blockStress) {
        const ConcreteStrains s = concreteStrains(c.code, c.fck);
        setQuietly(depth_, shownNumber(c.blockDepth.value_or(s.blockDepth)));
        setQuietly(stress_, shownNumber(c.blockStress.value_or(s.blockStress)));
        factorsTyped_ = true;
    }
    if (c.shape == ConcreteShape::Confined) {
        setQuietly(rhoS_, shownNumber(c.rhoS));
        setQuietly(fyh_, shownNumber(c.fyh));
        setQuietly(ke_, shownNumber(c.ke));
        setQuietly(epsSu_, shownNumber(c.epsSu));
    }
    unitPair = held->unitPair;
    return true;
}

// ---------------------------------------------------------------------------

SteelPresets::SteelPresets(LawDialog& dialog, SectionModel& model) : LawPresetPanel(dialog, model, model.steelChoice)
{
    grade_ = new QComboBox;
    // chosen() casts the grade index to SteelGrade, so the items must follow the enum's order.
    for (SteelGrade g : {SteelGrade::B450C, SteelGrade::B450A, SteelGrade::B500B, SteelGrade::AciGrade60})
        grade_->addItem(QString::fromLatin1(gradeName(g)));
    gamma_ = numberBox("GammaS");
    // The B450C gamma matches the first grade item, which is current on construction.
    gamma_->setText(shownNumber(defaultGammaS(SteelGrade::B450C)));
    branch_ = new QComboBox;
    addSaidItem(branch_, "orizzontale, εud = 0.9 εuk (legame 2)");
    addSaidItem(branch_, "inclinato fino a k fyd a εud (legame 3)");
    addRow(QStringLiteral("Acciaio"), grade_, "Grado");
    addRow(QStringLiteral("\u03B3s"), gamma_, "GammaS");
    addRow(QStringLiteral("Ramo"), branch_, "Ramo");
    // The grade's own gamma_s; ACI Grade 60 has the horizontal branch only.
    connect(grade_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const auto grade = static_cast<SteelGrade>(index);
        const bool wasQuiet = quiet_;
        quiet_ = true;
        gamma_->setText(shownNumber(defaultGammaS(grade)));
        if (grade == SteelGrade::AciGrade60) branch_->setCurrentIndex(0);
        quiet_ = wasQuiet;
        branch_->setEnabled(grade != SteelGrade::AciGrade60);
        controlChanged();
    });
    connect(branch_, &QComboBox::currentIndexChanged, this, &SteelPresets::controlChanged);
}

LawPresetPanel::Chosen SteelPresets::chosen() const
{
    const SteelChoice c{static_cast<SteelGrade>(grade_->currentIndex()), boxNumber(gamma_).value_or(0),
                        static_cast<SteelBranch>(branch_->currentIndex())};
    return {steelLaw(c), choiceText(c, model_.units.text), describe(c)};
}

bool SteelPresets::showChoiceText(const std::string& text, std::string& unitPair)
{
    const auto held = heldSteelChoice(text, model_.steel);
    if (!held) return false;
    // The grade is set quietly, so the grade handler neither overwrites the stored γs nor fills.
    // The branch's enabled state is therefore set here by hand.
    setQuietly(grade_, int(held->choice.grade));
    branch_->setEnabled(held->choice.grade != SteelGrade::AciGrade60);
    setQuietly(gamma_, shownNumber(held->choice.gammaS));
    setQuietly(branch_, int(held->choice.branch));
    unitPair = held->unitPair;
    return true;
}

}  // namespace velmora
