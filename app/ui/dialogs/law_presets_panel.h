// The "Da normativa" choice of the law dialogs: beside the law type a choice
// between "personalizzato" (the boxes as typed) and "Da normativa" (the law
// of a code class, converted to the model's unit pair); under it the choice's
// controls and the label that names the class and code the boxes hold.
// Typing into any box of the law turns the choice back to "personalizzato".
#pragma once

#include <QWidget>

#include <optional>
#include <string>

#include "app/model/law_presets.h"
#include "app/model/section_model.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;

namespace velmora {

class LawDialog;

class LawPresetPanel : public QWidget {
    Q_OBJECT
public:
    // The choice and its caption, to be placed beside the law type.
    QWidget* choiceRow() const { return choiceRow_; }
    QComboBox* choice() const { return choice_; }
    // Shows the model's choice, or "personalizzato" when the law no longer
    // holds it.
    void showModelChoice();

    static QString customText();   // "personalizzato"
    static QString presetText();   // "Da normativa"

protected:
    LawPresetPanel(LawDialog& dialog, SectionModel& model, std::string& choiceText);
    void changeEvent(QEvent* event) override;

    // The law of the controls and the text of the choice, in MPa; an error
    // in the law for a control that does not hold a usable value.
    struct Chosen {
        PresetLaw law;
        std::string text;   // choiceText() for the model's unit pair
        std::string description;
    };
    virtual Chosen chosen() const = 0;
    // Sets the controls to the choice of the text; false when the text names
    // no choice the law still holds (the unit pair it was filled in then
    // goes to `unitPair`).
    virtual bool showChoiceText(const std::string& text, std::string& unitPair) = 0;

    // A row of the choice's controls: caption (the buddy of its control).
    QLabel* addRow(const QString& caption, QWidget* control, const char* objectName);
    QLineEdit* numberBox(const char* objectName);
    void showRow(QWidget* control, bool shown);
    // Fills the law from the controls, when "Da normativa" is chosen.
    void fill();
    // Any control of the choice changed.
    void controlChanged();

    SectionModel& model_;
    bool quiet_ = false;   // controls being set from a choice: no fill

private:
    void setChoice(bool preset);
    void lawEdited();

    LawDialog& dialog_;
    std::string& choiceText_;
    QWidget* choiceRow_;
    QComboBox* choice_;
    QWidget* details_;
    QFormLayout* form_;
    QLabel* summary_;
    QLabel* note_;
};

// Concrete: code, class (f'c for ACI 318), gamma_c and shape; the block's two
// factors; the confinement of law 8.
class ConcretePresets : public LawPresetPanel {
    Q_OBJECT
public:
    ConcretePresets(LawDialog& dialog, SectionModel& model);

protected:
    Chosen chosen() const override;
    bool showChoiceText(const std::string& text, std::string& unitPair) override;

private:
    void codeChanged();
    void strengthChanged();
    void showShapeRows();
    ConcreteCode code() const;
    double fck() const;

    QComboBox* code_;
    QComboBox* class_;
    QLineEdit* fc_;
    QLineEdit* gamma_;
    QComboBox* shape_;
    QLineEdit* depth_;
    QLineEdit* stress_;
    QLineEdit* rhoS_;
    QLineEdit* fyh_;
    QLineEdit* ke_;
    QLineEdit* epsSu_;
    QLabel* depthLabel_;
    QLabel* stressLabel_;
    bool factorsTyped_ = false;
};

// Steel: grade, gamma_s and the top branch.
class SteelPresets : public LawPresetPanel {
    Q_OBJECT
public:
    SteelPresets(LawDialog& dialog, SectionModel& model);

protected:
    Chosen chosen() const override;
    bool showChoiceText(const std::string& text, std::string& unitPair) override;

private:
    QComboBox* grade_;
    QLineEdit* gamma_;
    QComboBox* branch_;
};

}  // namespace velmora
