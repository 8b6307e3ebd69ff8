// The FRP material dialog; the solver applies the tension-only FRP law 1.
#include "app/ui/dialogs/frp_law_dialog.h"

#include "app/ui/dialogs/entry_grid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {

FrpLawDialog::FrpLawDialog(SectionModel& model, QWidget* parent)
    : EntryDialog(QStringLiteral("MatFRP"), parent), model_(model)
{
    auto* heading = new QLabel(QStringLiteral("Caratteristiche Meccaniche Fibre"), this);
    heading->setObjectName(QStringLiteral("Heading"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Each box writes its text straight into the model string it is bound to on every change, so
    // the model holds what was typed even before CONFERMA. The lambda keeps a reference to that
    // string, so the model must outlive the dialog.
    auto makeRow = [this](const char* labelName, const QString& caption, const char* boxName,
                          std::string& value, QFormLayout* form) {
        auto* label = new QLabel(caption, this);
        label->setObjectName(QString::fromLatin1(labelName));
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setFixedWidth(110);
        box->setAlignment(Qt::AlignRight);
        connect(box, &QLineEdit::textChanged, this,
                [&value](const QString& typed) { value = typed.toStdString(); });
        form->addRow(label, box);
        watchNumberBox(box);
        return box;
    };
    auto* form = new QFormLayout;
    // Both rows are bound to model fields. loadFromModel fills the same two boxes from the same
    // two fields, so the two must change together.
    text5_ = makeRow("Label1(5)", QStringLiteral("Modulo Elastico"), "Text5", model_.frpModulus, form);
    text6_ = makeRow("Label1(6)", QStringLiteral("Deformazione Ultima"), "Text6",
                     model_.frpUltimateStrain, form);
    auto* command1 = new QPushButton(QStringLiteral("CONFERMA"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setAutoDefault(false);
    // The flag is set before the dialog hides and emits confirmed(), so anything reacting to the
    // signal already sees the material as confirmed.
    connect(command1, &QPushButton::clicked, this, [this] {
        model_.flags.frpMaterialConfirmed = true;
        hide();
        emit confirmed();
    });

    setConfirmButton(command1);
    // Hands EntryDialog the two FRP fields this dialog edits, and loadFromModel as the way to
    // refresh the boxes from them.
    setEditedGroup(model_, [](auto& m) { return std::tie(m.frpModulus, m.frpUltimateStrain); },
                   [this] { loadFromModel(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeCancelButton());
    buttons->addWidget(command1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The boxes are filled only after every widget and connection exists.
    loadFromModel();
}

void FrpLawDialog::loadFromModel()
{
    // Signals are blocked while the boxes are filled, so the textChanged handlers do not copy each
    // value straight back into the model.
    const QSignalBlocker q5(text5_), q6(text6_);
    text5_->setText(QString::fromStdString(model_.frpModulus));
    text6_->setText(QString::fromStdString(model_.frpUltimateStrain));
}

}  // namespace velmora
