/*
 * Builds the "Elaborazioni" band in one grid and turns its button clicks into signals; it starts
 * no run and opens no window. The constructor first creates the buttons in tab order and then
 * places them. buildStateButton must come after Command8 is in the grid, because it lifts that
 * button out of its cell. showProgress enables the view, export and table buttons from the model's
 * progress flags, while showRunning and showIdle switch the three analysis buttons. The
 * ultimate-moment boxes keep ultimateTexts_ together with the RunStamp they came from, and
 * holdUltimateAgainstData checks that stamp against the model again, blanking the boxes while the
 * data differ.
 */
#include "app/ui/main/results_band.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/lang/language.h"
#include "app/results/moment_boxes.h"
#include "app/ui/main/main_controls.h"
#include "app/ui/said.h"

namespace velmora {
namespace {

// The texts of the band, in one place for the translations.
const char* const kRunning = "Calcolo in corso: %1...";
// %1 takes the analysis name given to showRunning.
const char* const kRunningTip = "Attendere la fine del calcolo in corso (%1).";
const char* const kUltimateBelongsTo = "Momenti ultimi per %1";
// The normal note is near-black; the stale style, red and bold, serves both for changed data and
// for the problem refuseUltimate shows.
const QString kNoteStyle = QStringLiteral("QLabel { color: #202020; }");
const QString kStaleNoteStyle = QStringLiteral("QLabel { color: #c00000; font-weight: bold; }");

// The result boxes in the order of the values they show.
struct ResultBox {
    // The object name through which findChild reaches the box.
    const char* name;
    const char* label;   // rich text
    const char* tip;
};
// Indexed like the texts of showUltimate: 0 Mx, 1 My, 2 concrete strain, 3 steel strain, 4 to 6
// the axial forces.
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
// Example: box 5 (N max) has row 1 and column 1, so buildUltimateBoxes puts its label in grid
// column 2 and the box in column 3.
const int kResultColumn[7] = {0, 1, 2, 3, 0, 1, 2};
// The strain boxes: window-colour text on red (concrete) and blue (steel).
const QColor kConcreteStrainBack(255, 0, 0);
const QColor kSteelStrainBack(0, 0, 255);
// Indices into kResultBoxes of the two strain boxes that colourBox paints.
constexpr int kConcreteStrainBox = 2;
constexpr int kSteelStrainBox = 3;
// Room for a moment to two decimals (the box scrolls for the rest, the
// leading digits in sight), so that the band fits a screen 1280 pixels wide.
const QString kWidestResult = QStringLiteral("-450648508.96");
// Pixels added to the measured text width for the box's frame and margins.
constexpr int kResultBoxPadding = 14;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A green triangle pointing right, drawn at run time, that marks the three buttons that start an
// analysis.
QIcon analysisIcon()
{
    QPixmap pixmap(16, 16);
    // The transparent fill leaves only the triangle visible on the button.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 120, 0));
    p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
    return QIcon(pixmap);
}

// The Text role takes the palette's Window colour, so the digits are drawn in the window
// background's colour rather than the usual text colour.
void colourBox(QLineEdit* box, const QColor& back)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, palette.color(QPalette::Window));
    box->setPalette(palette);
}

}  // namespace

// All four confirmations are needed; any one false keeps both table buttons off.
bool loadCasesReady(const ProgressFlags& f)
{
    return f.sectionConfirmed && f.barsConfirmed && f.concreteConfirmed && f.steelConfirmed;
}

// The band is a QFrame child of `parent`, so Qt deletes it with its widgets; this object belongs
// to `owner` and only refers to the model, which must outlive it.
ResultsBand::ResultsBand(const SectionModel& model, QWidget* parent, QObject* owner) : QObject(owner), model_(model)
{
    auto* band = new QFrame(parent);
    band_ = band;
    band->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(band);
    outer->addWidget(makeHeading(QStringLiteral("Label7(0)"), QStringLiteral("Elaborazioni"), band));
    auto* grid = new QGridLayout;
    outer->addLayout(grid);

    // Created in the order the Tab key visits them.
    ultimateButton_ = makeButton(QStringLiteral("Command1(0)"), QStringLiteral("Momenti Ultmi"),
                                 QStringLiteral("Avvia il calcolo dei momenti ultimi"), band);
    ultimateButton_->setIcon(analysisIcon());
    ultimateViewButton_ = makeButton(QStringLiteral("Command8"), QStringLiteral("Visualizza "),
                                     QStringLiteral("Visualizza i valori dei Momenti Ultimi"), band);
    domainButton_ = makeButton(QStringLiteral("Command4"), QStringLiteral("Dominio Mx-My"),
                               QStringLiteral("Avvia la costruzione del dominio di interazione"), band);
    domainButton_->setIcon(analysisIcon());
    domainViewButton_ = makeButton(QStringLiteral("Command7"), QStringLiteral("Visualizza"),
                                   QStringLiteral("Visualizza il dominio di interazione"), band);
    domainExportButton_ = makeButton(QStringLiteral("Excel_Dominio(1)"), QStringLiteral("Esporta in .xls"), {}, band);
    curvatureButton_ = makeButton(QStringLiteral("Command3"), QStringLiteral("Diagramma Momento Curvatura"),
                                  QStringLiteral("Avvia la costruzione del diagramma Momento-Curvatura"), band);
    curvatureButton_->setIcon(analysisIcon());
    const QString curvatureTip = QStringLiteral("Visualizza il diagramma Momento-Curvatura");
    curvatureViewButton_ =
        makeButton(QStringLiteral("momen"), QStringLiteral("Visualizza Diagramma Complessivo"), curvatureTip, band);
    curvatureXButton_ =
        makeButton(QStringLiteral("Command11"), QStringLiteral("Visualizza Componente X"), curvatureTip, band);
    curvatureYButton_ =
        makeButton(QStringLiteral("Command12"), QStringLiteral("Visualizza Componente Y"), curvatureTip, band);
    curvatureExportButton_ = makeButton(QStringLiteral("Command18(0)"), QStringLiteral(" Esporta in .xls"), {}, band);

    // Row 0 holds the ultimate buttons and the result group (columns 2 to 5), row 1 the domain
    // buttons, row 2 the curvature buttons and ESCI in column 6, row 3 the table buttons.
    grid->addWidget(ultimateButton_, 0, 0);
    grid->addWidget(ultimateViewButton_, 0, 1);
    // Must follow the addWidget of ultimateViewButton_, because it reads that button's cell.
    buildStateButton(grid);
    grid->addWidget(domainButton_, 1, 0);
    grid->addWidget(domainViewButton_, 1, 1);
    grid->addWidget(domainExportButton_, 1, 2);
    grid->addWidget(curvatureButton_, 2, 0);
    grid->addWidget(curvatureViewButton_, 2, 1);
    grid->addWidget(curvatureXButton_, 2, 2);
    grid->addWidget(curvatureYButton_, 2, 3);
    grid->addWidget(curvatureExportButton_, 2, 4);
    // Column 5 takes the spare width, so the buttons stay packed on the left.
    grid->setColumnStretch(5, 1);
    buildUltimateBoxes(grid);
    buildTableButtons(grid);
    buildStatus(grid);

    QPushButton* exitButton = makeButton(QStringLiteral("Command10"), QStringLiteral("ESCI"), {}, band);
    exitButton->setMinimumWidth(100);
    // ESCI sits in column 6 under the status column, pushed to the right.
    grid->addWidget(exitButton, 2, 6, Qt::AlignRight);
    connectButtons(exitButton);
}

void ResultsBand::buildStateButton(QGridLayout* grid)
{
    stateButton_ = new QPushButton(QStringLiteral("Stato ultimo"), band_);
    stateButton_->setObjectName(QStringLiteral("CommandStato"));
    stateButton_->setToolTip(QStringLiteral("Visualizza lo stato ultimo: asse neutro, zona compressa, "
                                            "deformazioni e tensioni delle barre"));
    // Disabled until showProgress finds an ultimate-moment or moment-curvature result.
    stateButton_->setEnabled(false);
    // Under Command8, in its own cell of the band.
    int row = 0, column = 0, rows = 1, columns = 1;
    // getItemPosition gives Command8's cell (row 0, column 1 here); the button is taken out and
    // put back with "Stato ultimo" in a vertical layout at that same cell, so the two share one
    // grid cell.
    grid->getItemPosition(grid->indexOf(ultimateViewButton_), &row, &column, &rows, &columns);
    grid->removeWidget(ultimateViewButton_);
    auto* cell = new QVBoxLayout;
    cell->setSpacing(3);
    cell->addWidget(ultimateViewButton_);
    cell->addWidget(stateButton_);
    grid->addLayout(cell, row, column, rows, columns);
}

void ResultsBand::buildUltimateBoxes(QGridLayout* grid)
{
    // The seven boxes of the ultimate moments beside "Momenti Ultmi" and its
    // "Visualizza ", with the units they are written in.
    auto* group = new QWidget(band_);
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

        // Measured with each box's own font metrics, so the width follows the font actually in
        // use.
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(kWidestResult) + kResultBoxPadding);
        auto* label = new QLabel(QString::fromLatin1(r.label), group);
        label->setTextFormat(Qt::RichText);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        // Labels go to the even grid columns and boxes to the odd column after them: column c of
        // kResultColumn becomes columns 2c and 2c+1.
        boxes->addWidget(label, kResultRow[i], 2 * kResultColumn[i]);
        boxes->addWidget(box, kResultRow[i], 2 * kResultColumn[i] + 1);
        ultimateBoxes_[i] = box;
    }
    // Painted after the loop, once ultimateBoxes_ holds every box.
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
    // The note spans all eight columns of a third row under the boxes and wraps, so a long list of
    // changes does not widen the band.
    ultimateNote_ = new QLabel(group);
    ultimateNote_->setObjectName(QStringLiteral("UltimateNote"));
    ultimateNote_->setWordWrap(true);
    boxes->addWidget(ultimateNote_, 2, 0, 1, 8);
    // The group fills columns 2 to 5 of row 0, beside "Momenti Ultmi" and its view buttons.
    grid->addWidget(group, 0, 2, 1, 4);
}

void ResultsBand::buildTableButtons(QGridLayout* grid)
{
    loadCasesButton_ = new QPushButton(QStringLiteral("Verifiche"), band_);
    loadCasesButton_->setObjectName(QStringLiteral("CommandVerifiche"));
    loadCasesButton_->setToolTip(QStringLiteral("Verifica di una tabella di casi di carico (N, Mx, My): per ogni caso "
                                                "il momento resistente nella sua direzione e l'utilizzo"));
    grid->addWidget(loadCasesButton_, 3, 0);

    surfaceButton_ = new QPushButton(band_);
    surfaceButton_->setObjectName(QStringLiteral("CommandSuperficie"));
    sayText(surfaceButton_, "Superficie N-Mx-My");
    sayToolTip(surfaceButton_, "Superficie di interazione N-Mx-My della sezione, sua sezione a N e "
                               "diagramma N-M, con i casi di carico di Verifiche");
    grid->addWidget(surfaceButton_, 3, 1);
}

void ResultsBand::buildStatus(QGridLayout* grid)
{
    runProgress_ = new QProgressBar(band_);
    runProgress_->setObjectName(QStringLiteral("SolverProgress"));
    // A range of 0..1 at value 0 draws an empty bar; a range of 0..0 would make Qt draw a busy
    // indicator, which showSolverSteps uses for a total of 0.
    runProgress_->setRange(0, 1);
    runProgress_->setValue(0);
    runProgress_->setTextVisible(false);
    runProgress_->setMinimumWidth(140);
    runStatus_ = makeLabel(QStringLiteral("SolverStatus"), {}, band_);
    runStatus_->setMinimumWidth(140);
    runStatus_->setWordWrap(true);
    auto* statusColumn = new QVBoxLayout;
    statusColumn->addWidget(runProgress_);
    statusColumn->addWidget(runStatus_);
    // The status column spans rows 0 and 1 of column 6, above ESCI.
    grid->addLayout(statusColumn, 0, 6, 2, 1);
}

void ResultsBand::connectButtons(QPushButton* exitButton)
{
    // The helper drops clicked's checked flag, because the target signals take no argument.
    auto says = [this](QPushButton* button, void (ResultsBand::*wanted)()) {
        connect(button, &QPushButton::clicked, this, wanted);
    };
    says(ultimateViewButton_, &ResultsBand::ultimateViewWanted);
    says(stateButton_, &ResultsBand::stateWanted);
    says(loadCasesButton_, &ResultsBand::loadCasesWanted);
    says(surfaceButton_, &ResultsBand::surfaceWanted);
    says(exitButton, &ResultsBand::exitWanted);
    says(curvatureExportButton_, &ResultsBand::curvatureExportWanted);
    says(domainExportButton_, &ResultsBand::domainExportWanted);
    says(domainViewButton_, &ResultsBand::domainViewWanted);
    const std::pair<QPushButton*, AnalysisCode> analyses[] = {{ultimateButton_, AnalysisCode::UltimateMoments},
                                                              {domainButton_, AnalysisCode::InteractionDomain},
                                                              {curvatureButton_, AnalysisCode::MomentCurvature}};
    // `code = code` copies the structured binding into the lambda, since before C++20 a structured
    // binding cannot be captured by name.
    for (const auto& [button, code] : analyses)
        connect(button, &QPushButton::clicked, this, [this, code = code] { emit analysisWanted(code); });
    const std::pair<QPushButton*, CurvatureComponent> curvatures[] = {{curvatureXButton_, CurvatureComponent::X},
                                                                      {curvatureYButton_, CurvatureComponent::Y},
                                                                      {curvatureViewButton_,
                                                                       CurvatureComponent::Combined}};
    for (const auto& [button, component] : curvatures)
        connect(button, &QPushButton::clicked, this,
                [this, component = component] { emit curvatureViewWanted(component); });
}

void ResultsBand::showProgress()
{
    const ProgressFlags& f = model_.flags;
    ultimateViewButton_->setEnabled(f.ultimateViewable);
    // Either flag is enough, matching the two run kinds MainWindow::showUltimateState accepts.
    stateButton_->setEnabled(f.ultimateViewable || f.curvatureViewable);
    domainViewButton_->setEnabled(f.domainViewable);
    domainExportButton_->setEnabled(f.domainViewable);
    for (QPushButton* b : {curvatureViewButton_, curvatureXButton_, curvatureYButton_, curvatureExportButton_})
        b->setEnabled(f.curvatureViewable);
    // Both table buttons share one rule, loadCasesReady.
    loadCasesButton_->setEnabled(loadCasesReady(f));
    surfaceButton_->setEnabled(loadCasesReady(f));
}

void ResultsBand::showRunning(const QString& analysis)
{
    runStatus_->setText(tx(kRunning).arg(analysis));
    // Only the three analysis buttons wait; the view and export buttons keep the state
    // showProgress gave them.
    for (QPushButton* b : {ultimateButton_, domainButton_, curvatureButton_}) {
        b->setEnabled(false);
        b->setToolTip(tx(kRunningTip).arg(analysis));
    }
}

void ResultsBand::showIdle()
{
    // Their tooltips as the language of the run gives them.
    ultimateButton_->setToolTip(qs(currentCaptions().text(53)));
    domainButton_->setToolTip(qs(currentCaptions().text(55)));
    curvatureButton_->setToolTip(qs(currentCaptions().text(57)));
    // All three are enabled whatever the progress flags say.
    for (QPushButton* b : {ultimateButton_, domainButton_, curvatureButton_}) b->setEnabled(true);
}

void ResultsBand::setStatus(const QString& text) { runStatus_->setText(text); }

void ResultsBand::showSolverSteps(int done, int total)
{
    // A total of 0 gives the range 0..0, which Qt draws as a busy indicator.
    runProgress_->setRange(0, total);
    runProgress_->setValue(done);
}

void ResultsBand::finishSolverSteps(bool success)
{
    // Example: after showSolverSteps(0, 0) the maximum is 0, so the range becomes 0..1; success
    // then sets value 1, a full bar, and failure leaves 0, an empty bar. A counted run of 7 steps
    // keeps 0..7, success filling it to 7 and failure keeping the steps done.
    if (runProgress_->maximum() == 0) runProgress_->setRange(0, 1);
    if (success) runProgress_->setValue(runProgress_->maximum());
}

void ResultsBand::showUltimate(const std::array<std::string, 7>& texts, const std::optional<RunStamp>& run)
{
    // The texts are stored before any check, so holdUltimateAgainstData can show them again once
    // the data match.
    ultimateTexts_ = texts;
    ultimateShown_ = run;
    // With a stamp, the boxes are filled only through holdUltimateAgainstData, which compares the
    // stamp with the model first; without one, the texts are shown with no note.
    if (ultimateShown_) {
        holdUltimateAgainstData();
        return;
    }
    ultimateNote_->clear();
    for (int i = 0; i < 7; ++i) {
        ultimateBoxes_[i]->setText(qs(ultimateTexts_[i]));
        ultimateBoxes_[i]->setCursorPosition(0);   // the leading digits in sight
    }
}

void ResultsBand::refuseUltimate(const QString& problem)
{
    // Dropping the stamp makes later calls of holdUltimateAgainstData clear the note instead of
    // bringing old values back.
    ultimateShown_.reset();
    for (QLineEdit* box : ultimateBoxes_) box->clear();
    ultimateNote_->setStyleSheet(kStaleNoteStyle);
    ultimateNote_->setText(problem);
}

void ResultsBand::holdUltimateAgainstData()
{
    // No stamp: nothing to hold against, so any earlier note goes.
    if (!ultimateShown_) {
        ultimateNote_->clear();
        return;
    }
    // changesSince lists what differs between the stamped run's data and the model; an empty list
    // means the values still answer the data on screen.
    const std::vector<std::string> changes = changesSince(*ultimateShown_, model_);
    const bool current = changes.empty();
    for (int i = 0; i < 7; ++i) {
        // Stale values are blanked but kept in ultimateTexts_, so undoing the edit brings them
        // back at the next call.
        ultimateBoxes_[i]->setText(current ? qs(ultimateTexts_[i]) : QString());
        ultimateBoxes_[i]->setCursorPosition(0);
    }
    ultimateNote_->setStyleSheet(current ? kNoteStyle : kStaleNoteStyle);
    ultimateNote_->setText(current ? tx(kUltimateBelongsTo).arg(qs(belongsToText(*ultimateShown_)))
                                   : qs(staleNote(*ultimateShown_, changes)));
}

void ResultsBand::showUltimateUnits()
{
    // The label follows model_.units.text at each call; the minimum width set in
    // buildUltimateBoxes keeps the layout still.
    ultimateUnits_->setText(qs(ultimateUnitsText(model_.units.text)));
}

}  // namespace velmora
