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
#include "app/pictures/help_pictures.h"
#include "app/ui/drawing_view.h"
#include "app/model/law_presets.h"
#include "app/ui/dialogs/steel_law_dialog.h"
#include "app/ui/dialogs/frp_law_dialog.h"
#include "app/model/model_check.h"
#include "app/model/number_rules.h"
#include "app/model/row_lists.h"
#include "app/lang/language.h"
#include "app/ui/said.h"

#include "app/ui/analysis_process.h"
#include "app/ui/main/data_panel.h"
#include "app/ui/main/load_panel.h"
#include "app/ui/main/main_controls.h"
#include "app/ui/dialogs/outline_dialog.h"

namespace velmora {
namespace {

// Builds the main window as a scroll area around the "Dati" frame (DataPanel and LoadPanel) above
// the "Elaborazioni" band of run, view and export buttons, and drives at most one solver run at a
// time. runAnalysis applies the angle, refuses a run with both eccentricities zero (except the
// domain) or with unconfirmed dialog edits, writes the input file, and only then starts SolverRun.
// The solver's progress and message signals feed the bar and non-modal boxes, and its finished
// signal lands in solverFinished. showProgress re-enables buttons and menu entries from the
// model's flags after each confirmation and run. Closing first settles unsaved changes, then ends
// every other window.
const char* const kEccentricityMessage = "Attenzione le eccentricità non possono essere entrambe nulle!";

QIcon analysisIcon()
{
    // A 16 x 16 transparent pixmap with a green right-pointing triangle, the marker shared by the
    // three buttons that start an analysis.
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
    // The size is fixed; paintEvent fits the drawing into whatever rectangle the widget has, so
    // changing it here rescales the pictogram.
    setFixedSize(90, 108);
}

void DirectionPicture::setLineEnd(double x, double y)
{
    lineEnd_ = QPointF(x, y);
    // update() only queues a repaint, so several calls in a row cost one paint.
    update();
}

void DirectionPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The pictogram is rebuilt from lineEnd_ on every paint and fitted into the whole widget
    // rectangle with the widget's font.
    paintDrawing(p, directionPicture(lineEnd_.x(), lineEnd_.y()), QRectF(rect()), font());
}

// ---------------------------------------------------------------------------
// Main window.

MainWindow::MainWindow(QWidget* parent, const QString& programFolder)
    : QMainWindow(parent),
      programFolder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder)
{
    setObjectName(QStringLiteral("Velmora"));
    setWindowTitle(QStringLiteral("Velmora"));
    // programFolder_ is already set by the initialiser list, so an empty argument has become the
    // application's folder before the solver receives it.
    solver_ = new SolverRun(programFolder_, this);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(6);
    // Stretch 1 against 0: extra height goes to the data area and the band keeps its natural
    // height.
    layout->addWidget(buildDataArea(), 1);
    layout->addWidget(buildResultsBand(), 0);
    // On a small screen (1280 x 720, or a large one at 200 %) the window is
    // narrowed or shortened with scroll bars: every control stays reachable.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("MainScroll"));
    // Resizable, so the central widget grows with a window larger than its size hint and scroll
    // bars appear only when the window is smaller.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(central);
    setCentralWidget(scroll);
    // Menus, dialogs and connections come after both areas exist, and showProgress after them,
    // because it dereferences the band's buttons and the menu actions.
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
    // Help and Info are actions placed straight on the menu bar, not menus. Showing the folder
    // calls workingFolder(), which fixes the working folder on first use even if no run has
    // happened yet.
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

    data_ = new DataPanel(model_, area, columns, this);
    // Right: the load direction, the load and the two solution settings.
    load_ = new LoadPanel(model_, area, this);
    columns->addLayout(load_->layout(), 0);
    // Each help window is made on first request and kept in its member pointer, so later requests
    // reuse it.
    connect(load_, &LoadPanel::helpWanted, this, [this](LoadPanel::Help help) {
        switch (help) {
        case LoadPanel::Help::Tolerance: showHelp(toleranceHelp_, makeToleranceHelpWindow); break;
        case LoadPanel::Help::Discretisation: showHelp(discretisationHelp_, makeDiscretisationHelpWindow); break;
        case LoadPanel::Help::Eccentricity: showHelp(eccentricityHelp_, makeEccentricityHelpWindow); break;
        }
    });
    return area;
}

QWidget* MainWindow::buildResultsBand()
{
    auto* band = new QFrame(this);
    band->setFrameShape(QFrame::StyledPanel);
    auto* outer = new QVBoxLayout(band);
    outer->addWidget(makeHeading(QStringLiteral("Label7(0)"), QStringLiteral("Elaborazioni"), band));
    // Rows are ultimate moments (0), domain (1) and moment-curvature (2); column 5 stretches to
    // keep the buttons packed to the left, and column 6 holds the status and the exit button.
    auto* grid = new QGridLayout;
    outer->addLayout(grid);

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

    grid->addWidget(ultimateButton_, 0, 0);
    grid->addWidget(ultimateViewButton_, 0, 1);
    buildStateButton(band, grid);
    grid->addWidget(domainButton_, 1, 0);
    grid->addWidget(domainViewButton_, 1, 1);
    grid->addWidget(domainExportButton_, 1, 2);
    grid->addWidget(curvatureButton_, 2, 0);
    grid->addWidget(curvatureViewButton_, 2, 1);
    grid->addWidget(curvatureXButton_, 2, 2);
    grid->addWidget(curvatureYButton_, 2, 3);
    grid->addWidget(curvatureExportButton_, 2, 4);
    grid->setColumnStretch(5, 1);
    buildResultViews(band, grid);
    buildLoadCases(band, grid);

    runProgress_ = new QProgressBar(band);
    runProgress_->setObjectName(QStringLiteral("SolverProgress"));
    // An empty bar before any run. A range of 0 to 0 would be Qt's busy display, which
    // solverFinished checks for through maximum() == 0.
    runProgress_->setRange(0, 1);
    runProgress_->setValue(0);
    runProgress_->setTextVisible(false);
    runProgress_->setMinimumWidth(140);
    runStatus_ = makeLabel(QStringLiteral("SolverStatus"), {}, band);
    runStatus_->setMinimumWidth(140);
    runStatus_->setWordWrap(true);
    auto* statusColumn = new QVBoxLayout;
    statusColumn->addWidget(runProgress_);
    statusColumn->addWidget(runStatus_);
    // The progress and status column spans rows 0 and 1 of column 6, leaving row 2 of that column
    // to "ESCI".
    grid->addLayout(statusColumn, 0, 6, 2, 1);

    QPushButton* exitButton = makeButton(QStringLiteral("Command10"), QStringLiteral("ESCI"), {}, band);
    exitButton->setMinimumWidth(100);
    grid->addWidget(exitButton, 2, 6, Qt::AlignRight);
    // Slots run in connection order, so the language is stored before close() starts closeEvent,
    // even if the engineer then cancels the close.
    connect(exitButton, &QPushButton::clicked, this, &MainWindow::storeLanguage);
    connect(exitButton, &QPushButton::clicked, this, &MainWindow::close);

    // All three run buttons go through runAnalysis, which does the checks; only the code differs.
    connect(ultimateButton_, &QPushButton::clicked, this, [this] { runAnalysis(AnalysisCode::UltimateMoments); });
    connect(domainButton_, &QPushButton::clicked, this, [this] { runAnalysis(AnalysisCode::InteractionDomain); });
    connect(curvatureButton_, &QPushButton::clicked, this, [this] { runAnalysis(AnalysisCode::MomentCurvature); });
    connect(curvatureExportButton_, &QPushButton::clicked, this, &MainWindow::exportCurvatureWorkbook);
    connect(domainExportButton_, &QPushButton::clicked, this, &MainWindow::exportDomainWorkbook);
    connect(domainViewButton_, &QPushButton::clicked, this, &MainWindow::openDomainView);
    connect(curvatureXButton_, &QPushButton::clicked, this, [this] { openCurvatureView(CurvatureComponent::X); });
    connect(curvatureYButton_, &QPushButton::clicked, this, [this] { openCurvatureView(CurvatureComponent::Y); });
    connect(curvatureViewButton_, &QPushButton::clicked, this, [this] { openCurvatureView(CurvatureComponent::Combined); });
    return band;
}

void MainWindow::buildDialogs()
{
    data_->buildDialogs(this);
    // While the outline dialog is open the main window's controls and menus are disabled and
    // re-enabled when it closes.
    connect(data_, &DataPanel::outlineOpened, this, [this] { lockForOutline(true); });
    connect(data_, &DataPanel::outlineClosed, this, [this] { lockForOutline(false); });
    // Confirming any data dialog changes the progress flags, so buttons and menus are refreshed.
    connect(data_, &DataPanel::dataConfirmed, this, &MainWindow::showProgress);
}

void MainWindow::connectControls()
{
    connect(data_, &DataPanel::unitsChanged, this, &MainWindow::refreshUnitLabel);
    connect(load_, &LoadPanel::loadTextChanged, this, &MainWindow::refreshUnitLabel);

    connect(solver_, &SolverRun::progress, this, [this](int done, int total) {
        // The solver reports done out of total; a total of 0 turns the bar into Qt's busy display
        // until solverFinished sets a real range.
        runProgress_->setRange(0, total);
        runProgress_->setValue(done);
    });
    connect(solver_, &SolverRun::message, this, [this](const QString& text) {
        // Solver messages during a run come as non-modal warning boxes titled with the solver's
        // name.
        showSolverMessage(QStringLiteral("RERUZAVODUR"), text, false);
    });
    connect(solver_, &SolverRun::finished, this, &MainWindow::solverFinished);
}

QString MainWindow::workingFolder()
{
    // Cached on first call: if the current directory changes later, 1.in and the result files
    // still go to the first folder.
    if (workingFolder_.isEmpty()) workingFolder_ = QDir::currentPath();
    return workingFolder_;
}

void MainWindow::showProgress()
{
    const ProgressFlags& f = model_.flags;
    data_->showDataProgress();
    ultimateViewButton_->setEnabled(f.ultimateViewable);
    refreshStateButton();
    domainViewButton_->setEnabled(f.domainViewable);
    domainExportButton_->setEnabled(f.domainViewable);
    for (QPushButton* b : {curvatureViewButton_, curvatureXButton_, curvatureYButton_, curvatureExportButton_}) b->setEnabled(f.curvatureViewable);
    // For example, with the section, bars and concrete confirmed but the steel law not,
    // "Verifiche", the surface button and both menu entries stay disabled.
    const bool casesReady = f.sectionConfirmed && f.barsConfirmed && f.concreteConfirmed && f.steelConfirmed;
    loadCasesButton_->setEnabled(casesReady);
    loadCasesAction_->setEnabled(casesReady);
    surfaceButton_->setEnabled(casesReady);
    surfaceAction_->setEnabled(casesReady);
    // A confirmed law or outline changes what a run would read.
    refreshResultCurrency();
}

void MainWindow::lockForOutline(bool locked)
{
    // The central widget is the scroll area, so disabling it disables every control of both areas
    // at once.
    centralWidget()->setEnabled(!locked);
    menuBar()->setEnabled(!locked);
}

void MainWindow::refreshUnitLabel()
{
    load_->showUnits();
    refreshUltimateUnits();
}

void MainWindow::showHelp(PictureWindow*& window, PictureWindow* (*make)(QWidget*))
{
    // The pointer is taken by reference: the first call stores the new window in the caller's
    // member, so later calls find it non-null and only show it again.
    if (!window) window = make(this);
    showCentred(window);
}

void MainWindow::runAnalysis(AnalysisCode code)
{
    // Two solvers would write the same files of the working folder.
    if (running_) return;
    // The run uses the angle the box shows, Enter pressed or not.
    load_->applyAngle();
    // The domain needs no eccentricities: the solver replaces them itself.
    if (code != AnalysisCode::InteractionDomain && eccentricitiesBothZero(model_)) {
        showErrorMessage(this, tx(kEccentricityMessage));
        return;
    }
    // Checked before anything is written, so a refused run leaves the working folder's files
    // untouched.
    if (const auto open = openEditsProblem()) {
        runStatus_->setText(tx("Calcolo non avviato"));
        showErrorMessage(this, *open);
        return;
    }
    const QString folder = workingFolder();
    // Nothing is written and the solver is not started for a model that is
    // incomplete or holds values that are not numbers.
    if (auto problem = checkAndWriteInputFile(model_, code, std::filesystem::path(folder.toStdU16String()))) {
        runStatus_->setText(tx("Calcolo non avviato"));

        showErrorMessage(this, QString::fromStdString(*problem));
        return;
    }
    // Writing the file confirmed the steel law as the steel dialog shows it.
    data_->steelDialog()->hide();
    // Writing the file changed the flags, so buttons are refreshed before the solver starts.
    showProgress();

    QString error;
    // On a start failure runStarted is never called, so no run is recorded as running and the
    // buttons stay usable.
    if (!solver_->start(code, folder, &error)) {
        runStatus_->setText(tx("Calcolo non avviato"));

        showErrorMessage(this, error);
        return;
    }
    // Reached only after every check passed, the file was written and the solver started.
    runStarted(code);
}

void MainWindow::solverFinished(bool success, const QString& status, const QString& details)
{
    // A busy display becomes a full or an empty bar; a counted one keeps its steps.
    if (runProgress_->maximum() == 0) runProgress_->setRange(0, 1);
    if (success) runProgress_->setValue(runProgress_->maximum());
    // The name is taken from running_ before runEnded is called, and is appended in brackets to
    // the status only when a run was recorded.
    const QString analysis = running_ ? QString::fromStdString(analysisName(*running_)) : QString();
    runEnded(success);
    runStatus_->setText(analysis.isEmpty() ? status : status + QStringLiteral(" (") + analysis + QStringLiteral(")"));
    // Failure details get a critical box; an empty details string means nothing more needs
    // showing.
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
    // Each box deletes itself when closed, so several can be open at once without the window
    // keeping track of them.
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
            // The frame's extra size (title bar and borders) is subtracted from the free area so
            // the whole frame, not only the client area, fits.
            const QSize frame = frameGeometry().size() - geometry().size();
            // What the controls ask for (the scroll area alone asks for little),
            // the menu bar above them, within the screen.
            const auto* scroll = static_cast<QScrollArea*>(centralWidget());
            QSize content = scroll->widget()->sizeHint();
            content.rheight() += menuBar()->sizeHint().height();
            const QSize room = free.size() - frame;
            // Example: content 1000 x 900 in a room of 1266 x 680 gives 1000 x 680; because the
            // height is cut, the vertical scroll bar adds its width, giving 1017 x 680 with a
            // 17-pixel bar.
            QSize wanted = content.boundedTo(room);
            // Where one way is cut, the scroll bar of the other way takes room too.
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            if (content.width() > room.width()) wanted.rheight() = std::min(room.height(), wanted.height() + bar);
            if (content.height() > room.height()) wanted.rwidth() = std::min(room.width(), wanted.width() + bar);
            resize(wanted);
            QRect placedAt(geometry().topLeft(), wanted + frame);
            // std::max keeps the upper bound no lower than free.left(), so a frame wider than the
            // free area is pinned to its left edge instead of leaving std::clamp with bounds in
            // the wrong order; the top is treated the same way.
            placedAt.moveLeft(std::clamp(placedAt.left(), free.left(), std::max(free.left(), free.right() + 1 - placedAt.width())));
            placedAt.moveTop(std::clamp(placedAt.top(), free.top(), std::max(free.top(), free.bottom() + 1 - placedAt.height())));
            move(placedAt.topLeft());
        }
    }
    QMainWindow::showEvent(event);
}

std::array<std::pair<EntryDialog*, QPushButton*>, 6> MainWindow::dataDialogs() const
{
    // The six dialogs and their buttons belong to the data panel; the window only passes them on.
    return data_->dataDialogs();
}

std::optional<QString> MainWindow::openEditsProblem() const
{
    // A run uses only confirmed data: edits still open in a dialog are
    // either confirmed or cancelled first. Every run asks here, whichever
    // window starts it (analyses, Verifiche, the surface, the report).
    for (const auto& [dialog, button] : dataDialogs()) {
        // The first dialog with unconfirmed edits stops the search, and the message names its
        // button and the two ways out of it.
        if (!dialog->hasUnconfirmedEdits()) continue;
        return tx("Calcolo non avviato: \"%1\" è aperto con modifiche non confermate. "
                  "Premere %2 per usarle o %3 per tornare ai dati confermati.")
            .arg(button->text(), QString::fromStdString(currentCaptions().text(26)), tx("Annulla"));
    }
    return std::nullopt;
}

void MainWindow::changeEvent(QEvent* event)
{
    // The base class runs first for every event; only a language change refreshes the texts this
    // window writes itself.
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
        // Child windows of this one are hidden, not closed; other top-level windows are closed,
        // and exitRequested is emitted only once.
        for (QWidget* w : findChildren<QWidget*>())
            if (w->isWindow() && w->isVisible()) w->hide();
        emit exitRequested();
    }
    event->accept();
}

}  // namespace velmora
