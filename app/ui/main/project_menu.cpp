/*
 * Puts "Apri" and "Salva" on the window's menu bar and keeps the window title in step with the
 * project file. Unsaved changes are found by comparing the bytes projectFileBytes gives for the
 * model now against savedBytes_, a snapshot that watchChanges, saveFile and openFile each take
 * after their work. refreshTitle turns that comparison into the title's modified marker.
 * openCommand first passes through settleUnsavedChanges, which may save through saveFile or
 * saveCommand, and both commands build their dialog with makeDialog and share lastName_.
 * watchChanges connects only the edit controls that exist when it is called, so it must come after
 * the window is built.
 */
#include "app/ui/main/project_menu.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "app/lang/language.h"
#include "app/project/project_file.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/said.h"

namespace velmora {

namespace {

const char* const kProjectFilter = "file Velmora (*.vl)";
// The subfolder of programFolder_ where both dialogs open; makeDialog creates it when it is
// missing.
const QString kProjectFolder = QStringLiteral("File Utente");

// Both conversions go through UTF-16, so folder and file names outside Latin-1 pass intact between
// Qt and std::filesystem.
std::filesystem::path toPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

QString fromPath(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

// "Apri" and "Salva" as the menu bar says them.
QString caption(int entry) { return QString::fromStdString(currentCaptions().text(entry)); }

// Without a screen (tests, a headless run) no one could answer the question.
bool nobodyToAsk()
{
    // Qt's offscreen and minimal platforms show no windows, so a modal question there would wait
    // for an answer that never comes.
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

// The menu is a child QObject of `window` and lives as long as it; the shortcuts are the
// platform's standard Open and Save keys.
ProjectMenu::ProjectMenu(SectionModel& model, QMainWindow* window, const QString& programFolder)
    : QObject(window), model_(model), window_(window), programFolder_(programFolder)
{
    QAction* open = window->menuBar()->addAction(QStringLiteral("Apri"));
    open->setObjectName(QStringLiteral("mnuApri"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &ProjectMenu::openCommand);
    QAction* save = window->menuBar()->addAction(QStringLiteral("Salva"));
    save->setObjectName(QStringLiteral("mnuSalva"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &ProjectMenu::saveCommand);
}

void ProjectMenu::watchChanges()
{
    // Every edit reaches the model through a control of this window or of
    // its dialogs; after each burst of edits the title is brought up to date
    // once, when the model holds the edit.
    titleRefresh_ = new QTimer(this);
    // Single-shot with interval 0: every signal of one burst restarts the same timer, and
    // refreshTitle runs once when control returns to the event loop, after the model has taken the
    // edit.
    titleRefresh_->setSingleShot(true);
    titleRefresh_->setInterval(0);
    connect(titleRefresh_, &QTimer::timeout, this, &ProjectMenu::refreshTitle);
    auto later = [this] { titleRefresh_->start(); };
    // Only the controls found now are connected; one created later moves the title only when
    // something else calls refreshTitle.
    for (QLineEdit* box : window_->findChildren<QLineEdit*>()) connect(box, &QLineEdit::textChanged, this, later);
    for (QComboBox* box : window_->findChildren<QComboBox*>()) connect(box, &QComboBox::editTextChanged, this, later);
    for (QSlider* slider : window_->findChildren<QSlider*>()) connect(slider, &QSlider::valueChanged, this, later);
    for (QRadioButton* option : window_->findChildren<QRadioButton*>()) connect(option, &QRadioButton::toggled, this, later);
    for (QTableWidget* grid : window_->findChildren<QTableWidget*>()) connect(grid, &QTableWidget::itemChanged, this, later);
    // The model as it stands counts as saved, so the title starts without the modified marker.
    savedBytes_ = projectFileBytes(model_, followingText());
    refreshTitle();
}

// completeBaseName drops only the last suffix: "trave.bis.vl" gives "trave.bis".
QString ProjectMenu::name() const { return path_.isEmpty() ? QString() : QFileInfo(path_).completeBaseName(); }

bool ProjectMenu::hasUnsavedChanges() const
{
    // Whole serialized bytes are compared, following_ included, so an edit undone by hand counts
    // as no change.
    return projectFileBytes(model_, followingText()) != savedBytes_;
}

void ProjectMenu::refreshTitle()
{
    // fileName keeps the extension, unlike name(); "[*]" is where Qt draws the marker that
    // setWindowModified switches.
    const QString name = path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
    window_->setWindowTitle(name.isEmpty() ? QStringLiteral("Velmora[*]") : name + QStringLiteral("[*] - Velmora"));
    window_->setWindowModified(hasUnsavedChanges());
    emit titleRefreshed();
}

QFileDialog* ProjectMenu::makeDialog(bool save)
{
    const QString folder = QDir(programFolder_).filePath(kProjectFolder);
    QDir().mkpath(folder);
    // The dialog is parented to window_, but both commands hold it in a unique_ptr, so it is
    // deleted when the command returns, on every path.
    auto* dialog = new QFileDialog(window_, caption(save ? 2 : 1), folder, tx(kProjectFilter));
    dialog->setObjectName(save ? QStringLiteral("SalvaDialog") : QStringLiteral("ApriDialog"));
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // ExistingFile lets "Apri" accept only a file already on disk; AnyFile lets "Salva" name a new
    // one.
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog appends ".vl" to a name without extension, so its own
    // overwrite question is about the file that will really be written.
    if (save) dialog->setDefaultSuffix(QStringLiteral("vl"));
    // Both dialogs start from the name chosen last in either.
    if (!lastName_.isEmpty()) dialog->selectFile(lastName_);
    return dialog;
}

void ProjectMenu::openCommand()
{
    // Settling comes first: cancelling the save question shows no dialog at all.
    if (!settleUnsavedChanges()) return;
    const std::unique_ptr<QFileDialog> dialog(makeDialog(false));
    // A cancelled dialog leaves lastName_ and the model untouched.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    const QString chosen = dialog->selectedFiles().constFirst();
    // lastName_ is kept even when the file then fails to open, so the next dialog starts from it.
    lastName_ = chosen;
    openFile(chosen);
}

void ProjectMenu::saveCommand()
{
    const std::unique_ptr<QFileDialog> dialog(makeDialog(true));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return;
    const QString chosen = dialog->selectedFiles().constFirst();
    lastName_ = chosen;
    // Example, as the comment below says: "trave.txt" comes back as "trave.txt.vl", a file the
    // dialog never asked about, so the question is asked here if that file exists.
    const QString file = fromPath(withProjectExtension(toPath(chosen)));
    // A name the dialog kept with another extension gets ".vl" after it: that
    // file was not the one the dialog asked about.
    if (file != chosen && QFileInfo::exists(file) &&
        QMessageBox::question(window_, caption(2), tx("%1 esiste già.\nSostituirlo?").arg(QDir::toNativeSeparators(file)))
            != QMessageBox::Yes)
        return;
    saveFile(file);
}

bool ProjectMenu::saveFile(const QString& path)
{
    // The extension is applied here as well, because settleUnsavedChanges calls saveFile directly
    // with path_.
    const QString file = fromPath(withProjectExtension(toPath(path)));
    // saveProject returns an error text or nothing; on failure path_, lastName_ and the snapshot
    // stay as they were, so the title keeps its marker.
    if (auto problem = velmora::saveProject(model_, toPath(file), followingText())) {
        showErrorMessage(window_, QString::fromStdString(*problem));
        return false;
    }
    path_ = file;
    lastName_ = file;
    // The snapshot is computed just as hasUnsavedChanges computes it, so the marker clears.
    savedBytes_ = projectFileBytes(model_, followingText());
    refreshTitle();
    return true;
}

bool ProjectMenu::openFile(const QString& path)
{
    // The whole file is read into a fresh model first: a file that cannot be
    // read leaves the model, every dialog and the drawing as they were.
    ProjectReading reading = readProjectFile(toPath(path));
    if (!reading.project) {
        showErrorMessage(window_, QString::fromStdString(reading.error));
        return false;
    }
    applyProject(reading.project->model, model_);
    following_ = std::move(reading.project->following);
    // The snapshot is taken after loaded, so whatever the model holds once the window has shown it
    // counts as saved.
    emit loaded();
    // An absolute path, so a later save in place writes to the file that was opened.
    path_ = QFileInfo(path).absoluteFilePath();
    lastName_ = path_;
    savedBytes_ = projectFileBytes(model_, followingText());
    refreshTitle();
    return true;
}

bool ProjectMenu::settleUnsavedChanges()
{
    if (!hasUnsavedChanges()) return true;
    // Discard is the default: with no hook and nobody to ask, changes are dropped and the caller
    // goes on.
    SaveAnswer answer = SaveAnswer::Discard;
    // A hook set through setSaveQuestion is asked in place of the message box, even when a screen
    // is present.
    if (saveQuestion_) {
        answer = saveQuestion_();
    } else if (!nobodyToAsk()) {
        const QString name = path_.isEmpty() ? QString() : QFileInfo(path_).fileName();
        QMessageBox box(QMessageBox::Question, QStringLiteral("Velmora"),
                        name.isEmpty() ? tx("Salvare i dati della sezione in un progetto?")
                                       : tx("Salvare le modifiche al progetto %1?").arg(name),
                        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
        box.setObjectName(QStringLiteral("SaveQuestion"));
        box.button(QMessageBox::Save)->setText(caption(2));
        box.button(QMessageBox::Discard)->setText(tx("Non salvare"));
        box.button(QMessageBox::Cancel)->setText(tx("Annulla"));
        box.setDefaultButton(QMessageBox::Save);
        const int button = box.exec();
        // Any result other than the Save and Discard buttons counts as Cancel.
        answer = button == QMessageBox::Save      ? SaveAnswer::Save
                 : button == QMessageBox::Discard ? SaveAnswer::Discard
                                                  : SaveAnswer::Cancel;
    }
    switch (answer) {
    case SaveAnswer::Discard: return true;
    case SaveAnswer::Cancel: return false;
    case SaveAnswer::Save: break;
    }
    // A project already on disk is saved in place, with no dialog.
    if (!path_.isEmpty()) return saveFile(path_);
    // A model never saved goes through the "Salva" dialog; saveCommand returns nothing and its
    // dialog may be cancelled, so success is judged by whether the changes are gone.
    saveCommand();
    return !hasUnsavedChanges();
}

}  // namespace velmora
