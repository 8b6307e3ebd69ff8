// The main window's section view and ultimate-moment results: "Visualizza
// Sezione" and a click in the drawing area draw the section in `Picture1` and
// fill the area and centroid boxes; "Visualizza " beside "Momenti Ultmi"
// fills the seven result boxes from mom.out.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "app/lang/language.h"
#include "app/ui/main/main_window.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/said.h"
#include "app/ui/section_area.h"
#include "app/pictures/section_picture.h"
#include "app/ui/analysis_process.h"
#include "app/ui/main/data_panel.h"
#include "app/results/moment_boxes.h"

namespace velmora {
namespace {

// The result boxes in the order of the values they show.
struct ResultBox {
    const char* name;
    const char* label;   // rich text
    const char* tip;
};
const ResultBox kResultBoxes[7] = {
    {"Text2(0)", "Mx", nullptr},
    {"Text3(0)", "My", nullptr},
    {"Text2(1)", "&epsilon;<sub><i>c</i></sub>", "Deformazione assunta dal cls in corrispondenza del Momento Ultimo"},
    {"Text3(1)", "&epsilon;<sub>s</sub>", "Deformazione assunta dall'acciaio  in corrispondenza del Momento Ultimo"},
    {"Text2(2)", "N min", nullptr},
    {"Text2(3)", "N max", nullptr},
    {"Text2(4)", "N cls", nullptr},
};
// Where each box stands in the group: two rows, moments and strains above,
// the axial forces below; the units right of them.
const int kResultRow[7] = {0, 0, 0, 0, 1, 1, 1};
const int kResultColumn[7] = {0, 1, 2, 3, 0, 1, 2};
// The strain boxes: window-colour text on red (concrete) and blue (steel).
const QColor kConcreteStrainBack(255, 0, 0);
const QColor kSteelStrainBack(0, 0, 255);
constexpr int kConcreteStrainBox = 2;
constexpr int kSteelStrainBox = 3;
// Room for a moment to two decimals (the box scrolls for the rest, the
// leading digits in sight), so that the band fits a screen 1280 pixels wide.
const QString kWidestResult = QStringLiteral("-450648508.96");
constexpr int kResultBoxPadding = 14;

void colourBox(QLineEdit* box, const QColor& back)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, palette.color(QPalette::Window));
    box->setPalette(palette);
}

}  // namespace

void MainWindow::buildResultViews(QWidget* band, QGridLayout* grid)
{
    // The seven boxes of the ultimate moments beside "Momenti Ultmi" and its
    // "Visualizza ", with the units they are written in.
    auto* group = new QWidget(band);
    group->setObjectName(QStringLiteral("UltimateResults"));
    auto* boxes = new QGridLayout(group);
    boxes->setContentsMargins(6, 0, 0, 0);
    boxes->setHorizontalSpacing(6);
    boxes->setVerticalSpacing(3);
    for (int i = 0; i < 7; ++i) {
        const ResultBox& r = kResultBoxes[i];
        auto* box = new QLineEdit(group);
        box->setObjectName(QString::fromLatin1(r.name));
        if (r.tip) sayToolTip(box, r.tip);

        box->setFixedWidth(box->fontMetrics().horizontalAdvance(kWidestResult) + kResultBoxPadding);
        auto* label = new QLabel(QString::fromLatin1(r.label), group);
        label->setTextFormat(Qt::RichText);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        boxes->addWidget(label, kResultRow[i], 2 * kResultColumn[i]);
        boxes->addWidget(box, kResultRow[i], 2 * kResultColumn[i] + 1);
        ultimateBoxes_[i] = box;
    }
    colourBox(ultimateBoxes_[kConcreteStrainBox], kConcreteStrainBack);
    colourBox(ultimateBoxes_[kSteelStrainBox], kSteelStrainBack);
    ultimateUnits_ = new QLabel(group);
    ultimateUnits_->setObjectName(QStringLiteral("UltimateUnits"));
    ultimateUnits_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Room for the longest pair offered, so the band keeps its layout when the
    // pair changes.
    ultimateUnits_->setMinimumWidth(
        ultimateUnits_->fontMetrics().horizontalAdvance(QStringLiteral("Momenti in Kgf\u00b7cm")) + 4);
    // In the free place of the axial-force row, so that the band fits a
    // laptop screen 1366 pixels wide.
    boxes->addWidget(ultimateUnits_, 1, 6, 1, 2);
    // The data the values belong to, or why they are no longer shown.
    ultimateNote_ = new QLabel(group);
    ultimateNote_->setObjectName(QStringLiteral("UltimateNote"));
    ultimateNote_->setWordWrap(true);
    boxes->addWidget(ultimateNote_, 2, 0, 1, 8);
    grid->addWidget(group, 0, 2, 1, 4);

    connect(ultimateViewButton_, &QPushButton::clicked, this, &MainWindow::showUltimateMoments);
    connect(data_->showSectionButton(), &QPushButton::clicked, this, &MainWindow::showSection);
    connect(data_->sectionPicture(), &SectionPicture::clicked, this, &MainWindow::showSection);
}

void MainWindow::showSection()
{
    const SectionView view = velmora::showSection(model_, data_->sectionPicture()->box());
    data_->sectionPicture()->setFigure(view.figure);
    if (view.properties) {
        const OutlineProperties& p = *view.properties;
        const std::pair<const char*, double> shown[] = {{"Text5(0)", p.xg}, {"Text6(1)", p.yg}, {"Text7", p.area}};
        for (const auto& [name, value] : shown)
            if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(name)))
                box->setText(QString::fromStdString(formatSectionProperty(value)));
    }
    if (!view.properties) {
        // No area and centroid of the outline now: none of an earlier one is left beside it.
        for (const char* name : {"Text5(0)", "Text6(1)", "Text7"})
            if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(name))) box->clear();
    }
    if (view.dataError) showErrorMessage(this, tx(kSectionDataError));

}

void MainWindow::showUltimateMoments()
{
    const ResultCheck check = resultCheck({AnalysisCode::UltimateMoments}, AnalysisCode::UltimateMoments);
    if (!check.problem.empty()) {
        // Nothing of another run or of other data is left beside the data on screen.
        ultimateShown_.reset();
        for (QLineEdit* box : ultimateBoxes_) box->clear();
        ultimateNote_->setStyleSheet(QStringLiteral("QLabel { color: #c00000; font-weight: bold; }"));
        ultimateNote_->setText(QString::fromStdString(check.problem));
        showSolverMessage(QString::fromStdString(currentCaptions().text(15)), QString::fromStdString(check.problem),
                          false);
        return;
    }
    const UltimateReading reading =
        readUltimateMoments(std::filesystem::path(workingFolder().toStdU16String()), solver_->isRunning());
    if (!reading.moments) {
        // The boxes keep what they show: numbers of an earlier run must not
        // pass for the answer to the last request.
        showSolverMessage(QString::fromStdString(currentCaptions().text(15)), QString::fromStdString(reading.message),
                          false);
        return;
    }
    ultimateTexts_ = ultimateTexts(*reading.moments);
    ultimateShown_ = check.stamp;
    if (ultimateShown_) {
        showUltimateNote();
        return;
    }
    ultimateNote_->clear();
    for (int i = 0; i < 7; ++i) {
        ultimateBoxes_[i]->setText(QString::fromStdString(ultimateTexts_[i]));
        ultimateBoxes_[i]->setCursorPosition(0);   // the leading digits in sight
    }
}

void MainWindow::refreshUltimateUnits()
{
    ultimateUnits_->setText(QString::fromStdString(ultimateUnitsText(model_.units.text)));
}

}  // namespace velmora
