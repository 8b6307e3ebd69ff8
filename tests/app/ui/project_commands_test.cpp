// "Apri" and "Salva" in the main window: every dialog and box restored from a
// project, refused files that change nothing, the bundled projects, the title
// with its marker for unsaved changes and the question before the end.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "app/ui/main/main_window.h"
#include "app/model/number_rules.h"
#include "app/project/project_file.h"
#include "tests/app/project/project_models.h"

using namespace velmora;

namespace {

// Goes through UTF-16, so a temporary or program folder with non-ASCII letters reaches
// std::filesystem with its name unchanged.
std::filesystem::path toPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// The control `name` of `window` itself, not of a dialog inside it (the
// dialogs reuse names such as Text1(0)).
template <class Widget = QWidget>
Widget* control(QWidget* window, const char* name)
{
    // findChildren also returns the controls of the dialogs parented to the window, which reuse
    // names; the first control whose own top-level window is `window` is the one returned.
    for (Widget* w : window->findChildren<Widget*>(QString::fromLatin1(name)))
        if (w->window() == window) return w;
    // qFatal ends the whole test program, so the return only satisfies the compiler.
    qFatal("no control %s in %s", name, qPrintable(window->objectName()));
    return nullptr;
}

QWidget* dialog(QWidget* main, const char* name)
{
    // The dialogs are found as children of the main window; a plain control with the same name is
    // refused because only a separate window counts as a dialog.
    auto* found = main->findChild<QWidget*>(QString::fromLatin1(name));
    if (!found || !found->isWindow()) qFatal("no dialog %s", name);
    return found;
}

// Everything the engineer can see in the window and its dialogs, one line per
// control, so a refused file can be shown to change nothing on screen.
QStringList screenState(QWidget* main)
{
    // Each line is prefixed with the object names of the control's window and of the control, so
    // equal names in two dialogs give distinct lines.
    QStringList state;
    // Comparing two such lists relies on findChildren giving the same order while no control is
    // added or removed; a refused file that rebuilt a dialog would show up as a difference.
    for (QWidget* w : main->findChildren<QWidget*>()) {
        const QString where = w->window()->objectName() + "/" + w->objectName() + ": ";
        // The order of the casts matters: a QRadioButton is also a QAbstractButton, and only the
        // first matching branch writes a line. Buttons are recorded by style sheet and enabled
        // state, grids cell by cell with an empty text for a missing item.
        if (auto* box = qobject_cast<QLineEdit*>(w))
            state << where + box->text() + (box->isEnabled() ? "" : " (disabled)");
        else if (auto* combo = qobject_cast<QComboBox*>(w))
            state << where + combo->currentText();
        else if (auto* option = qobject_cast<QRadioButton*>(w))
            state << where + (option->isChecked() ? "checked" : "");
        else if (auto* slider = qobject_cast<QSlider*>(w))
            state << where + QString::number(slider->value());
        else if (auto* label = qobject_cast<QLabel*>(w))
            state << where + label->text() + (label->isVisibleTo(label->window()) ? "" : " (hidden)");
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            state << where + button->styleSheet() + (button->isEnabled() ? "" : " (disabled)");
        else if (auto* grid = qobject_cast<QTableWidget*>(w))
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    state << where + QString("%1,%2 ").arg(r).arg(c) + (grid->item(r, c) ? grid->item(r, c)->text() : "");
    }
    // Widgets of no listed kind add nothing.
    return state;
}

// The shared rectangle with a unit pair and a tolerance set here, so that after opening they can
// be seen again in Combo1 and Label6.
SectionModel rectangle()
{
    SectionModel m = testing::rectangleModel();
    m.units.text = "N   , cm";
    m.tolerance = "0.005";
    return m;
}

// A circle of diameter 40 with one FRP strip across it from (-20, 0) to (20, 0) and its FRP
// material, so that opening it fills the frp and MatFRP dialogs as well.
SectionModel circle()
{
    SectionModel m = testing::circleModel(40);
    m.stripCount = "1";
    m.strips = {{"-20", "0", "20", "0", "0.165"}};
    m.frpModulus = "230000";
    m.frpUltimateStrain = "0.015";
    return m;
}

}  // namespace

// init builds a new main window for every test; folder_ lives as long as the test object, so all
// tests save into the same temporary folder under their own file names.
class ProjectCommandsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> window_;
    QTemporaryDir folder_;

    // A non-empty result from saveProject is treated as failure and ends the run, so every test
    // starts from a file that was really written.
    QString saved(const SectionModel& model, const QString& name)
    {
        const QString path = folder_.filePath(name);
        if (saveProject(model, toPath(path))) qFatal("cannot save %s", qPrintable(path));
        return path;
    }

private slots:
    void init()
    {
        // The program folder given here is where the file dialogs look for "File Utente".
        window_ = std::make_unique<MainWindow>(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        // Shown, so that visibility and closing behave as for the engineer.
        window_->show();
    }
    void cleanup()
    {
        // Any save question asked while the window goes away is answered Discard, so a test that
        // left edits neither waits on a box nor rewrites its project.
        window_->setSaveQuestion([] { return MainWindow::SaveAnswer::Discard; });
        window_.reset();
    }

    void menuHoldsApriAndSalva()
    {
        const QList<QAction*> actions = window_->menuBar()->actions();
        QVERIFY(actions.size() >= 2);
        // Apri must be the first menu entry and Salva the second.
        QCOMPARE(actions[0]->objectName(), QStringLiteral("mnuApri"));
        QCOMPARE(actions[0]->text(), QStringLiteral("Apri"));
        QCOMPARE(actions[1]->objectName(), QStringLiteral("mnuSalva"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Salva"));
    }

    void fileDialogsShareFolderFilterAndLastName()
    {
        const QString userFolder = QDir(QStringLiteral(VELMORA_PROGRAM_DIR)).filePath(QStringLiteral("File Utente"));
        // The open and the save dialog are checked alike: title, the *.vl filter, the "File
        // Utente" folder compared through canonical paths, and overwrite confirmation left on.
        for (const bool save : {false, true}) {
            std::unique_ptr<QFileDialog> d(window_->makeProjectDialog(save));
            QCOMPARE(d->windowTitle(), save ? QStringLiteral("Salva") : QStringLiteral("Apri"));
            QCOMPARE(d->nameFilters(), QStringList{QStringLiteral("file Velmora (*.vl)")});
            QCOMPARE(QDir(d->directory()).canonicalPath(), QDir(userFolder).canonicalPath());
            QCOMPARE(d->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            QVERIFY(!d->testOption(QFileDialog::DontConfirmOverwrite));
        }
        const QString project = saved(rectangle(), QStringLiteral("trave.vl"));
        QVERIFY(window_->openProjectFile(project));
        std::unique_ptr<QFileDialog> save(window_->makeProjectDialog(true));
        // After a project is opened, the save dialog proposes its full path.
        QCOMPARE(save->selectedFiles().value(0), project);
    }

    void rectangleRestoresItsDialogAndTheMainWindow()
    {
        QVERIFY(window_->openProjectFile(saved(rectangle(), QStringLiteral("rettangolo.vl"))));
        // The rectangle is shown with Option3 checked, Text2 hidden and the sides labelled B and
        // H.
        QWidget* vertici = dialog(window_.get(), "Vertici");
        QVERIFY(control<QRadioButton>(vertici, "Option3")->isChecked());
        QCOMPARE(control<QLineEdit>(vertici, "Text1")->text(), QStringLiteral("50"));
        QCOMPARE(control<QLineEdit>(vertici, "Text3")->text(), QStringLiteral("30"));
        QVERIFY(control<QLineEdit>(vertici, "Text3")->isVisibleTo(vertici));
        QVERIFY(!control<QLineEdit>(vertici, "Text2")->isVisibleTo(vertici));
        QCOMPARE(control<QLabel>(vertici, "Label1(2)")->text(), QStringLiteral("B"));
        QCOMPARE(control<QLabel>(vertici, "Label1(0)")->text(), QStringLiteral("H"));
        // Vertex 2 is (B, 0), vertex 3 (B, H); the grid's first row is vertex 1.
        QCOMPARE(control<QTableWidget>(vertici, "Sezione")->item(1, 0)->text(), QStringLiteral("30"));
        // Row 2 is vertex 3, (B, H); column 1 holds its y, H = 50.
        QCOMPARE(control<QTableWidget>(vertici, "Sezione")->item(2, 1)->text(), QStringLiteral("50"));

        QCOMPARE(control<QLineEdit>(window_.get(), "AS_N")->text(), QStringLiteral("45"));
        QCOMPARE(control<QLineEdit>(window_.get(), "Text1(2)")->text(), QStringLiteral("1"));
        QCOMPARE(control<QComboBox>(window_.get(), "Combo1")->currentText(), QStringLiteral("N   , cm"));
        QCOMPARE(control<QLabel>(window_.get(), "Label13")->text(), QStringLiteral("N"));
        QCOMPARE(control<QSlider>(window_.get(), "Slider1")->value(), 5);
        // The tolerance 0.005 set in rectangle() shows here.
        QCOMPARE(control<QLabel>(window_.get(), "Label6")->text(), QStringLiteral("0.005"));
        QVERIFY(control<QPushButton>(window_.get(), "Command6")->isEnabled());
        // The rectangle has section, bars, concrete and steel confirmed but no strips and no FRP
        // material.
        const ProgressFlags& f = window_->model().flags;
        QVERIFY(f.sectionConfirmed && f.barsConfirmed && f.concreteConfirmed && f.steelConfirmed);
        QVERIFY(!f.stripsConfirmed && !f.frpMaterialConfirmed);
        // With no strips confirmed Label10 stays hidden; the circle test checks the opposite.
        QVERIFY(!control<QLabel>(window_.get(), "Label10")->isVisibleTo(window_.get()));
    }

    void circleRestoresItsDiameterVerticesAndStrips()
    {
        QVERIFY(window_->openProjectFile(saved(circle(), QStringLiteral("pilastro.vl"))));
        QWidget* vertici = dialog(window_.get(), "Vertici");
        QVERIFY(control<QRadioButton>(vertici, "Option2")->isChecked());
        QCOMPARE(control<QLineEdit>(vertici, "Text1")->text(), QStringLiteral("40"));
        // The vertex count is shown read-only and equals the grid's rows and the model's vertices.
        QCOMPARE(control<QLineEdit>(vertici, "Text2")->text(), QStringLiteral("98"));
        QVERIFY(control<QLineEdit>(vertici, "Text2")->isReadOnly());
        auto* grid = control<QTableWidget>(vertici, "Sezione");
        QCOMPARE(grid->rowCount(), 98);
        // The last row's x is 20, the radius of the diameter 40.
        QCOMPARE(grid->item(97, 0)->text(), QStringLiteral("20"));
        QCOMPARE(window_->model().vertices.size(), std::size_t(98));

        QWidget* frp = dialog(window_.get(), "frp");
        QCOMPARE(control<QLineEdit>(frp, "Text2")->text(), QStringLiteral("1"));
        QCOMPARE(control<QTableWidget>(frp, "estremi")->item(0, 4)->text(), QStringLiteral("0.165"));
        QWidget* matFrp = dialog(window_.get(), "MatFRP");
        QCOMPARE(control<QLineEdit>(matFrp, "Text5")->text(), QStringLiteral("230000"));
        QCOMPARE(control<QLineEdit>(matFrp, "Text6")->text(), QStringLiteral("0.015"));
        // Both FRP steps count as confirmed once the project is opened, and Label10 then shows.
        QVERIFY(window_->model().flags.stripsConfirmed && window_->model().flags.frpMaterialConfirmed);
        QVERIFY(control<QLabel>(window_.get(), "Label10")->isVisibleTo(window_.get()));
    }

    void refusedFilesChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // Every row starts from the bytes of a valid circle project and spoils them in one way.
        const std::string good = projectFileBytes(circle());
        QTest::newRow("cut after the unit pair")
            << QByteArray::fromStdString(good.substr(0, good.find("\r\n 1 \r\n") + 2)) << QStringLiteral("riga");
        std::string many = good;
        many.replace(many.find("\r\n98\r\n"), 6, "\r\n150\r\n");
        QTest::newRow("150 vertices") << QByteArray::fromStdString(many) << QStringLiteral("riga 9");
        std::string letters = good;
        letters.replace(letters.find("\r\n98\r\n"), 6, "\r\nabc\r\n");
        QTest::newRow("letters for a count") << QByteArray::fromStdString(letters) << QStringLiteral("riga 9");
        // Empty bytes mean no file is written at all.
        QTest::newRow("missing file") << QByteArray() << QStringLiteral("Impossibile aprire");
    }
    void refusedFilesChangeNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // A valid project is opened first, so there is a state that the refused file must leave as
        // it was.
        QVERIFY(window_->openProjectFile(saved(rectangle(), QStringLiteral("prima.vl"))));
        const SectionModel before = window_->model();
        const QStringList screen = screenState(window_.get());
        const QString title = window_->windowTitle();

        const QString bad = folder_.filePath(QStringLiteral("rotto.vl"));
        // The folder is shared by all rows, so a rotto.vl from the previous row is removed first.
        QFile::remove(bad);
        if (!bytes.isEmpty()) {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        QString shown;
        // The zero-delay timer fires inside the event loop of the modal message box, reads its
        // text and closes it, so openProjectFile can return; with no box, shown stays empty and
        // the check on the message fails.
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->done(0);
            }
        });
        QVERIFY(!window_->openProjectFile(bad));
        QVERIFY2(shown.contains(message), qPrintable(shown));
        // Model, every control on screen and the title must all equal what they were before.
        QVERIFY(window_->model() == before);
        QCOMPARE(screenState(window_.get()), screen);
        QCOMPARE(window_->windowTitle(), title);
    }

    void everyBundledProjectOpens()
    {
        const QDir examples(QStringLiteral(VELMORA_EXAMPLES_DIR));
        int opened = 0;
        for (const QString& name : examples.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString project = examples.filePath(name + "/" + name + ".vl");
            // Folders without a project of their own name are skipped.
            if (!QFile::exists(project)) continue;
            // A new window for each project, so nothing of an earlier project can carry over;
            // replacing window_ destroys the previous one.
            window_ = std::make_unique<MainWindow>(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
            QVERIFY2(window_->openProjectFile(project), qPrintable(project));
            ++opened;
            // Opening alone does not count as an unsaved change.
            QVERIFY(!window_->hasUnsavedChanges());
            QVERIFY(window_->windowTitle().startsWith(name + ".vl"));
            QCOMPARE(control<QLabel>(window_.get(), "Label13")->text(), QStringLiteral("N"));
            QCOMPARE(control<QSlider>(window_.get(), "Slider1")->value(), 10);
            // The drawing filled the area box.
            QVERIFY(control<QLineEdit>(window_.get(), "Text7")->text() != QStringLiteral("1.0"));
        }
        // Exactly six bundled projects must open; adding or removing an example changes this
        // count.
        QCOMPARE(opened, 6);
    }

    void titleMarksUnsavedChanges()
    {
        QVERIFY(!window_->hasUnsavedChanges());
        QVERIFY(!window_->isWindowModified());
        // "[*]" is where Qt puts the modified marker; before any project the title holds only the
        // program name.
        QCOMPARE(window_->windowTitle(), QStringLiteral("Velmora[*]"));
        const QString project = saved(rectangle(), QStringLiteral("titolo.vl"));
        QVERIFY(window_->openProjectFile(project));
        QCOMPARE(window_->windowTitle(), QStringLiteral("titolo.vl[*] - Velmora"));
        QVERIFY(!window_->isWindowModified());

        auto* n = control<QLineEdit>(window_.get(), "Text1(0)");
        n->selectAll();
        // The selected text is replaced by 2500.
        QTest::keyClicks(n, "2500");
        // QTRY waits, since the modified flag may only be set once events are processed.
        QTRY_VERIFY(window_->isWindowModified());
        QVERIFY(window_->saveProjectFile(project));
        QVERIFY(!window_->isWindowModified());
        SectionModel reread;
        // A nullopt from loadProject means the saved file reads back without error and holds the
        // new N.
        QCOMPARE(loadProject(toPath(project), reread), std::nullopt);
        QCOMPARE(reread.axialForce, std::string("2500"));
    }

    void closingAsksOnlyWhenThereAreUnsavedChanges()
    {
        int asked = 0;
        MainWindow::SaveAnswer answer = MainWindow::SaveAnswer::Cancel;
        // answer is captured by reference, so changing it later changes what the second question
        // returns.
        window_->setSaveQuestion([&] {
            ++asked;
            return answer;
        });
        QSignalSpy ending(window_.get(), &MainWindow::exitRequested);
        const QString project = saved(rectangle(), QStringLiteral("esci.vl"));
        QVERIFY(window_->openProjectFile(project));

        // Typing a digit into N makes an unsaved change.
        QTest::keyClicks(control<QLineEdit>(window_.get(), "Text1(0)"), "0");
        QTest::mouseClick(control<QPushButton>(window_.get(), "Command10"), Qt::LeftButton);   // ESCI
        // With Cancel the question is asked once, no exit is requested and the window stays open.
        QCOMPARE(asked, 1);
        QCOMPARE(ending.count(), 0);
        QVERIFY(window_->isVisible());

        answer = MainWindow::SaveAnswer::Save;
        // With Save, close succeeds, the end is requested once and the project is written.
        QVERIFY(window_->close());
        QCOMPARE(asked, 2);
        QCOMPARE(ending.count(), 1);
        SectionModel reread;
        QCOMPARE(loadProject(toPath(project), reread), std::nullopt);
        // The file now holds the N as edited, not as first saved.
        QCOMPARE(reread.axialForce, window_->model().axialForce);
    }

    void closingWithoutChangesAsksNothing()
    {
        int asked = 0;
        window_->setSaveQuestion([&] {
            ++asked;
            return MainWindow::SaveAnswer::Cancel;
        });
        QSignalSpy ending(window_.get(), &MainWindow::exitRequested);
        // Without changes closing asks nothing and still requests the end.
        QVERIFY(window_->close());
        QCOMPARE(asked, 0);
        QCOMPARE(ending.count(), 1);
    }
};

QTEST_MAIN(ProjectCommandsTest)
#include "project_commands_test.moc"
