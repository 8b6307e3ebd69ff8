// The material law dialogs: a law type and up to three pairs of a strain and
// a modulus (or strength). Enter applies the type: exactly the fields that
// law uses are enabled, some relabelled. `LawDialog` is the block both the
// concrete and the steel dialog share; `ConcreteLawDialog` is the concrete one.
#pragma once

#include "app/ui/dialogs/entry_dialog.h"
#include "app/model/section_model.h"

#include <array>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QPushButton;

namespace velmora {

class PictureWindow;
class ConcretePresets;

// Fields of a law record: the law type and six parameters.
inline constexpr int kLawFields = int(std::tuple_size_v<LawTexts>);

class LawDialog : public EntryDialog {
    Q_OBJECT
public:
    void loadFromModel();        // refill the seven boxes from the working texts
    // All six parameter labels and boxes disabled; only the law type stays enabled.
    void disableParameters();
    // Enter in any box: enables the fields of the law type typed.
    virtual void applyLawType() = 0;

    // Box and label of a field in the law record order: 0 is the law type,
    // then Eps 1, E1, Eps 2, E2, Eps 3, E3.
    QLineEdit* box(int field) const { return boxes_[std::size_t(field)]; }
    QLabel* label(int field) const { return labels_[std::size_t(field)]; }

    // Fills the seven boxes with a law chosen elsewhere (from a design code)
    // and enables the fields of its type; not an edit of the boxes.
    void fillLaw(const LawTexts& law);

signals:
    void confirmed();
    // A box changed other than by fillLaw or loadFromModel: typed or pasted.
    void lawEdited();
    // The boxes were refilled from the model (a project opened, units changed).
    void lawLoaded();

protected:
    LawDialog(const QString& objectName, const QString& heading, SectionModel& model,
              LawTexts& texts, PictureWindow* (*makeHelp)(QWidget*), QWidget* parent);
    // Confirms the law into the model's confirmed copy and progress flag.
    virtual void confirmLaw() = 0;
    // Law types in the catalogue of this material: 1 to lawTypes().
    virtual int lawTypes() const = 0;
    // Enables the first `fields` parameters in the law record order.
    void enableParameters(int fields);
    // Enables and names the fields of a law type from 1 to 8.
    void applyKnownType(int lawType);
    QString typeText() const;
    // The "Da normativa" choice beside the law type, its panel under it.
    void addPresetChoice(QWidget* besideType, QWidget* belowType);

    SectionModel& model_;
    QLabel* instruction_;

private:
    void confirm();

    LawTexts& texts_;
    std::array<QLineEdit*, kLawFields> boxes_{};
    std::array<QLabel*, kLawFields> labels_{};
    PictureWindow* help_ = nullptr;
    PictureWindow* (*makeHelp_)(QWidget*);
    QHBoxLayout* typeRow_ = nullptr;
    QVBoxLayout* layout_ = nullptr;
    bool filling_ = false;
};

class ConcreteLawDialog : public LawDialog {
    Q_OBJECT
public:
    explicit ConcreteLawDialog(SectionModel& model, QWidget* parent = nullptr);
    void applyLawType() override;
    static QString typeMessage();

protected:
    void confirmLaw() override;
    int lawTypes() const override;

private:
    PictureWindow* confinedPicture_ = nullptr;
    ConcretePresets* presets_ = nullptr;
};

}  // namespace velmora
