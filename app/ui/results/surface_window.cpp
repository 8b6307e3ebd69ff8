/*
 * Computes, reads and draws the N-Mx-My interaction surface of the current section. runSurface
 * writes the input into a subfolder of the working folder and starts the solver. readLine turns
 * its "done/total" lines into progress, and runEnded loads the result through loadSurface. A
 * loaded surface is kept together with the input bytes it was computed from. current() compares
 * those bytes with the model's input now, and dropStale clears the view when they differ. redraw
 * rebuilds all three pictures from the surface, the orbit, the slice level, the band, the moment
 * direction and the load cases. showing_ gates every redraw. Data can be copied, saved as PNG or
 * exported as a workbook.
 */
#include "app/ui/results/surface_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "app/model/input_file.h"
#include "app/results/saved_surface.h"
#include "app/results/load_cases.h"
#include "exchange/whole_file.h"
#include "exchange/working_folder.h"
#include "app/ui/said.h"
#include "app/ui/solver_worker.h"
#include "app/results/surface_export.h"

namespace velmora {

namespace {

// The slider moves in integer steps from 0 to this, mapped linearly onto the surface's N range.
constexpr int kSliderSteps = 1000;
// A case mark answers the pointer within this many pixels of its centre.
constexpr double kHoverPixels = 8.0;
// Each dragged pixel turns the 3D view by half a degree: a 20-pixel drag to the right lowers the
// yaw by 10 degrees.
constexpr double kDegreesPerPixel = 0.5;
// Only the starting range of the progress bar; readLine replaces it with the total the solver
// reports.
constexpr int kLevelCount = 25;
// showNothing breaks its text into lines of about this many characters.
constexpr qsizetype kMessageLine = 80;   // characters of a message line in a picture

QString text(const std::string& s) { return QString::fromStdString(s); }

// The captions and tooltips below are the Italian keys of the message
// table: they follow a switch of language.
QLabel* buddyLabel(const char* caption, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(parent);
    sayText(label, caption);
    label->setBuddy(buddy);
    return label;
}

QLineEdit* box(const QString& name, const QString& text, int width, const char* tip, QWidget* parent)
{
    auto* b = new QLineEdit(text, parent);
    b->setObjectName(name);
    b->setMaximumWidth(width);
    sayToolTip(b, tip);
    return b;
}

QPushButton* button(const QString& name, const char* caption, QWidget* parent)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    sayText(b, caption);
    return b;
}

// The three tabs, in their order.
const char* const kTabCaptions[3] = {"Superficie 3D", "Sezione a N", "Diagramma N-M"};

}  // namespace

SurfacePicture::SurfacePicture(QWidget* parent) : DrawingView(kSurfacePictureWidth, kSurfacePictureHeight, parent)
{
    setMouseTracking(true);
}

void SurfacePicture::setSurfaceDrawing(const SurfaceDrawing& drawing, const std::vector<SurfaceCase>& cases)
{
    marks_ = drawing.marks;
    tips_.clear();
    // tips_ runs parallel to marks_. A mark whose index has no case gets an empty tip, so no
    // tooltip is shown for it.
    for (const CaseMark& m : marks_) tips_.push_back(m.index < cases.size() ? text(caseTipText(cases[m.index])) : QString());
    setDrawing(drawing.drawing);
}

QString SurfacePicture::tipAt(QPointF pixel) const
{
    // The search keeps the nearest mark within kHoverPixels. Because of <=, an equally near later
    // mark replaces an earlier one. Marks at 5 and 3 pixels give the tip of the one at 3; no mark
    // within 8 gives an empty tip.
    double best = kHoverPixels;
    QString tip;
    for (std::size_t k = 0; k < marks_.size(); ++k) {
        const QPointF at = toPixels(marks_[k].at);
        const double d = std::hypot(at.x() - pixel.x(), at.y() - pixel.y());
        if (d <= best) {
            best = d;
            tip = tips_[k];
        }
    }
    return tip;
}

bool SurfacePicture::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString tip = tipAt(help->pos());
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(help->globalPos(), tip, this);
        // The tooltip event is always consumed, so an empty tip hides any tooltip instead of
        // falling back to the default one.
        return true;
    }
    return DrawingView::event(event);
}

void SurfacePicture::mousePressEvent(QMouseEvent* event)
{
    // The press position is remembered so the first move reports its offset from the press.
    last_ = event->position();
    DrawingView::mousePressEvent(event);
}

void SurfacePicture::mouseMoveEvent(QMouseEvent* event)
{
    if (orbiting_ && (event->buttons() & Qt::LeftButton)) {
        const QPointF now = event->position();
        // The offset since the last move is sent as a pair, and the window turns it into yaw and
        // pitch.
        emit dragged(now.x() - last_.x(), now.y() - last_.y());
        last_ = now;
    }
    DrawingView::mouseMoveEvent(event);
}

void SurfacePicture::wheelEvent(QWheelEvent* event)
{
    // Pictures that do not orbit keep DrawingView's own wheel handling.
    if (!orbiting_) return DrawingView::wheelEvent(event);
    // One wheel notch is 120 units of angleDelta, so a notch forward sends 1.0 and a notch back
    // sends -1.0.
    emit wheeled(event->angleDelta().y() / 120.0);
    event->accept();
}

SurfaceWindow::SurfaceWindow(SectionModel& model, QString solverPath, std::function<QString()> workingFolder,
                             std::function<QString()> projectName, QWidget* parent)
    : QWidget(parent, Qt::Window), model_(model), solverPath_(std::move(solverPath)),
      workingFolder_(std::move(workingFolder)), projectName_(std::move(projectName))
{
    setObjectName(QStringLiteral("Superficie"));
    sayTitle(this, "Superficie N-Mx-My");
    // The worker is a child of the window; the destructor deletes it explicitly after
    // disconnecting it.
    solver_ = new SolverWorker(this);
    connect(solver_, &SolverWorker::line, this, &SurfaceWindow::readLine);
    connect(solver_, &SolverWorker::ended, this, &SurfaceWindow::runEnded);

    runButton_ = button(QStringLiteral("CalcolaSuperficie"), "Calcola", this);
    sayToolTip(runButton_, "Calcola la superficie di interazione della sezione attuale "
                           "(25 livelli di N per 72 direzioni del momento)");
    cancelButton_ = button(QStringLiteral("AnnullaSuperficie"), "Annulla", this);
    cancelButton_->setEnabled(false);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("SurfaceProgress"));
    progress_->setRange(0, kLevelCount);
    progress_->setValue(0);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("SurfaceStatus"));
    status_->setWordWrap(true);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("SurfaceTabs"));
    const QString names[3] = {QStringLiteral("Vista3D"), QStringLiteral("SezioneN"), QStringLiteral("DiagrammaNM")};
    for (int t = 0; t < 3; ++t) {
        pictures_[t] = new SurfacePicture(this);
        pictures_[t]->setObjectName(names[t]);
    }
    // Only the 3D picture orbits; the other two pass drags and wheel turns on to DrawingView.
    pictures_[View3d]->setOrbiting(true);
    pictures_[View3d]->setToolTip({});

    // 3D tab: the picture and its reset.
    auto* page3d = new QWidget(tabs_);
    auto* reset = button(QStringLiteral("ResetVista"), "Vista iniziale", page3d);
    auto* layout3d = new QVBoxLayout(page3d);
    layout3d->addWidget(pictures_[View3d], 1);
    auto* row3d = new QHBoxLayout;
    auto* orbitNote = new QLabel(page3d);
    sayText(orbitNote, "Trascinare per ruotare, rotella per ingrandire");
    row3d->addWidget(orbitNote);
    row3d->addStretch(1);
    row3d->addWidget(reset);
    layout3d->addLayout(row3d);
    tabs_->addTab(page3d, tx(kTabCaptions[View3d]));

    // Slice tab: N by slider and box, and the band of the cases shown.
    auto* pageSlice = new QWidget(tabs_);
    nSlider_ = new QSlider(Qt::Horizontal, pageSlice);
    nSlider_->setObjectName(QStringLiteral("SliderN"));
    nSlider_->setRange(0, kSliderSteps);
    nBox_ = box(QStringLiteral("TextN"), {}, 140, "N della sezione, fra il primo e l'ultimo livello", pageSlice);
    bandBox_ = box(QStringLiteral("TextBanda"), {}, 120, "Sono mostrati i casi con N entro questa distanza dal livello",
                   pageSlice);
    auto* layoutSlice = new QVBoxLayout(pageSlice);
    layoutSlice->addWidget(pictures_[Slice], 1);
    auto* rowSlice = new QHBoxLayout;
    rowSlice->addWidget(buddyLabel("N", nBox_, pageSlice));
    rowSlice->addWidget(nSlider_, 1);
    rowSlice->addWidget(nBox_);
    rowSlice->addWidget(buddyLabel("Casi entro ±", bandBox_, pageSlice));
    rowSlice->addWidget(bandBox_);
    layoutSlice->addLayout(rowSlice);
    tabs_->addTab(pageSlice, tx(kTabCaptions[Slice]));

    // N-M tab: the direction of the moment.
    auto* pageNm = new QWidget(tabs_);
    angleBox_ = box(QStringLiteral("TextAngolo"), QStringLiteral("0"), 100,
                    "Direzione del momento in gradi: 0 = +Mx, 90 = +My", pageNm);
    auto* layoutNm = new QVBoxLayout(pageNm);
    layoutNm->addWidget(pictures_[NmTab], 1);
    auto* rowNm = new QHBoxLayout;
    rowNm->addWidget(buddyLabel("Direzione del momento (gradi)", angleBox_, pageNm));
    rowNm->addWidget(angleBox_);
    rowNm->addStretch(1);
    layoutNm->addLayout(rowNm);
    tabs_->addTab(pageNm, tx(kTabCaptions[NmTab]));

    auto* savePng = button(QStringLiteral("SalvaPng"), "Salva PNG...", this);
    auto* copy = button(QStringLiteral("CopiaDati"), "Copia dati", this);
    sayToolTip(copy, "Copia negli appunti i numeri della vista, separati da tabulazioni");
    auto* exportXlsx = button(QStringLiteral("EsportaSuperficie"), "Esporta in .xlsx", this);

    auto* top = new QHBoxLayout;
    top->addWidget(runButton_);
    top->addWidget(cancelButton_);
    top->addWidget(progress_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(savePng);
    bottom->addWidget(copy);
    bottom->addWidget(exportXlsx);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(status_);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);
    resize(820, 760);

    connect(runButton_, &QPushButton::clicked, this, &SurfaceWindow::runSurface);
    connect(cancelButton_, &QPushButton::clicked, this, &SurfaceWindow::cancel);
    connect(reset, &QPushButton::clicked, this, [this] {
        // Restores the default view: yaw, pitch and zoom as a fresh Orbit holds them.
        orbit_ = Orbit{};
        redraw();
    });
    connect(pictures_[View3d], &SurfacePicture::dragged, this, [this](double dx, double dy) {
        orbit_.yaw -= dx * kDegreesPerPixel;
        // Pitch stays within ±89 degrees. At pitch 80, a downward drag of 30 pixels gives 80 + 15
        // = 95, which is held at 89.
        orbit_.pitch = std::clamp(orbit_.pitch + dy * kDegreesPerPixel, -89.0, 89.0);
        redraw();
    });
    connect(pictures_[View3d], &SurfacePicture::wheeled, this, [this](double steps) {
        // Each notch multiplies the zoom by 1.15, within 0.2 to 8. Two notches forward from 1.0
        // give 1.3225.
        orbit_.zoom = std::clamp(orbit_.zoom * std::pow(1.15, steps), 0.2, 8.0);
        redraw();
    });
    connect(nSlider_, &QSlider::valueChanged, this, &SurfaceWindow::sliderMoved);
    // A typed N goes through nTyped for parsing and clamping; the band and angle boxes are read
    // again in redraw.
    connect(nBox_, &QLineEdit::editingFinished, this, &SurfaceWindow::nTyped);
    connect(bandBox_, &QLineEdit::editingFinished, this, &SurfaceWindow::redraw);
    connect(angleBox_, &QLineEdit::editingFinished, this, &SurfaceWindow::redraw);
    connect(savePng, &QPushButton::clicked, this, [this] {
        QString path = QFileDialog::getSaveFileName(this, tx("Salva grafico come PNG"),
                                                    QStringLiteral("superficie.png"), tx("Immagini PNG (*.png)"));
        if (path.isEmpty()) return;
        // ".png" is added only when missing; the check ignores case, so "A.PNG" is kept as typed.
        if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) path += QStringLiteral(".png");
        // Tab(currentIndex) depends on the tabs having been added in the order View3d, Slice,
        // NmTab.
        if (!this->savePng(Tab(tabs_->currentIndex()), path))
            QMessageBox::critical(this, windowTitle(), tx("Impossibile scrivere il file %1.").arg(path));
    });
    connect(copy, &QPushButton::clicked, this, [this] {
        const QString data = dataText(Tab(tabs_->currentIndex()));
        // With no current surface dataText is empty and the clipboard is left untouched.
        if (!data.isEmpty()) QApplication::clipboard()->setText(data);
    });
    connect(exportXlsx, &QPushButton::clicked, this, [this] {
        QString problem;
        const QString path = exportWorkbook(&problem);
        if (path.isEmpty()) {
            QMessageBox::critical(this, windowTitle(), problem);
        } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
            QMessageBox::information(this, windowTitle(),
                                     tx("Superficie scritta in %1").arg(QDir::toNativeSeparators(path)));
        }
    });
    showNothing(tx("Premere Calcola per la superficie di interazione della sezione."));
}

SurfaceWindow::~SurfaceWindow()
{
    // A solver still running is ended with all it started, unheard.
    solver_->disconnect(this);
    delete solver_;
}

QString SurfaceWindow::runFolder() const
{
    const QString working = workingFolder_();
    // An empty working folder gives an empty run folder, which both loadSurface and runSurface
    // treat as unavailable.
    return working.isEmpty() ? QString() : QDir(working).filePath(QString::fromLatin1(kSurfaceFolder));
}

std::string SurfaceWindow::modelInput() const
{
    // The checks and the bytes are taken from a copy of the model. An empty string stands for a
    // model that cannot be written as input.
    SectionModel copy = model_;
    if (inputFileProblem(copy)) return {};
    return inputFileBytes(copy, AnalysisCode::UltimateMoments);
}

// A surface counts as current only while it is shown and was computed from the model's input as it
// stands now.
bool SurfaceWindow::current() const { return showing_ && surfaceBelongsTo(surfaceInput_, modelInput()); }

void SurfaceWindow::showNothing(const QString& why)
{
    showing_ = false;
    status_->setText(why);
    status_->setStyleSheet(QStringLiteral("color: #b00000;"));
    // The reason in the pictures too, a line at a time as wide as they are.
    SurfaceDrawing empty;
    QString line;
    // The message is written at 300, 600, 900 and so on down the picture. A line is closed before
    // the next word when the two lengths together pass kMessageLine; the joining space is not
    // counted.
    double y = 300.0;
    const QStringList words = why.split(QLatin1Char(' '));
    for (qsizetype k = 0; k < words.size(); ++k) {
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + words[k];
        if (k + 1 == words.size() || line.size() + words[k + 1].size() > kMessageLine) {
            empty.drawing.shapes.push_back(Text{{300.0, y}, line.toStdString(), kRed, Anchor::TopLeft, kNormalTextPixels});
            line.clear();
            y += 300.0;
        }
    }
    // All three pictures get the message and no cases, so no tooltips remain.
    for (SurfacePicture* p : pictures_) p->setSurfaceDrawing(empty, {});
}

bool SurfaceWindow::loadSurface()
{
    // Nothing is read while the solver is still writing into the folder.
    if (running()) return false;
    const QString folder = runFolder();
    if (folder.isEmpty()) {
        showNothing(tx("Cartella di lavoro non disponibile."));
        return false;
    }
    // The model's input is passed along, so a surface saved for other data comes back as OtherData
    // instead of Found.
    SavedSurface saved = readSavedSurface(folder.toStdString(), modelInput());
    switch (saved.status) {
    case SavedSurfaceStatus::Found: break;
    case SavedSurfaceStatus::Missing:
        showNothing(tx("Nessuna superficie calcolata: premere Calcola."));
        return false;
    case SavedSurfaceStatus::Unfinished:
        showNothing(tx("L'ultimo calcolo della superficie non è terminato: premere Calcola."));
        return false;
    case SavedSurfaceStatus::OtherData:
        showNothing(tx("La superficie calcolata appartiene ad altri dati (sezione, legami, tolleranza o "
                       "nd cambiati dopo il calcolo): premere Calcola per la superficie della sezione "
                       "attuale."));
        return false;
    case SavedSurfaceStatus::Unreadable:
        showNothing(tx("Superficie non leggibile: %1").arg(text(saved.problem)));
        return false;
    }
    surface_ = std::move(saved.surface);
    surfaceInput_ = std::move(saved.input);
    runTime_ = text(saved.runTime);
    showing_ = true;
    // The slice starts at the current N, or at 0 when there is none, held inside the surface's
    // range. With N from -5000 to 1000 and no current N it starts at 0.
    sliceN_ = std::clamp(currentN_.value_or(0.0), surface_.nLow(), surface_.nHigh());
    // The default band is half the spacing of the levels. 25 levels from -5000 to 1000 are 250
    // apart, giving 125. A single level gives 0.
    const double spacing = surface_.levels.size() > 1
                               ? (surface_.nHigh() - surface_.nLow()) / double(surface_.levels.size() - 1)
                               : 0.0;
    bandBox_->setText(QString::number(spacing / 2.0, 'g', 4));
    status_->setStyleSheet({});
    std::size_t missing = 0;
    // Points where no ultimate state was found are counted and named in the status line.
    for (const SurfaceLevel& level : surface_.levels)
        for (const SurfacePoint& p : level.points) missing += p.converged ? 0 : 1;
    status_->setText(tx("Superficie: %1 livelli di N da %2 a %3, %4 direzioni%5.")
                         .arg(surface_.levels.size())
                         .arg(surface_.nLow(), 0, 'g', 6)
                         .arg(surface_.nHigh(), 0, 'g', 6)
                         .arg(surface_.levels.front().points.size())
                         .arg(missing ? tx("; %1 punti senza stato ultimo (vicino agli estremi di N)")
                                            .arg(missing)
                                      : QString()));
    redraw();
    return true;
}

void SurfaceWindow::runSurface()
{
    if (running()) return;
    if (!runMayStart(runGate_, this, windowTitle())) return;
    const std::string input = modelInput();
    const QString folder = runFolder();
    if (input.empty()) {
        QMessageBox::critical(this, windowTitle(), tx("Dati della sezione non validi per il calcolo."));
        return;
    }
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        QMessageBox::critical(this, windowTitle(), tx("Cartella di lavoro non disponibile: %1").arg(folder));
        return;
    }
    // No superficie.out of an earlier run may be read as this one's.
    const std::filesystem::path dir = folder.toStdString();
    std::error_code ec;
    std::filesystem::remove(findExchangeFile(dir, kSurfaceFile), ec);
    if (!writeWholeFile(dir / kInputFileName, surfaceInput(input))) {
        QMessageBox::critical(this, windowTitle(), tx("Impossibile scrivere 1.in in %1").arg(folder));
        return;
    }
    // The solver is checked after the input file has been written, so a missing solver still
    // leaves the new input in the folder.
    if (!QFileInfo(solverPath_).isExecutable()) {
        QMessageBox::critical(this, windowTitle(), tx("Solutore non trovato: %1").arg(solverPath_));
        return;
    }
    console_.clear();
    cancelled_ = false;
    // The old surface is taken off while the run goes on. showNothing colours the status red, so
    // the style is reset right after.
    showNothing(tx("Calcolo della superficie in corso..."));
    status_->setStyleSheet({});
    progress_->setValue(0);
    setRunning(true);
    solver_->start(solverPath_, folder);
}

void SurfaceWindow::readLine(const QString& text)
{
    const QString line = text.trimmed();
    const qsizetype slash = line.indexOf(QLatin1Char('/'));
    bool okDone = false, okTotal = false;
    // A progress line has the form "done/total". "7/25" sets the range to 25 and the value to 7,
    // and "30/25" is held at 25. A slash at the start, or any non-number, makes it an ordinary
    // line.
    const int done = slash > 0 ? line.left(slash).toInt(&okDone) : 0;
    const int total = slash > 0 ? line.mid(slash + 1).toInt(&okTotal) : 0;
    if (okDone && okTotal && total > 0) {
        progress_->setRange(0, total);
        progress_->setValue(std::min(done, total));
    } else if (!line.isEmpty()) {
        // Every other non-empty line replaces the last one, so only the final word survives.
        console_ = line;   // the last word of the solver, for a failure's message
    }
}

void SurfaceWindow::runEnded(const SolverProcess::Outcome& outcome)
{
    setRunning(false);
    bool ok = false;
    // The solver's exit status, or the signal that ended it; -1 when it never started.
    const int status = outcome.end == SolverProcess::End::Exited    ? outcome.exitStatus
                       : outcome.end == SolverProcess::End::Crashed ? outcome.signal
                                                                    : -1;
    // A cancel wins over whatever status the stopped solver left.
    if (cancelled_) {
        showNothing(tx("Calcolo della superficie annullato."));
    } else if (outcome.end != SolverProcess::End::Exited || status != 0) {
        showNothing(tx("Il solutore non ha calcolato la superficie (stato %1)%2")
                        .arg(status)
                        .arg(console_.isEmpty() ? QString() : QStringLiteral(": ") + console_));
    } else {
        // The bar is filled before loading, since the solver's last progress line may not have
        // reached the total.
        progress_->setValue(progress_->maximum());
        ok = loadSurface();
    }
    // runFinished is emitted on every end; ok is true only when a surface was loaded and drawn.
    emit runFinished(ok);
}

void SurfaceWindow::cancel()
{
    // cancelled_ is set only while a run is going, so a late click cannot mark the next run as
    // cancelled.
    if (!solver_->isRunning()) return;
    cancelled_ = true;
    solver_->cancel();
}

bool SurfaceWindow::running() const { return solver_->isRunning(); }

void SurfaceWindow::setRunning(bool running)
{
    runButton_->setEnabled(!running);
    cancelButton_->setEnabled(running);
}

void SurfaceWindow::setCurrentN(std::optional<double> n)
{
    currentN_ = n;
    // Without a surface on show, the value is only stored; loadSurface uses it for the starting
    // slice.
    if (showing_) redraw();
}

void SurfaceWindow::setCases(std::vector<SurfaceCase> cases, std::string casesInput)
{
    cases_ = std::move(cases);
    casesInput_ = std::move(casesInput);
    if (showing_) redraw();
}

std::vector<SurfaceCase> SurfaceWindow::casesShown() const
{
    std::vector<SurfaceCase> shown = cases_;
    // Verdicts of another section are not this surface's: the demands stay, grey.
    if (!surfaceBelongsTo(surfaceInput_, casesInput_))
        for (SurfaceCase& c : shown) c.verdict = Verdict::Pending;
    return shown;
}

SurfaceHeading SurfaceWindow::heading() const
{
    // The pair as the engineer reads it ("N, mm"), whatever blanks it was typed with.
    const auto names = unitNames(model_.units.text);
    // Units that unitNames cannot split are shown as typed in the model.
    return {projectName_ ? projectName_().toStdString() : std::string(),
            names ? names->force + ", " + names->length : model_.units.text, runTime_.toStdString()};
}

double SurfaceWindow::sliceN() const { return sliceN_; }

void SurfaceWindow::sliderMoved(int position)
{
    if (!showing_) return;
    // Linear map from slider steps to N. With N from -5000 to 1000, position 500 gives -5000 +
    // 6000 × 0.5 = -2000.
    sliceN_ = surface_.nLow() + (surface_.nHigh() - surface_.nLow()) * position / double(kSliderSteps);
    nBox_->setText(QString::number(sliceN_, 'g', 6));
    redraw();
}

void SurfaceWindow::nTyped()
{
    if (!showing_) return;
    // Text that is not a number puts the last valid N back into the box and changes nothing.
    const auto n = readCellNumber(nBox_->text().toStdString());
    if (!n) {
        nBox_->setText(QString::number(sliceN_, 'g', 6));
        return;
    }
    // A typed N outside the surface is held to its nearest end.
    sliceN_ = std::clamp(*n, surface_.nLow(), surface_.nHigh());
    redraw();
}

void SurfaceWindow::redraw()
{
    if (!showing_) return;
    const std::vector<SurfaceCase> cases = casesShown();
    const SurfaceHeading h = heading();
    // An unreadable angle counts as 0, which is +Mx. The band's sign is ignored.
    const double angle = readCellNumber(angleBox_->text().toStdString()).value_or(0.0);
    const double band = std::fabs(readCellNumber(bandBox_->text().toStdString()).value_or(0.0));
    std::optional<double> highlighted;
    // The current N is marked on the 3D view only when it lies within the surface's range.
    if (currentN_ && *currentN_ >= surface_.nLow() && *currentN_ <= surface_.nHigh()) highlighted = currentN_;
    pictures_[View3d]->setSurfaceDrawing(surfaceWireframe(surface_, orbit_, highlighted, cases, h), cases);
    pictures_[Slice]->setSurfaceDrawing(sliceDrawing(surface_, sliceN_, band, cases, h), cases);
    pictures_[NmTab]->setSurfaceDrawing(nmDrawing(surface_, angle, cases, h), cases);
    // The slider is blocked so that setting it does not call sliderMoved. That would snap sliceN_
    // to a slider step: -1999 rounds to position 500 and would turn into -2000.
    const QSignalBlocker block(nSlider_);
    const double span = surface_.nHigh() - surface_.nLow();
    // A surface with a single N level has no span, and the slider stays at 0.
    nSlider_->setValue(span > 0 ? int(std::lround((sliceN_ - surface_.nLow()) / span * kSliderSteps)) : 0);
    nBox_->setText(QString::number(sliceN_, 'g', 6));
}

void SurfaceWindow::dropStale()
{
    // Only a surface on show, with no run going, that no longer matches the model is taken off.
    if (showing_ && !running() && !current())
        showNothing(tx("La superficie mostrata appartiene ad altri dati (sezione, legami, tolleranza o nd "
                       "cambiati dopo il calcolo): premere Calcola per la superficie della sezione "
                       "attuale."));
}

void SurfaceWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    dropStale();
}

void SurfaceWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The check runs again each time the window becomes active, since the model may have been
    // edited elsewhere meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) dropStale();
    if (event->type() == QEvent::LanguageChange) {
        for (int t = 0; t < 3; ++t) tabs_->setTabText(t, tx(kTabCaptions[t]));
        // Tab captions always follow the language; the pictures are redrawn only when the surface
        // still matches the model.
        if (current()) redraw();
    }
}

QString SurfaceWindow::dataText(Tab tab) const
{
    // Nothing is copied from a surface that no longer matches the model. Each text starts with the
    // heading line.
    if (!current()) return {};
    const std::string headingLine = headingText(heading()) + "\n";
    switch (tab) {
    case View3d: return text(headingLine + surfaceText(surface_));
    case Slice: return text(headingLine + sliceText(sliceAt(surface_, sliceN_)));
    case NmTab:
        return text(headingLine +
                    nmText(nmDiagram(surface_, readCellNumber(angleBox_->text().toStdString()).value_or(0.0))));
    }
    return {};
}

bool SurfaceWindow::savePng(Tab tab, const QString& path)
{
    // A picture not on show is painted at its usual size.
    SurfacePicture* p = pictures_[tab];
    // A picture on a hidden tab may never have been laid out, so it is given its size hint before
    // being grabbed.
    if (!p->isVisible() || p->width() < 50) p->resize(p->sizeHint());
    return p->savePng(path);
}

QString SurfaceWindow::exportWorkbook(QString* problem)
{
    // `problem` is written only on failure, and then it must point to a string.
    if (!current()) {
        *problem = tx("Nessuna superficie della sezione attuale da esportare: premere Calcola.");
        return {};
    }
    const ExportResult written =
        writeSurfaceWorkbook(workingFolder_().toStdString(), surface_, headingText(heading()));
    if (!written.ok()) {
        *problem = text(written.problem);
        return {};
    }
    return QString::fromStdString(written.workbook.string());
}

}  // namespace velmora
