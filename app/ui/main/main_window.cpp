// The main window of Velmora and the analysis workflow.
#include "app/ui/main/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

#include <filesystem>

#include "app/model/program_version.h"
#include "app/model/eccentricity.h"
#include "app/model/model_check.h"
#include "app/ui/help_windows.h"
#include "app/ui/language_switcher.h"
#include "app/lang/language.h"
#include "app/ui/said.h"
#include "app/ui/analysis_process.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/dialogs/steel_law_dialog.h"
#include "app/ui/main/data_panel.h"
#include "app/ui/main/load_panel.h"
#include "app/ui/main/main_controls.h"
#include "app/ui/main/results_band.h"
#include "app/ui/results/load_cases_window.h"
#include "app/pictures/section_picture.h"

namespace velmora {
namespace {

const char* const kEccentricityMessage = "Attenzione le eccentricità non possono essere entrambe nulle!";

}  // namespace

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
    band_ = new ResultsBand(model_, this, this);
    layout->addWidget(band_->widget(), 0);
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
    connectResultsBand();
    refreshUnitLabel();
    showProgress();
    setUpLanguage();
    project_->watchChanges();
}

MainWindow::~MainWindow() = default;

// The menu "Lingua" stands on the menu bar before "Info"; the language of
// the run is read from lingua.txt when the window is built and stored again
// by "ESCI".
void MainWindow::setUpLanguage()
{
    LanguageSwitcher& switcher = LanguageSwitcher::instance();
    switcher.addMenu(menuBar(), findChild<QAction*>(QStringLiteral("mnuInfo")));
    switcher.start(programFolder_);
}

void MainWindow::storeLanguage() { LanguageSwitcher::instance().store(); }

void MainWindow::buildMenus()
{
    project_ = new ProjectMenu(model_, this, programFolder_);
    connect(project_, &ProjectMenu::loaded, this, &MainWindow::showLoadedProject);
    // Every burst of edits: the data buttons show edits not yet confirmed,
    // and results whose data changed leave the screen.
    connect(project_, &ProjectMenu::titleRefreshed, this, &MainWindow::showProgress);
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

    data_ = new DataPanel(model_, area, columns, this);
    // Right: the load direction, the load and the two solution settings.
    load_ = new LoadPanel(model_, area, this);
    columns->addLayout(load_->layout(), 0);
    connect(load_, &LoadPanel::helpWanted, this, [this](LoadPanel::Help help) {
        switch (help) {
        case LoadPanel::Help::Tolerance: showHelp(toleranceHelp_, makeToleranceHelpWindow); break;
        case LoadPanel::Help::Discretisation: showHelp(discretisationHelp_, makeDiscretisationHelpWindow); break;
        case LoadPanel::Help::Eccentricity: showHelp(eccentricityHelp_, makeEccentricityHelpWindow); break;
        }
    });
    return area;
}

void MainWindow::buildDialogs()
{
    data_->buildDialogs(this);
    connect(data_, &DataPanel::outlineOpened, this, [this] { lockForOutline(true); });
    connect(data_, &DataPanel::outlineClosed, this, [this] { lockForOutline(false); });
    connect(data_, &DataPanel::dataConfirmed, this, &MainWindow::showProgress);
}

void MainWindow::connectControls()
{
    connect(data_, &DataPanel::unitsChanged, this, &MainWindow::refreshUnitLabel);
    connect(load_, &LoadPanel::loadTextChanged, this, &MainWindow::refreshUnitLabel);

    connect(solver_, &SolverRun::progress, band_, &ResultsBand::showSolverSteps);
    connect(solver_, &SolverRun::message, this, [this](const QString& text) {
        showSolverMessage(QStringLiteral("RERUZAVODUR"), text, false);
    });
    connect(solver_, &SolverRun::finished, this, &MainWindow::solverFinished);
}

void MainWindow::connectResultsBand()
{
    connect(band_, &ResultsBand::analysisWanted, this, &MainWindow::runAnalysis);
    connect(band_, &ResultsBand::ultimateViewWanted, this, &MainWindow::showUltimateMoments);
    connect(band_, &ResultsBand::stateWanted, this, &MainWindow::showUltimateState);
    connect(band_, &ResultsBand::domainViewWanted, this, &MainWindow::openDomainView);
    connect(band_, &ResultsBand::domainExportWanted, this, &MainWindow::exportDomainWorkbook);
    connect(band_, &ResultsBand::curvatureViewWanted, this, &MainWindow::openCurvatureView);
    connect(band_, &ResultsBand::curvatureExportWanted, this, &MainWindow::exportCurvatureWorkbook);
    connect(band_, &ResultsBand::loadCasesWanted, this, &MainWindow::openLoadCases);
    connect(band_, &ResultsBand::surfaceWanted, this, &MainWindow::openSurface);
    connect(band_, &ResultsBand::exitWanted, this, [this] {
        storeLanguage();
        close();
    });
    connect(data_->showSectionButton(), &QPushButton::clicked, this, &MainWindow::showSection);
    connect(data_->sectionPicture(), &SectionPicture::clicked, this, &MainWindow::showSection);
}

QString MainWindow::workingFolder()
{
    if (workingFolder_.isEmpty()) workingFolder_ = QDir::currentPath();
    return workingFolder_;
}

void MainWindow::showProgress()
{
    data_->showDataProgress();
    band_->showProgress();
    const bool casesReady = loadCasesReady(model_.flags);
    loadCasesAction_->setEnabled(casesReady);
    surfaceAction_->setEnabled(casesReady);
    // A confirmed law or outline changes what a run would read.
    refreshResultCurrency();
}

void MainWindow::showLoadedProject()
{
    // Load and settings, the unit pair and every dialog as the project holds them.
    load_->showModel();
    data_->showModel();
    // Beside the axial force, the force unit alone.
    load_->showForceUnit();
    showProgress();
    showSection();
    if (loadCases_) loadCases_->loadFromModel();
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

void MainWindow::lockForOutline(bool locked)
{
    centralWidget()->setEnabled(!locked);
    menuBar()->setEnabled(!locked);
}

void MainWindow::refreshUnitLabel()
{
    load_->showUnits();
    band_->showUltimateUnits();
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
    load_->applyAngle();
    // The domain needs no eccentricities: the solver replaces them itself.
    if (code != AnalysisCode::InteractionDomain && eccentricitiesBothZero(model_)) {
        showErrorMessage(this, tx(kEccentricityMessage));
        return;
    }
    if (const auto open = openEditsProblem()) {
        band_->setStatus(tx("Calcolo non avviato"));
        showErrorMessage(this, *open);
        return;
    }
    const QString folder = workingFolder();
    // Nothing is written and the solver is not started for a model that is
    // incomplete or holds values that are not numbers.
    if (auto problem = checkAndWriteInputFile(model_, code, std::filesystem::path(folder.toStdU16String()))) {
        band_->setStatus(tx("Calcolo non avviato"));

        showErrorMessage(this, QString::fromStdString(*problem));
        return;
    }
    // Writing the file confirmed the steel law as the steel dialog shows it.
    data_->steelDialog()->hide();
    showProgress();

    QString error;
    if (!solver_->start(code, folder, &error)) {
        band_->setStatus(tx("Calcolo non avviato"));

        showErrorMessage(this, error);
        return;
    }
    runStarted(code);
}

void MainWindow::solverFinished(bool success, const QString& status, const QString& details)
{
    band_->finishSolverSteps(success);
    const QString analysis = running_ ? QString::fromStdString(analysisName(*running_)) : QString();
    runEnded(success);
    band_->setStatus(analysis.isEmpty() ? status : status + QStringLiteral(" (") + analysis + QStringLiteral(")"));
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
    return data_->dataDialogs();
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
    band_->showUltimateUnits();
    band_->holdUltimateAgainstData();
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
