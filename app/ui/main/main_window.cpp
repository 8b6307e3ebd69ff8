// The main window of Velmora and the analysis workflow.
#include "app/ui/main/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>
#include <QTime>
#include <QVBoxLayout>

#include <filesystem>

#include "app/model/program_version.h"
#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/dialogs/concrete_law_dialog.h"
#include "app/pictures/curvature_plot.h"
#include "app/model/eccentricity.h"
#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/dialogs/strips_dialog.h"
#include "app/ui/help_windows.h"
#include "app/model/law_presets.h"
#include "app/ui/dialogs/steel_law_dialog.h"
#include "app/ui/dialogs/frp_law_dialog.h"
#include "app/model/model_check.h"
#include "app/model/number_rules.h"
#include "app/model/row_lists.h"
#include "app/lang/language.h"
#include "app/ui/said.h"

#include "app/ui/analysis_process.h"
#include "app/ui/dialogs/outline_dialog.h"

namespace velmora {
namespace {

// &HFF and &HFF00: the data buttons before and after their data is confirmed.
const QColor kNotConfirmed(255, 0, 0);
const QColor kConfirmed(0, 255, 0);
// A dialog open with edits not yet confirmed (or cancelled): no run uses them.
const QColor kEditsPending(255, 200, 0);
const QColor kUnitLabel(255, 0, 0);
const QColor kDirectionLine(255, 0, 0);
constexpr int kDirectionLineWidth = 3;
constexpr int kSliderLowest = 1;
constexpr int kSliderHighest = 10;
constexpr int kSliderInitial = 10;
constexpr int kSliderLargeStep = 5;
constexpr double kSliderPerMille = 1000.0;   // position 10 is 0.01 per cent of N

const char* const kEccentricityMessage = "Attenzione le eccentricità non possono essere entrambe nulle!";

// Gives a control its name and, when there is one, its tooltip.
template <class Widget>
Widget* named(Widget* widget, const QString& name, const QString& tip = {})
{
    if (!name.isEmpty()) widget->setObjectName(name);
    if (!tip.isEmpty()) widget->setToolTip(tip);
    return widget;
}

QPushButton* makeButton(const QString& name, const QString& caption, const QString& tip, QWidget* parent)
{
    return named(new QPushButton(caption, parent), name, tip);
}

QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent)
{
    return named(new QLabel(caption, parent), name);
}

QLineEdit* makeBox(const QString& name, const QString& text, const QString& tip, QWidget* parent)
{
    return named(new QLineEdit(text, parent), name, tip);
}

QLabel* makeHeading(const QString& name, const QString& caption, QWidget* parent)
{
    QLabel* heading = makeLabel(name, caption, parent);
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.15);
    heading->setFont(font);
    return heading;
}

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

QIcon analysisIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 120, 0));
    p.drawPolygon(QPolygonF({QPointF(4, 2), QPointF(14, 8), QPointF(4, 14)}));
    return QIcon(pixmap);
}

}  // namespace

// ---------------------------------------------------------------------------
// Direction pictogram.

DirectionPicture::DirectionPicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture2"));
    setFixedSize(90, 108);
}

void DirectionPicture::setLineEnd(double x, double y)
{
    lineEnd_ = QPointF(x, y);
    update();
}

void DirectionPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRectF inner = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QRectF section = inner.adjusted(14, 14, -14, -14);
    const QPointF centre = section.center();

    // The fixed pictogram: outline, corner bars, centroid cross with its red
    // "G", and the dotted reference direction (0 degrees) up to the top edge.
    p.setPen(QPen(Qt::black, 1.5));
    p.drawRect(section);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::gray);
    const double bar = 6;
    for (const QPointF& corner : {section.topLeft() + QPointF(4, 4), section.topRight() + QPointF(-4 - bar, 4),
                                  section.bottomLeft() + QPointF(4, -4 - bar),
                                  section.bottomRight() + QPointF(-4 - bar, -4 - bar)})
        p.drawRect(QRectF(corner, QSizeF(bar, bar)));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
    p.drawLine(centre, QPointF(centre.x(), section.top()));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(centre + QPointF(-5, 0), centre + QPointF(5, 0));
    p.drawLine(centre + QPointF(0, -5), centre + QPointF(0, 5));
    p.setPen(Qt::red);
    p.drawText(centre + QPointF(4, 14), QStringLiteral("G"));

    // The direction of the external action.
    p.setPen(QPen(kDirectionLine, kDirectionLineWidth, Qt::SolidLine, Qt::RoundCap));
    const QPointF start(inner.left() + 0.5 * inner.width(), inner.top() + 0.5 * inner.height());
    const QPointF end(inner.left() + lineEnd_.x() * inner.width(), inner.top() + lineEnd_.y() * inner.height());
    p.drawLine(start, end);
}

// ---------------------------------------------------------------------------
// Main window.

MainWindow::MainWindow(QWidget* parent, const QString& programFolder)
    : QMainWindow(parent),
      programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)
{
    setObjectName(QStringLiteral("Velmora"));
    setWindowTitle(QStringLiteral("Velmora"));
    solver_ = new SolverRun(programFolder_, this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(6);
    layout->addWidget(buildDataArea(), 1);
    layout->addWidget(buildResultsBand(), 0);
    // On a small screen (1280 x 720, or a large one at 200 %) the window is
    // narrowed or shortened with scroll bars: every control stays reachable.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("MainScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(central);
    setCentralWidget(scroll);
    buildMenus();
    buildDialogs();
    connectControls();
    refreshUnitLabel();
    showProgress();
    setUpLanguage();
    watchProjectChanges();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildMenus()
{
    buildProjectMenu();
    buildLoadCasesMenu();
    buildReportMenu();
    QAction* help = menuBar()->addAction(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    connect(help, &QAction::triggered, this, [this] {
        QMessageBox::information(
            this, QStringLiteral("Velmora"),
            tx("Velmora - verifica di sezioni in cemento armato a pressoflessione deviata.\n\n"
               "Per assistenza scrivere al gruppo di sviluppo di Velmora, indicando la versione "
               "del programma e allegando il file 1.in della cartella di lavoro:\n%1")
                .arg(QDir::toNativeSeparators(workingFolder())));
    });
    QAction* info = menuBar()->addAction(QStringLiteral("Info"));
    info->setObjectName(QStringLiteral("mnuInfo"));
    connect(info, &QAction::triggered, this, [this] {
        QMessageBox::about(this, QStringLiteral("Info - Velmora %1").arg(QString::fromStdString(programVersion())),
                           tx("<b>Velmora %1</b><br>Sezioni in cemento armato (anche rinforzate con FRP) "
                              "soggette a sforzo normale e flessione deviata:<br>momenti ultimi, "
                              "dominio di interazione Mx-My, diagramma momento-curvatura.<br><br>"
                              "Programma di calcolo: RERUZAVODUR")
                               .arg(QString::fromStdString(programVersion())));
    });
}

QWidget* MainWindow::buildDataArea()
{
    auto* area = new QFrame(this);
    area->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(area);
    outer->addWidget(makeHeading(QStringLiteral("Label11"), QStringLiteral("Dati"), area));
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    // Left: units and the data buttons, in the order an engineer fills them.
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(makeButton(QStringLiteral("Command9"), QStringLiteral("Unità di Misura"), {}, area));
    combo1_ = new QComboBox(area);
    combo1_->setObjectName(QStringLiteral("Combo1"));
    combo1_->setEditable(true);
    for (const std::string& pair : UnitSystem::pairs()) combo1_->addItem(QString::fromStdString(pair));
    combo1_->setCurrentIndex(-1);
    combo1_->setEditText(QString::fromStdString(model_.units.text));
    buttons->addWidget(combo1_);
    buttons->addSpacing(10);
    command5_ = makeButton(QStringLiteral("Command5"), QStringLiteral("Costruisci Sezione"),
                           QStringLiteral("Inserire le coordinate dei vertici della sezione"), area);
    command2_4_ = makeButton(QStringLiteral("Command2(4)"), QStringLiteral("Aggiungi Acciaio"),
                             QStringLiteral("Inserire le coordinate dei baricentri delle barre di acciaio e le "
                                            "rispettive aree"),
                             area);
    command13_ = makeButton(QStringLiteral("Command13"), QStringLiteral("Aggiungi Fibre"), {}, area);
    command14_ = makeButton(QStringLiteral("Command14"), QStringLiteral("Definisci Cls"),
                            QStringLiteral("Inserire il legame costitutivo del calcestruzzo"), area);
    command15_ = makeButton(QStringLiteral("Command15"), QStringLiteral("Definsici Acciaio"),
                            QStringLiteral("Inserire il legame costitutivo dell'acciaio "), area);
    command17_ = makeButton(QStringLiteral("Command17"), QStringLiteral("Definisci Fibre"), {}, area);
    for (QPushButton* b : {command5_, command2_4_, command13_, command14_, command15_, command17_})
        buttons->addWidget(b);
    buttons->addSpacing(10);
    command6_ = makeButton(QStringLiteral("Command6"), QStringLiteral("Visualizza Sezione"),
                           QStringLiteral("Visualizza la sezione costruita"), area);
    command6_->setEnabled(false);
    buttons->addWidget(command6_);
    buttons->addStretch(1);
    columns->addLayout(buttons, 0);

    // Middle: the section drawing, the circular-section note, centroid and area.
    auto* middle = new QVBoxLayout;
    picture1_ = new SectionPicture(area);
    picture1_->setEnabled(false);
    middle->addWidget(picture1_, 1);
    label10_ = makeLabel(QStringLiteral("Label10"), {}, area);
    sayText(label10_, "Sezione Circolare");
    label10_->setAlignment(Qt::AlignCenter);
    label10_->hide();
    middle->addWidget(label10_);
    auto* frames = new QHBoxLayout;
    auto* frame1 = new QGroupBox(QStringLiteral("Baricentro Geometrico "), area);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* f1 = new QGridLayout(frame1);
    QLabel* xgLabel = makeLabel({}, QStringLiteral("Xg"), frame1);
    f1->addWidget(xgLabel, 0, 0);
    QLineEdit* xg = makeBox(QStringLiteral("Text5(0)"), QStringLiteral("0.0"),
                            {}, frame1);
    sayToolTip(xg, "Ascissa del baricentro geometrico della sezione");
    f1->addWidget(xg, 0, 1);
    QLabel* ygLabel = makeLabel({}, QStringLiteral("Yg"), frame1);
    f1->addWidget(ygLabel, 0, 2);
    QLineEdit* yg = makeBox(QStringLiteral("Text6(1)"), QStringLiteral("0.0"),
                            {}, frame1);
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

    // Right: the load direction, the load and the two solution settings.
    auto* right = new QGridLayout;
    right->setColumnStretch(1, 1);
    int row = 0;
    QLabel* label18 = makeLabel(QStringLiteral("Label18"),
                                QStringLiteral("Inserire il valore dell'angolo di sollecitazione esterna"), area);
    label18->setWordWrap(true);
    right->addWidget(label18, row++, 0, 1, 4);
    auto* angleRow = new QHBoxLayout;
    asN_ = makeBox(QStringLiteral("AS_N"), QString::fromStdString(model_.angle), {}, area);
    asN_->setMaximumWidth(90);
    angleRow->addWidget(asN_);
    angleRow->addWidget(makeLabel({}, QStringLiteral("°"), area));
    angleRow->addStretch(1);
    right->addLayout(angleRow, row++, 0, 1, 4);

    auto* compass = new QGridLayout;
    picture2_ = new DirectionPicture(area);
    compass->addWidget(makeLabel({}, QStringLiteral("0°"), area), 0, 1, Qt::AlignHCenter);
    compass->addWidget(makeLabel({}, QStringLiteral("-90°"), area), 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    compass->addWidget(picture2_, 1, 1);
    compass->addWidget(makeLabel({}, QStringLiteral("90°"), area), 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    compass->addWidget(makeLabel({}, QStringLiteral("180°"), area), 2, 1, Qt::AlignHCenter);
    auto* eccentricities = new QGridLayout;
    QLabel* exLabel = makeLabel({}, QStringLiteral("ex"), area);
    QLabel* eyLabel = makeLabel({}, QStringLiteral("ey"), area);
    text1_2_ = makeBox(QStringLiteral("Text1(2)"), QString::fromStdString(model_.ex), {}, area);
    text1_3_ = makeBox(QStringLiteral("Text1(3)"), QString::fromStdString(model_.ey), {}, area);
    for (QWidget* w : std::initializer_list<QWidget*>{exLabel, eyLabel, text1_2_, text1_3_}) w->setEnabled(false);
    text1_2_->setMaximumWidth(90);
    text1_3_->setMaximumWidth(90);
    // ex and ey side by side with their help icon, centred beside the pictogram.
    eccentricities->setRowStretch(0, 1);
    eccentricities->addWidget(exLabel, 1, 0);
    eccentricities->addWidget(text1_2_, 1, 1);
    eccentricities->addWidget(eyLabel, 2, 0);
    eccentricities->addWidget(text1_3_, 2, 1);
    eccentricities->setRowStretch(3, 1);
    ClickLabel* image3 = makeHelpIcon(QStringLiteral("Image3"), area);
    eccentricities->addWidget(image3, 1, 2, 2, 1, Qt::AlignVCenter);
    connect(image3, &ClickLabel::clicked, this, [this] { showHelp(eccentricityHelp_, makeEccentricityHelpWindow); });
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
    text1_0_ = makeBox(QStringLiteral("Text1(0)"), QString::fromStdString(model_.axialForce),
                       {}, area);
    sayToolTip(text1_0_, "Inserire il valore dello sforzo normale ");
    right->addWidget(text1_0_, row, 1);
    label13_ = makeLabel(QStringLiteral("Label13"), {}, area);
    QPalette red = label13_->palette();
    red.setColor(QPalette::WindowText, kUnitLabel);
    label13_->setPalette(red);
    label13_->setMinimumWidth(70);
    right->addWidget(label13_, row++, 2, 1, 2);

    right->addWidget(makeLabel(QStringLiteral("Label1(2)"), QStringLiteral("Tolleranza"), area), row, 0);
    auto* toleranceRow = new QHBoxLayout;
    slider1_ = new QSlider(Qt::Horizontal, area);
    slider1_->setObjectName(QStringLiteral("Slider1"));
    slider1_->setRange(kSliderLowest, kSliderHighest);
    slider1_->setSingleStep(1);
    slider1_->setPageStep(kSliderLargeStep);
    slider1_->setTickInterval(1);
    slider1_->setTickPosition(QSlider::TicksBelow);
    slider1_->setValue(kSliderInitial);
    label6_ = makeLabel(QStringLiteral("Label6"), QString::fromStdString(model_.tolerance), area);
    label6_->setMinimumWidth(44);
    label6_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    toleranceRow->addWidget(slider1_, 1);
    toleranceRow->addWidget(label6_);
    right->addLayout(toleranceRow, row, 1);
    right->addWidget(makeLabel({}, QStringLiteral("% N"), area), row, 2);
    ClickLabel* image1 = makeHelpIcon(QStringLiteral("Image1(0)"), area);
    connect(image1, &ClickLabel::clicked, this, [this] { showHelp(toleranceHelp_, makeToleranceHelpWindow); });
    right->addWidget(image1, row++, 3);

    right->addWidget(makeLabel({}, QStringLiteral("nd"), area), row, 0);
    text1_1_ = makeBox(QStringLiteral("Text1(1)"), QString::fromStdString(model_.nd), {}, area);
    acceptedNd_ = text1_1_->text();
    right->addWidget(text1_1_, row, 1);
    ClickLabel* image2 = makeHelpIcon(QStringLiteral("Image2(1)"), area);
    connect(image2, &ClickLabel::clicked, this,
            [this] { showHelp(discretisationHelp_, makeDiscretisationHelpWindow); });
    right->addWidget(image2, row++, 3);

    right->setRowStretch(row++, 1);
    auto* clock = new QHBoxLayout;
    const QDateTime opened = QDateTime::currentDateTime();
    clock->addWidget(makeLabel(QStringLiteral("Label8"), opened.date().toString(QStringLiteral("dd/MM/yyyy")), area));
    clock->addWidget(makeLabel(QStringLiteral("Label9"), opened.time().toString(QStringLiteral("HH:mm:ss")), area));
    clock->addStretch(1);
    right->addLayout(clock, row++, 0, 1, 4);
    columns->addLayout(right, 0);
    return area;
}

QWidget* MainWindow::buildResultsBand()
{
    auto* band = new QFrame(this);
    band->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(band);
    outer->addWidget(makeHeading(QStringLiteral("Label7(0)"), QStringLiteral("Elaborazioni"), band));
    auto* grid = new QGridLayout;
    outer->addLayout(grid);

    command1_0_ = makeButton(QStringLiteral("Command1(0)"), QStringLiteral("Momenti Ultmi"),
                             QStringLiteral("Avvia il calcolo dei momenti ultimi"), band);
    command1_0_->setIcon(analysisIcon());
    QPushButton* command1 = command1_0_;
    command8_ = makeButton(QStringLiteral("Command8"), QStringLiteral("Visualizza "),
                           QStringLiteral("Visualizza i valori dei Momenti Ultimi"), band);
    command4_ = makeButton(QStringLiteral("Command4"), QStringLiteral("Dominio Mx-My"),
                           QStringLiteral("Avvia la costruzione del dominio di interazione"), band);
    QPushButton* command4 = command4_;
    command4->setIcon(analysisIcon());
    command7_ = makeButton(QStringLiteral("Command7"), QStringLiteral("Visualizza"),
                           QStringLiteral("Visualizza il dominio di interazione"), band);
    excelDominio_ = makeButton(QStringLiteral("Excel_Dominio(1)"), QStringLiteral("Esporta in .xls"), {}, band);
    command3_ = makeButton(QStringLiteral("Command3"), QStringLiteral("Diagramma Momento Curvatura"),
                           QStringLiteral("Avvia la costruzione del diagramma Momento-Curvatura"), band);
    QPushButton* command3 = command3_;
    command3->setIcon(analysisIcon());
    const QString curvatureTip = QStringLiteral("Visualizza il diagramma Momento-Curvatura");
    momen_ = makeButton(QStringLiteral("momen"), QStringLiteral("Visualizza Diagramma Complessivo"), curvatureTip, band);
    command11_ = makeButton(QStringLiteral("Command11"), QStringLiteral("Visualizza Componente X"), curvatureTip, band);
    command12_ = makeButton(QStringLiteral("Command12"), QStringLiteral("Visualizza Componente Y"), curvatureTip, band);
    command18_ = makeButton(QStringLiteral("Command18(0)"), QStringLiteral(" Esporta in .xls"), {}, band);

    grid->addWidget(command1, 0, 0);
    grid->addWidget(command8_, 0, 1);
    buildStateButton(band, grid);
    grid->addWidget(command4, 1, 0);
    grid->addWidget(command7_, 1, 1);
    grid->addWidget(excelDominio_, 1, 2);
    grid->addWidget(command3, 2, 0);
    grid->addWidget(momen_, 2, 1);
    grid->addWidget(command11_, 2, 2);
    grid->addWidget(command12_, 2, 3);
    grid->addWidget(command18_, 2, 4);
    grid->setColumnStretch(5, 1);
    buildResultViews(band, grid);
    buildLoadCases(band, grid);

    progress_ = new QProgressBar(band);
    progress_->setObjectName(QStringLiteral("SolverProgress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    progress_->setMinimumWidth(140);
    status_ = makeLabel(QStringLiteral("SolverStatus"), {}, band);
    status_->setMinimumWidth(140);
    status_->setWordWrap(true);
    auto* statusColumn = new QVBoxLayout;
    statusColumn->addWidget(progress_);
    statusColumn->addWidget(status_);
    grid->addLayout(statusColumn, 0, 6, 2, 1);

    QPushButton* command10 = makeButton(QStringLiteral("Command10"), QStringLiteral("ESCI"), {}, band);
    command10->setMinimumWidth(100);
    grid->addWidget(command10, 2, 6, Qt::AlignRight);
    connect(command10, &QPushButton::clicked, this, &MainWindow::storeLanguage);
    connect(command10, &QPushButton::clicked, this, &MainWindow::close);

    connect(command1, &QPushButton::clicked, this, [this] { runAnalysis(AnalysisCode::UltimateMoments); });
    connect(command4, &QPushButton::clicked, this, [this] { runAnalysis(AnalysisCode::InteractionDomain); });
    connect(command3, &QPushButton::clicked, this, [this] { runAnalysis(AnalysisCode::MomentCurvature); });
    connect(command18_, &QPushButton::clicked, this, &MainWindow::exportCurvatureWorkbook);
    connect(excelDominio_, &QPushButton::clicked, this, &MainWindow::exportDomainWorkbook);
    connect(command7_, &QPushButton::clicked, this, &MainWindow::openDomainView);
    connect(command11_, &QPushButton::clicked, this, [this] { openCurvatureView(CurvatureComponent::X); });
    connect(command12_, &QPushButton::clicked, this, [this] { openCurvatureView(CurvatureComponent::Y); });
    connect(momen_, &QPushButton::clicked, this, [this] { openCurvatureView(CurvatureComponent::Combined); });
    return band;
}

void MainWindow::buildDialogs()
{
    // Children of the main window, so that confirming the outline can set the
    // reinforcement dialog's layout; hidden until their buttons open them.
    vertici_ = new OutlineDialog(model_, this);
    acciaio_ = new BarsDialog(model_, this);
    frp_ = new StripsDialog(model_, this);
    clss_ = new ConcreteLawDialog(model_, this);
    matAcc_ = new SteelLawDialog(model_, this);
    matFrp_ = new FrpLawDialog(model_, this);
    connect(vertici_, &OutlineDialog::confirmed, this, [this] {
        lockForOutline(false);
        label10_->setVisible(model_.shape == ShapeKind::Circolare);
        showProgress();
    });
    // Should the outline dialog leave the screen any other way, the main
    // window must not stay locked.
    connect(vertici_, &QDialog::finished, this, [this] { lockForOutline(false); });
    connect(acciaio_, &BarsDialog::confirmed, this, &MainWindow::showProgress);
    connect(frp_, &StripsDialog::confirmed, this, &MainWindow::showProgress);
    connect(clss_, &ConcreteLawDialog::confirmed, this, &MainWindow::showProgress);
    connect(matAcc_, &SteelLawDialog::confirmed, this, &MainWindow::showProgress);
    connect(matFrp_, &FrpLawDialog::confirmed, this, &MainWindow::showProgress);
}

void MainWindow::connectControls()
{
    // Dialogs open centred on the main window, on the screen.
    auto showDialog = [](QWidget* dialog) {
        showCentred(dialog);
        dialog->activateWindow();
    };
    connect(command5_, &QPushButton::clicked, this, &MainWindow::openVertici);
    connect(command2_4_, &QPushButton::clicked, this, [this, showDialog] { showDialog(acciaio_); });
    connect(command13_, &QPushButton::clicked, this, [this, showDialog] { showDialog(frp_); });
    connect(command17_, &QPushButton::clicked, this, [this, showDialog] { showDialog(matFrp_); });
    // The law dialogs open with only the law type enabled.
    connect(command14_, &QPushButton::clicked, this, [this, showDialog] {
        clss_->disableParameters();
        showDialog(clss_);
    });
    connect(command15_, &QPushButton::clicked, this, [this, showDialog] {
        matAcc_->disableParameters();
        showDialog(matAcc_);
    });

    // Laws nobody has touched follow the unit pair; the law dialogs show
    // whether a law chosen from a code was filled in another pair.
    auto lawsFollowUnits = [this] {
        offerInitialLaws(model_);
        clss_->loadFromModel();
        matAcc_->loadFromModel();
    };
    connect(combo1_, &QComboBox::editTextChanged, this, [this, lawsFollowUnits](const QString& text) {
        model_.units.text = text.toStdString();
        refreshUnitLabel();
        lawsFollowUnits();
    });
    connect(combo1_, &QComboBox::activated, this, [this, lawsFollowUnits](int index) {
        model_.units.text = combo1_->itemText(index).toStdString();
        refreshUnitLabel();
        vertici_->refreshUnitLabel();
        lawsFollowUnits();
    });

    connect(text1_0_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.axialForce = text.toStdString();
    });
    connect(text1_1_, &QLineEdit::textEdited, this, &MainWindow::ndEdited);
    for (QLineEdit* box : {text1_0_, text1_1_, text1_2_, text1_3_})
        connect(box, &QLineEdit::textChanged, this, &MainWindow::refreshUnitLabel);

    connect(asN_, &QLineEdit::textEdited, this, [this](const QString& text) { model_.angle = text.toStdString(); });
    // Enter or leaving the box: the eccentricities always follow the angle shown.
    connect(asN_, &QLineEdit::editingFinished, this, &MainWindow::applyAngle);
    for (QLineEdit* box : {text1_0_, asN_, text1_1_})
        watchNumberBox(box);
    connect(slider1_, &QSlider::valueChanged, this, &MainWindow::sliderMoved);

    connect(solver_, &SolverRun::progress, this, [this](int done, int total) {
        progress_->setRange(0, total);
        progress_->setValue(done);
    });
    connect(solver_, &SolverRun::message, this, [this](const QString& text) {
        showSolverMessage(QStringLiteral("RERUZAVODUR"), text, false);
    });
    connect(solver_, &SolverRun::finished, this, &MainWindow::solverFinished);
}

QString MainWindow::workingFolder()
{
    if (workingFolder_.isEmpty()) workingFolder_ = QDir::currentPath();
    return workingFolder_;
}

void MainWindow::showProgress()
{
    const ProgressFlags& f = model_.flags;
    paintDataButton(command5_, f.sectionConfirmed, vertici_->hasUnconfirmedEdits());
    paintDataButton(command2_4_, f.barsConfirmed, acciaio_->hasUnconfirmedEdits());
    paintDataButton(command13_, f.stripsConfirmed, frp_->hasUnconfirmedEdits());
    paintDataButton(command14_, f.concreteConfirmed, clss_->hasUnconfirmedEdits());
    paintDataButton(command15_, f.steelConfirmed, matAcc_->hasUnconfirmedEdits());
    paintDataButton(command17_, f.frpMaterialConfirmed, matFrp_->hasUnconfirmedEdits());
    command6_->setEnabled(f.sectionConfirmed);
    picture1_->setEnabled(f.sectionConfirmed);
    command8_->setEnabled(f.ultimateViewable);
    refreshStateButton();
    command7_->setEnabled(f.domainViewable);
    excelDominio_->setEnabled(f.domainViewable);
    for (QPushButton* b : {momen_, command11_, command12_, command18_}) b->setEnabled(f.curvatureViewable);
    const bool casesReady = f.sectionConfirmed && f.barsConfirmed && f.concreteConfirmed && f.steelConfirmed;
    verifiche_->setEnabled(casesReady);
    mnuVerifiche_->setEnabled(casesReady);
    superficie_->setEnabled(casesReady);
    mnuSuperficie_->setEnabled(casesReady);
    // A confirmed law or outline changes what a run would read.
    refreshResultCurrency();
}

void MainWindow::openVertici()
{
    // The outline dialog blocks the main window until its "CONFERMA"; the
    // dialogs themselves are windows of their own and stay usable.
    lockForOutline(true);
    showCentred(vertici_);
    vertici_->activateWindow();
}

void MainWindow::lockForOutline(bool locked)
{
    centralWidget()->setEnabled(!locked);
    menuBar()->setEnabled(!locked);
}

void MainWindow::applyAngle()
{
    const ActionDirection d = actionDirection(asN_->text().toStdString());
    model_.angle = asN_->text().toStdString();
    model_.ex = d.ex;
    model_.ey = d.ey;
    text1_2_->setText(QString::fromStdString(d.ex));
    text1_3_->setText(QString::fromStdString(d.ey));
    picture2_->setLineEnd(d.lineEndX, d.lineEndY);
}

void MainWindow::sliderMoved(int position)
{
    model_.tolerance = formatNumber(position / kSliderPerMille);
    label6_->setText(QString::fromStdString(model_.tolerance));
}

void MainWindow::ndEdited(const QString& text)
{
    if (auto problem = divisionsProblem(text.toStdString())) {
        text1_1_->setText(acceptedNd_);
        showErrorMessage(this, QString::fromStdString(*problem));
        return;
    }
    acceptedNd_ = text;
    model_.nd = text.toStdString();
}

void MainWindow::refreshUnitLabel()
{
    label13_->setText(QString::fromStdString(model_.units.text));
    refreshUltimateUnits();
}

void MainWindow::showHelp(PictureWindow*& window, PictureWindow* (*make)(QWidget*))
{
    if (!window) window = make(this);
    showCentred(window);
}

void MainWindow::runAnalysis(AnalysisCode code)
{
    // Two solvers would write the same files of the working folder.
    if (running_) return;
    // The run uses the angle the box shows, Enter pressed or not.
    applyAngle();
    // The domain needs no eccentricities: the solver replaces them itself.
    if (code != AnalysisCode::InteractionDomain && eccentricitiesBothZero(model_)) {
        showErrorMessage(this, tx(kEccentricityMessage));
        return;
    }
    if (const auto open = openEditsProblem()) {
        status_->setText(tx("Calcolo non avviato"));
        showErrorMessage(this, *open);
        return;
    }
    const QString folder = workingFolder();
    // Nothing is written and the solver is not started for a model that is
    // incomplete or holds values that are not numbers.
    if (auto problem = checkAndWriteInputFile(model_, code, std::filesystem::path(folder.toStdU16String()))) {
        status_->setText(tx("Calcolo non avviato"));

        showErrorMessage(this, QString::fromStdString(*problem));
        return;
    }
    // Writing the file confirmed the steel law as the steel dialog shows it.
    matAcc_->hide();
    showProgress();

    QString error;
    if (!solver_->start(code, folder, &error)) {
        status_->setText(tx("Calcolo non avviato"));

        showErrorMessage(this, error);
        return;
    }
    runStarted(code);
}

void MainWindow::solverFinished(bool success, const QString& status, const QString& details)
{
    // A busy display becomes a full or an empty bar; a counted one keeps its steps.
    if (progress_->maximum() == 0) progress_->setRange(0, 1);
    if (success) progress_->setValue(progress_->maximum());
    const QString analysis = running_ ? QString::fromStdString(analysisName(*running_)) : QString();
    runEnded(success);
    status_->setText(analysis.isEmpty() ? status : status + QStringLiteral(" (") + analysis + QStringLiteral(")"));
    if (!details.isEmpty()) showSolverMessage(QStringLiteral("RERUZAVODUR"), status + "\n\n" + details, true);
}

void MainWindow::showSolverMessage(const QString& title, const QString& text, bool error)
{
    // Not modal: the solver's lines arrive while the engineer keeps working.
    auto* box = new QMessageBox(error ? QMessageBox::Critical : QMessageBox::Warning, title, text, QMessageBox::Ok,
                                this);
    box->setObjectName(QStringLiteral("SolverMessage"));
    // Wide enough that the solver's fixed-width lines stay whole.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_label { min-width: 460px; }"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void MainWindow::showEvent(QShowEvent* event)
{
    // The first time on a screen: the size the controls ask for, within the
    // screen's free area, and the whole frame on the screen.
    if (!event->spontaneous() && !placed_) {
        placed_ = true;
        if (const QScreen* screen = this->screen()) {
            const QRect free = screen->availableGeometry();
            const QSize frame = frameGeometry().size() - geometry().size();
            // What the controls ask for (the scroll area alone asks for little),
            // the menu bar above them, within the screen.
            const auto* scroll = static_cast<QScrollArea*>(centralWidget());
            QSize content = scroll->widget()->sizeHint();
            content.rheight() += menuBar()->sizeHint().height();
            const QSize room = free.size() - frame;
            QSize wanted = content.boundedTo(room);
            // Where one way is cut, the scroll bar of the other way takes room too.
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            if (content.width() > room.width()) wanted.rheight() = std::min(room.height(), wanted.height() + bar);
            if (content.height() > room.height()) wanted.rwidth() = std::min(room.width(), wanted.width() + bar);
            resize(wanted);
            QRect placedAt(geometry().topLeft(), wanted + frame);
            placedAt.moveLeft(std::clamp(placedAt.left(), free.left(), std::max(free.left(), free.right() + 1 - placedAt.width())));
            placedAt.moveTop(std::clamp(placedAt.top(), free.top(), std::max(free.top(), free.bottom() + 1 - placedAt.height())));
            move(placedAt.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

std::array<std::pair<EntryDialog*, QPushButton*>, 6> MainWindow::dataDialogs() const
{
    return {{{vertici_, command5_},
             {acciaio_, command2_4_},
             {frp_, command13_},
             {clss_, command14_},
             {matAcc_, command15_},
             {matFrp_, command17_}}};
}

std::optional<QString> MainWindow::openEditsProblem() const
{
    // A run uses only confirmed data: edits still open in a dialog are
    // either confirmed or cancelled first. Every run asks here, whichever
    // window starts it (analyses, Verifiche, the surface, the report).
    for (const auto& [dialog, button] : dataDialogs()) {
        if (!dialog->hasUnconfirmedEdits()) continue;
        return tx("Calcolo non avviato: \"%1\" è aperto con modifiche non confermate. "
                  "Premere %2 per usarle o %3 per tornare ai dati confermati.")
            .arg(button->text(), QString::fromStdString(currentCaptions().text(26)), tx("Annulla"));
    }
    return std::nullopt;
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The texts this window writes itself follow the language at once.
    if (event->type() != QEvent::LanguageChange) return;
    refreshUltimateUnits();
    showUltimateNote();
}

void MainWindow::closeEvent(QCloseEvent* event)

{
    // Changes not yet saved in a project are offered for saving first.
    if (!ending_ && !settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    // "ESCI" and every other way of closing end the program: every window goes.
    if (!ending_) {
        ending_ = true;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != this && w->isVisible()) w->close();
        for (QWidget* w : findChildren<QWidget*>())
            if (w->isWindow() && w->isVisible()) w->hide();
        emit exitRequested();
    }
    event->accept();
}

}  // namespace velmora
