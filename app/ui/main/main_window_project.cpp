// Project files in the main window: "Apri" and "Salva" on the menu bar, the
// project's name in the window title with a marker while the model holds
// changes not yet saved, and the question to save them before the program
// ends or another project is opened.
#include "app/lang/language.h"
#include "app/ui/main/main_window.h"
#include "app/ui/main/data_panel.h"
#include "app/ui/main/load_panel.h"
#include "app/ui/said.h"


#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "app/ui/results/load_cases_window.h"
#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/dialogs/concrete_law_dialog.h"
#include "app/model/eccentricity.h"
#include "app/ui/dialogs/strips_dialog.h"
#include "app/ui/dialogs/steel_law_dialog.h"
#include "app/ui/dialogs/frp_law_dialog.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/project/project_file.h"
#include "app/ui/dialogs/outline_dialog.h"

namespace velmora {

namespace {

const char* const kProjectFilter = "file Velmora (*.vl)";
const QString kProjectFolder = QStringLiteral("File Utente");

std::filesystem::path toPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

QString fromPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

// "Apri" and "Salva" as the menu bar says them.
QString caption(int entry) { return QString::fromStdString(currentCaptions().text(entry)); }

// Without a screen (tests, a headless run) no one could answer the question.
bool nobodyToAsk()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

void MainWindow::buildProjectMenu()
{
    QAction* open = menuBar()->addAction(QStringLiteral("Apri"));
    open->setObjectName(QStringLiteral("mnuApri"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &MainWindow::openProjectCommand);
    QAction* save = menuBar()->addAction(QStringLiteral("Salva"));
    save->setObjectName(QStringLiteral("mnuSalva"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &MainWindow::saveProjectCommand);
}

void MainWindow::watchProjectChanges()
{
    // Every edit reaches the model through a control of this window or of
    // its dialogs; after each burst of edits the title is brought up to date
    // once, when the model holds the edit.
    titleRefresh_ = new QTimer(this);
    titleRefresh_->setSingleShot(true);
    titleRefresh_->setInterval(0);
    connect(titleRefresh_, &QTimer::timeout, this, &MainWindow::refreshProjectTitle);
    auto later = [this] { titleRefresh_->start(); };
    for (QLineEdit* box : findChildren<QLineEdit*>()) connect(box, &QLineEdit::textChanged, this, later);
    for (QComboBox* box : findChildren<QComboBox*>()) connect(box, &QComboBox::editTextChanged, this, later);
    for (QSlider* slider : findChildren<QSlider*>()) connect(slider, &QSlider::valueChanged, this, later);
    for (QRadioButton* option : findChildren<QRadioButton*>()) connect(option, &QRadioButton::toggled, this, later);
    for (QTableWidget* grid : findChildren<QTableWidget*>()) connect(grid, &QTableWidget::itemChanged, this, later);
    savedProjectBytes_ = projectFileBytes(model_, projectFollowingText());
    refreshProjectTitle();
}

std::string MainWindow::projectFollowingText() const { return projectFollowing_; }

bool MainWindow::hasUnsavedChanges() const
{
    return projectFileBytes(model_, projectFollowingText()) != savedProjectBytes_;
}

void MainWindow::refreshProjectTitle()
{
    const QString name = projectPath_.isEmpty() ? QString() : QFileInfo(projectPath_).fileName();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Velmora[*]") : name + QStringLiteral("[*] - Velmora"));
    setWindowModified(hasUnsavedChanges());
    // Every burst of edits: the data buttons show edits not yet confirmed,
    // and results whose data changed leave the screen.
    showProgress();
}

QFileDialog* MainWindow::makeProjectDialog(bool save)
{
    const QString folder = QDir(programFolder_).filePath(kProjectFolder);
    QDir().mkpath(folder);
    auto* dialog = new QFileDialog(this, caption(save ? 2 : 1), folder, tx(kProjectFilter));
    dialog->setObjectName(save ? QStringLiteral("SalvaDialog") : QStringLiteral("ApriDialog"));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog appends ".vl" to a name without extension, so its own
    // overwrite question is about the file that will really be written.
    if (save) dialog->setDefaultSuffix(QStringLiteral("vl"));
    // Both dialogs start from the name chosen last in either.
    if (!lastProjectName_.isEmpty()) dialog->selectFile(lastProjectName_);
    return dialog;
}

void MainWindow::openProjectCommand()
{
    if (!settleUnsavedChanges()) return;
    const std::unique_ptr<QFileDialog> dialog(makeProjectDialog(false));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    const QString chosen = dialog->selectedFiles().constFirst();
    lastProjectName_ = chosen;
    openProjectFile(chosen);
}

void MainWindow::saveProjectCommand()
{
    const std::unique_ptr<QFileDialog> dialog(makeProjectDialog(true));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    const QString chosen = dialog->selectedFiles().constFirst();
    lastProjectName_ = chosen;
    const QString file = fromPath(withProjectExtension(toPath(chosen)));
    // A name the dialog kept with another extension gets ".vl" after it: that
    // file was not the one the dialog asked about.
    if (file != chosen && QFileInfo::exists(file) &&
        QMessageBox::question(this, caption(2), tx("%1 esiste già.\nSostituirlo?").arg(QDir::toNativeSeparators(file)))
            != QMessageBox::Yes)
        return;
    saveProjectFile(file);
}

bool MainWindow::saveProjectFile(const QString& path)
{
    const QString file = fromPath(withProjectExtension(toPath(path)));
    if (auto problem = velmora::saveProject(model_, toPath(file), projectFollowingText())) {
        showErrorMessage(this, QString::fromStdString(*problem));
        return false;
    }
    projectPath_ = file;
    lastProjectName_ = file;
    savedProjectBytes_ = projectFileBytes(model_, projectFollowingText());
    refreshProjectTitle();
    return true;
}

bool MainWindow::openProjectFile(const QString& path)
{
    // The whole file is read into a fresh model first: a file that cannot be
    // read leaves the model, every dialog and the drawing as they were.
    ProjectReading reading = readProjectFile(toPath(path));
    if (!reading.project) {
        showErrorMessage(this, QString::fromStdString(reading.error));
        return false;
    }
    applyProject(reading.project->model, model_);
    projectFollowing_ = std::move(reading.project->following);
    showLoadedProject();
    projectPath_ = QFileInfo(path).absoluteFilePath();
    lastProjectName_ = projectPath_;
    savedProjectBytes_ = projectFileBytes(model_, projectFollowingText());
    refreshProjectTitle();
    return true;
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

void MainWindow::setSaveQuestion(std::function<SaveAnswer()> ask) { saveQuestion_ = std::move(ask); }

bool MainWindow::settleUnsavedChanges()
{
    if (!hasUnsavedChanges()) return true;
    SaveAnswer answer = SaveAnswer::Discard;
    if (saveQuestion_) {
        answer = saveQuestion_();
    } else if (!nobodyToAsk()) {
        const QString name = projectPath_.isEmpty() ? QString() : QFileInfo(projectPath_).fileName();
        QMessageBox box(QMessageBox::Question, QStringLiteral("Velmora"),
                        name.isEmpty() ? tx("Salvare i dati della sezione in un progetto?")
                                       : tx("Salvare le modifiche al progetto %1?").arg(name),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        box.setObjectName(QStringLiteral("SaveQuestion"));
        box.button(QMessageBox::Save)->setText(caption(2));
        box.button(QMessageBox::Discard)->setText(tx("Non salvare"));
        box.button(QMessageBox::Cancel)->setText(tx("Annulla"));
        box.setDefaultButton(QMessageBox::Save);
        const int button = box.exec();
        answer = button == QMessageBox::Save      ? SaveAnswer::Save
                 : button == QMessageBox::Discard ? SaveAnswer::Discard
                                                  : SaveAnswer::Cancel;
    }
    switch (answer) {
    case SaveAnswer::Discard: return true;
    case SaveAnswer::Cancel: return false;
    case SaveAnswer::Save: break;
    }
    if (!projectPath_.isEmpty()) return saveProjectFile(projectPath_);
    saveProjectCommand();
    return !hasUnsavedChanges();
}

}  // namespace velmora
