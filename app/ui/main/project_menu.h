// Project files of the main window: "Apri" and "Salva" on the menu bar, the
// project's name in the window title with a marker while the model holds
// changes not yet saved, and the question to save them before the program
// ends or another project is opened.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>

#include "app/model/section_model.h"

class QFileDialog;
class QMainWindow;
class QTimer;

namespace velmora {

class ProjectMenu : public QObject {
    Q_OBJECT
public:
    // Adds "Apri" and "Salva" to the menu bar of `window`; its title follows
    // the project. `programFolder` holds the folder of the projects.
    ProjectMenu(SectionModel& model, QMainWindow* window, const QString& programFolder);

    // Every edit control of the window built by now brings the title up to
    // date after each burst of edits; the model as it stands counts as saved.
    void watchChanges();

    // Opens a project into the model; loaded() tells the window to show it.
    // A file that cannot be read is reported and changes nothing.
    bool openFile(const QString& path);
    // Saves the model as a project (".vl" appended when missing).
    bool saveFile(const QString& path);
    bool hasUnsavedChanges() const;
    QString path() const { return path_; }
    // The project's name without folder and extension; empty before one is
    // opened or saved.
    QString name() const;
    // The file dialog of "Apri" or "Salva", set up and not yet shown.
    QFileDialog* makeDialog(bool save);
    // Answers "save the changes?" in place of the message box.
    enum class SaveAnswer { Save, Discard, Cancel };
    void setSaveQuestion(std::function<SaveAnswer()> ask) { saveQuestion_ = std::move(ask); }
    // Offers unsaved changes for saving; false when the engineer cancels.
    bool settleUnsavedChanges();
    // The title with the project's name and the marker of unsaved changes.
    void refreshTitle();

signals:
    // A project has been read into the model: everything on screen follows it.
    void loaded();
    // The title has been brought up to date after an edit, an opening or a save.
    void titleRefreshed();

private:
    void openCommand();
    void saveCommand();
    // The lines after the layout's last line: those read last, written back.
    const std::string& followingText() const { return following_; }

    SectionModel& model_;
    QMainWindow* window_;
    QString programFolder_;
    QString path_;
    QString lastName_;
    std::string following_;
    std::string savedBytes_;
    std::function<SaveAnswer()> saveQuestion_;
    QTimer* titleRefresh_ = nullptr;
};

}  // namespace velmora
