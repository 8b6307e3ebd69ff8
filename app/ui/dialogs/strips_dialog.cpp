// The FRP strip dialog: start point, end point and thickness of each strip.
#include "app/ui/dialogs/strips_dialog.h"

#include "app/ui/dialogs/entry_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velmora {

namespace {

// The column order of the "estremi" grid: an edit in column c is stored through the c-th member
// here, so X in, Y in, X fin, Y fin and Spess must stay in the same order as the grid's captions.
const RowColumns<StripRow, 5> kStripColumns{&StripRow::xIn, &StripRow::yIn, &StripRow::xFin,
                                            &StripRow::yFin, &StripRow::spess};

}  // namespace

StripsDialog::StripsDialog(SectionModel& model, QWidget* parent)
    : EntryDialog(QStringLiteral("frp"), parent), model_(model), list_(grid_, model.strips, kStripColumns)
{
    auto* heading = new QLabel(QStringLiteral("Caratteristiche Geometriche Fibre"), this);
    heading->setObjectName(QStringLiteral("Heading"));
    heading->setStyleSheet(QStringLiteral("font-weight: bold;"));
    auto* countLabel = new QLabel(QStringLiteral("N° di Segmenti"), this);
    countLabel->setObjectName(QStringLiteral("Label1(2)"));
    text2_ = new QLineEdit(this);
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setFixedWidth(90);
    text2_->setAlignment(Qt::AlignRight);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLabel);
    countRow->addWidget(text2_);
    countRow->addStretch();
    grid_ = new EntryGrid(QStringLiteral("estremi"),
                          {QStringLiteral("X in"), QStringLiteral("Y in"), QStringLiteral("X fin"),
                           QStringLiteral("Y fin"), QStringLiteral("Spess")},
                          this);
    grid_->setMinimumSize(460, 240);
    command1_ = new QPushButton(QStringLiteral("CONFERMA"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setAutoDefault(false);

    setConfirmButton(command1_);
    keepReturn(text2_);
    // The strip count and the strip list are handed over as one group, with loadFromModel as the
    // way to refill the controls from them.
    setEditedGroup(model_, [](auto& m) { return std::tie(m.stripCount, m.strips); }, [this] { loadFromModel(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(makeCancelButton());
    buttons->addWidget(command1_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading, 0, Qt::AlignHCenter);
    layout->addLayout(countRow);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    connect(text2_, &QLineEdit::textChanged, this, &StripsDialog::resizeToCount);
    // Only a finished edit becomes the accepted count; the row grower and followCount get it as
    // the count to come back to when a typed count is refused.
    connect(text2_, &QLineEdit::editingFinished, this, [this] { acceptedCount_ = text2_->text(); });
    grid_->setRowGrower(countGrower(text2_, RowListKind::Strips, acceptedCount_));
    watchNumberBox(text2_);
    connect(grid_, &EntryGrid::cellEdited, this, [this](int row, int column, const QString& value) {
        storeCell(model_.strips, kStripColumns, row, column, value);
    });
    connect(command1_, &QPushButton::clicked, this, &StripsDialog::confirm);

    loadFromModel();
}

void StripsDialog::loadFromModel()
{
    {
        // The blocker stops setText from firing textChanged, so resizeToCount does not run while
        // the count is being reloaded; the accepted count and the grid rows are refreshed only
        // after it.
        const QSignalBlocker quiet(text2_);
        text2_->setText(QString::fromStdString(model_.stripCount));
    }
    acceptedCount_ = text2_->text();
    list_.reload();
}

void StripsDialog::resizeToCount()
{
    list_.followCount(text2_, RowListKind::Strips, model_.stripCount, acceptedCount_);
}

void StripsDialog::confirm()
{
    // Nothing is checked here: the flag is set before the dialog hides and before listeners hear
    // confirmed.
    model_.flags.stripsConfirmed = true;
    hide();
    emit confirmed();
}

}  // namespace velmora
