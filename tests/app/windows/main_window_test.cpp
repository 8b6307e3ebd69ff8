// The main window as the engineer first meets it, and its reactions: data
// buttons turning green, the load direction, the tolerance slider, the unit
// labels, and the checks made before an analysis starts.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "main_window.h"
#include "solver_run.h"
#include "start_window.h"

using namespace velmora;

namespace {

// Closes the next modal message box once it shows and keeps its text and icon.
struct MessageCatcher {
    // Text of the last box caught, kept after the box is closed so the test can compare it.
    QString text;
    // Stays NoIcon until a box has been caught, so a test that never sees a box cannot match
    // Critical by chance.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Counts the boxes closed; the tests wait with QTRY_COMPARE until it reaches 1, and a second
    // box would make it 2 and fail the comparison.
    int seen = 0;

    // Must be called before the click that opens the box: if the box runs its own modal event
    // loop, the click does not return until the box closes, and only a timer already queued can
    // close it from inside that loop.
    void arm()
    {
        // The first look comes 50 ms after arming, leaving the click time to show the box.
        QTimer::singleShot(50, [this] { closeWhenShown(40); });
    }

private:
    // Looks once, then retries every 50 ms while triesLeft is above zero; started with 40, it
    // gives up about 2 s after arming, leaving seen at 0.
    void closeWhenShown(int triesLeft)
    {
        // Only a QMessageBox is taken; any other modal widget on top is left open, and polling
        // goes on until the tries run out.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            icon = box->icon();
            ++seen;
            // done ends the box's modal loop, so the click that opened it can return to the test.
            box->done(QMessageBox::Ok);
        } else if (triesLeft > 0) {
            // triesLeft is captured by value so that each retry counts down from its own copy.
            QTimer::singleShot(50, [this, triesLeft] { closeWhenShown(triesLeft - 1); });
        }
    }
};

// Reads the Button role of the palette, which is where the window's red or green state is checked.
QColor buttonColour(QWidget* button) { return button->palette().color(QPalette::Button); }

// Exact RGB values, since QColor's == compares the components exactly and a near shade would fail.
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

}  // namespace

// Each slot gets a freshly built main window from init, and cleanup destroys it, so no state from
// one slot's clicks reaches the next.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every slot; the current folder is set first because the window writes 1.in
    // there, and the program folder is empty so that no solver can be found.
    void init()
    {
        QVERIFY(workDir_.isValid());
        QVERIFY(emptyProgramDir_.isValid());
        QDir::setCurrent(workDir_.path());
        window_ = new MainWindow(nullptr, emptyProgramDir_.path());
        window_->show();
    }

    // Removes 1.in because workDir_ lives for the whole run; without this, the check that no 1.in
    // was written could see a file left by an earlier slot.
    void cleanup()
    {
        delete window_;
        window_ = nullptr;
        QFile::remove(QDir(workDir_.path()).filePath(QStringLiteral("1.in")));
    }

    // Captions and tooltips are compared exactly, trailing spaces and spelling included, so any
    // edit to a caption must also be made here.
    void opensWithTheDesignedCaptionsStatesAndTooltips()
    {
        struct Case { const char* name; const char* caption; const char* tip; bool enabled; };
        const Case cases[] = {
            {"Command9", "Unità di Misura", "", true},
            {"Command5", "Costruisci Sezione", "Inserire le coordinate dei vertici della sezione", true},
            {"Command2(4)", "Aggiungi Acciaio",
             "Inserire le coordinate dei baricentri delle barre di acciaio e le rispettive aree", true},
            {"Command13", "Aggiungi Fibre", "", true},
            {"Command14", "Definisci Cls", "Inserire il legame costitutivo del calcestruzzo", true},
            {"Command15", "Definsici Acciaio", "Inserire il legame costitutivo dell'acciaio ", true},
            {"Command17", "Definisci Fibre", "", true},
            {"Command6", "Visualizza Sezione", "Visualizza la sezione costruita", false},
            {"Command1(0)", "Momenti Ultmi", "Avvia il calcolo dei momenti ultimi", true},
            {"Command8", "Visualizza ", "Visualizza i valori dei Momenti Ultimi", false},
            {"Command4", "Dominio Mx-My", "Avvia la costruzione del dominio di interazione", true},
            {"Command7", "Visualizza", "Visualizza il dominio di interazione", false},
            {"Excel_Dominio(1)", "Esporta in .xls", "", false},
            {"Command3", "Diagramma Momento Curvatura", "Avvia la costruzione del diagramma Momento-Curvatura", true},
            {"momen", "Visualizza Diagramma Complessivo", "Visualizza il diagramma Momento-Curvatura", false},
            {"Command11", "Visualizza Componente X", "Visualizza il diagramma Momento-Curvatura", false},
            {"Command12", "Visualizza Componente Y", "Visualizza il diagramma Momento-Curvatura", false},
            {"Command18(0)", " Esporta in .xls", "", false},
            {"Command10", "ESCI", "", true},
        };
        // QVERIFY2 stops the slot on a missing button before it is dereferenced, naming the
        // button.
        for (const Case& c : cases) {
            auto* button = window_->findChild<QPushButton*>(c.name);
            QVERIFY2(button, c.name);
            QCOMPARE(button->text(), QString::fromUtf8(c.caption));
            QCOMPARE(button->toolTip(), QString::fromUtf8(c.tip));
            QVERIFY2(button->isEnabled() == c.enabled, c.name);
        }
        // The six data buttons start red; confirmingEachDialogTurnsItsButtonGreen checks the
        // change to green.
        for (const char* name : {"Command5", "Command2(4)", "Command13", "Command14", "Command15", "Command17"})
            QCOMPARE(buttonColour(window_->findChild<QPushButton*>(name)), kRed);

        struct Box { const char* name; const char* text; bool enabled; };
        const Box boxes[] = {{"Text1(0)", "100.0", true}, {"AS_N", "0", true},   {"Text1(2)", "0.0", false},
                             {"Text1(3)", "1.0", false},  {"Text1(1)", "100", true}, {"Text5(0)", "0.0", true},
                             {"Text6(1)", "0.0", true},   {"Text7", "1.0", true}};
        for (const Box& b : boxes) {
            auto* box = window_->findChild<QLineEdit*>(b.name);
            QVERIFY2(box, b.name);
            QCOMPARE(box->text(), QString::fromUtf8(b.text));
            QVERIFY2(box->isEnabled() == b.enabled, b.name);
        }
        // Label10 starts hidden; outlineDialogLocksTheMainWindowUntilConfirmed shows it after the
        // circular option is confirmed.
        QVERIFY(!window_->findChild<QLabel*>("Label10")->isVisible());
        QCOMPARE(window_->findChild<QLabel*>("Label10")->text(), QStringLiteral("Sezione Circolare"));
        QVERIFY(!window_->findChild<QWidget*>("Picture1")->isEnabled());
        for (const char* name : {"Picture2", "Image1(0)", "Image2(1)", "Image3", "Label8", "Label9", "Frame1",
                                 "Frame2", "Label13", "Label18"})
            QVERIFY2(window_->findChild<QWidget*>(name), name);

        // The combo holds 12 entries yet shows empty text; its lineEdit is typed into in
        // unitLabelFollowsTheComboBox.
        auto* combo = window_->findChild<QComboBox*>("Combo1");
        QCOMPARE(combo->count(), 12);
        QCOMPARE(combo->itemText(0), QStringLiteral("N   , cm"));
        QCOMPARE(combo->itemText(11), QStringLiteral("lb, ft"));
        QCOMPARE(combo->currentText(), QString());
    }

    // Position p is shown as p/1000: 5 gives "0.005". Setting 0 is clamped by QSlider to the
    // minimum 1, which gives "0.001". The model keeps the same string as the label.
    void sliderShowsTheToleranceInPerMille()
    {
        auto* slider = window_->findChild<QSlider*>("Slider1");
        auto* label = window_->findChild<QLabel*>("Label6");
        QCOMPARE(slider->value(), 10);
        QCOMPARE(label->text(), QStringLiteral("0.01"));
        QCOMPARE(slider->minimum(), 1);
        QCOMPARE(slider->maximum(), 10);
        struct Case { int position; const char* shown; };
        for (const Case& c : {Case{1, "0.001"}, Case{5, "0.005"}, Case{0, "0.001"}, Case{10, "0.01"}}) {
            slider->setValue(c.position);
            QCOMPARE(label->text(), QString::fromLatin1(c.shown));
            QCOMPARE(window_->model().tolerance, std::string(c.shown));
        }
    }

    // Typing alone changes nothing; only Return recomputes. For 60 the result is ex 1 and ey
    // 0.5773, which matches 1/tan 60° cut to four decimals.
    void angleChangesTheEccentricitiesOnlyOnEnter()
    {
        auto* angle = window_->findChild<QLineEdit*>("AS_N");
        auto* ex = window_->findChild<QLineEdit*>("Text1(2)");
        auto* ey = window_->findChild<QLineEdit*>("Text1(3)");
        auto* picture = window_->findChild<DirectionPicture*>("Picture2");
        angle->clear();
        QTest::keyClicks(angle, "60");
        QCOMPARE(ex->text(), QStringLiteral("0.0"));
        QCOMPARE(ey->text(), QStringLiteral("1.0"));
        QTest::keyClick(angle, Qt::Key_Return);
        QCOMPARE(ex->text(), QStringLiteral("1"));
        QCOMPARE(ey->text(), QStringLiteral("0.5773"));
        QCOMPARE(window_->model().ex, std::string("1"));
        QCOMPARE(window_->model().ey, std::string("0.5773"));
        // The direction picture follows the new eccentricities, its line ending at x = 1.
        QCOMPARE(picture->lineEnd().x(), 1.0);
    }

    // Text typed in the combo's editor reaches only Label13, while choosing an entry reaches both
    // labels and the model. The units are only a label, so the axial force keeps its text.
    void unitLabelFollowsTheComboBox()
    {
        auto* combo = window_->findChild<QComboBox*>("Combo1");
        auto* label13 = window_->findChild<QLabel*>("Label13");
        auto* label14 = window_->findChild<QLabel*>("Label14");
        QVERIFY(label14);
        QTest::keyClicks(combo->lineEdit(), "kN m");
        QCOMPARE(label13->text(), QStringLiteral("kN m"));
        QVERIFY(label14->text() != QStringLiteral("kN m"));   // typing reaches only the main window
        combo->setCurrentIndex(3);
        emit combo->activated(3);
        QCOMPARE(label13->text(), QStringLiteral("kN , m"));
        QCOMPARE(label14->text(), QStringLiteral("kN , m"));
        QCOMPARE(window_->model().units.text, std::string("kN , m"));
        QCOMPARE(window_->model().axialForce, std::string("100.0"));   // a label only: nothing converted
    }

    // Each dialog is found by its object name once its opener has been clicked, and its Command1
    // both hides it and turns the opener green.
    void confirmingEachDialogTurnsItsButtonGreen()
    {
        struct Case { const char* opener; const char* dialog; const char* button; };
        const Case cases[] = {
            {"Command5", "Vertici", "Command5"},   {"Command2(4)", "Acciaio", "Command2(4)"},
            {"Command13", "frp", "Command13"},     {"Command14", "clss", "Command14"},
            {"Command15", "MatAcc", "Command15"},  {"Command17", "MatFRP", "Command17"},
        };
        for (const Case& c : cases) {
            QTest::mouseClick(window_->findChild<QPushButton*>(c.opener), Qt::LeftButton);
            auto* dialog = window_->findChild<QWidget*>(c.dialog);
            QVERIFY2(dialog && dialog->isVisible(), c.dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            QVERIFY2(!dialog->isVisible(), c.dialog);
            QCOMPARE(buttonColour(window_->findChild<QPushButton*>(c.button)), kGreen);
        }
        // The section view becomes available only once every dialog has been confirmed.
        QVERIFY(window_->findChild<QPushButton*>("Command6")->isEnabled());
        QVERIFY(window_->findChild<QWidget*>("Picture1")->isEnabled());
    }

    // While Vertici is open the analysis button is disabled; confirming the circular option
    // enables it again and shows the circular label.
    void outlineDialogLocksTheMainWindowUntilConfirmed()
    {
        QTest::mouseClick(window_->findChild<QPushButton*>("Command5"), Qt::LeftButton);
        QVERIFY(!window_->findChild<QPushButton*>("Command1(0)")->isEnabled());
        auto* vertici = window_->findChild<QWidget*>("Vertici");
        QVERIFY(vertici->isEnabled());
        QTest::mouseClick(vertici->findChild<QWidget*>("Option2"), Qt::LeftButton);   // "Circolare"
        QTest::mouseClick(vertici->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QVERIFY(window_->findChild<QPushButton*>("Command1(0)")->isEnabled());
        QVERIFY(window_->findChild<QLabel*>("Label10")->isVisible());
    }

    // "0" and "0.0" both count as zero, and both the ultimate-moment and moment-curvature runs
    // refuse. Nothing is written: no 1.in exists, the view buttons stay off, and the steel button
    // stays red.
    void bothEccentricitiesZeroStopTheAnalysisWithAMessage()
    {
        window_->model().ex = "0";
        window_->model().ey = "0.0";
        for (const char* name : {"Command1(0)", "Command3"}) {
            MessageCatcher catcher;
            catcher.arm();
            QTest::mouseClick(window_->findChild<QPushButton*>(name), Qt::LeftButton);
            QTRY_COMPARE(catcher.seen, 1);
            QCOMPARE(catcher.text, QStringLiteral("Attenzione le eccentricità non possono essere entrambe nulle!"));
            QCOMPARE(catcher.icon, QMessageBox::Critical);
        }
        QVERIFY(!QFile::exists(QDir(workDir_.path()).filePath("1.in")));
        QVERIFY(!window_->findChild<QPushButton*>("Command8")->isEnabled());
        QVERIFY(!window_->findChild<QPushButton*>("momen")->isEnabled());
        QCOMPARE(buttonColour(window_->findChild<QPushButton*>("Command15")), kRed);
    }

    // Unlike the other runs, the domain run accepts zero eccentricities and writes 1.in before it
    // looks for the solver, which it cannot find in emptyProgramDir_.
    void domainWritesTheInputFileEvenWithoutEccentricitiesAndReportsAMissingSolver()
    {
        window_->model().ex = "0";
        window_->model().ey = "0";
        MessageCatcher catcher;
        catcher.arm();
        QTest::mouseClick(window_->findChild<QPushButton*>("Command4"), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QVERIFY(catcher.text.contains(QStringLiteral("RERUZAVODUR")));
        QCOMPARE(catcher.icon, QMessageBox::Critical);
        QVERIFY(QFile::exists(QDir(workDir_.path()).filePath("1.in")));
        // Writing the file confirmed the steel law as the dialog shows it.
        QCOMPARE(buttonColour(window_->findChild<QPushButton*>("Command15")), kGreen);
        QVERIFY(!window_->findChild<QPushButton*>("Command7")->isEnabled());
    }

    // The folder is fixed on first use, so changing the current folder afterwards does not move
    // it.
    void workingFolderStaysWhereItWasFirstNeeded()
    {
        const QString first = window_->workingFolder();
        QTemporaryDir elsewhere;
        QDir::setCurrent(elsewhere.path());
        QCOMPARE(window_->workingFolder(), first);
        // Restored because elsewhere is deleted at the end of this scope and must not stay the
        // current folder.
        QDir::setCurrent(workDir_.path());
    }

    // "80" is accepted; the extra "0" makes 800, which is refused with a message, and both the box
    // and the model keep "80".
    void ndAboveTheGridLimitIsRefusedAndTheOldValueKept()
    {
        auto* nd = window_->findChild<QLineEdit*>("Text1(1)");
        nd->selectAll();
        QTest::keyClicks(nd, "80");
        QCOMPARE(window_->model().nd, std::string("80"));
        MessageCatcher catcher;
        catcher.arm();
        QTest::keyClicks(nd, "0");
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(nd->text(), QStringLiteral("80"));
        QCOMPARE(window_->model().nd, std::string("80"));
    }

    // Lines made of a number with leading spaces are counters; known solver sentences map to their
    // kinds, and anything else, such as a parse error, is Other.
    void solverConsoleLinesDriveTheProgressAndTheMessages()
    {
        struct Case { const char* line; SolverLine::Kind kind; int counter; };
        const Case cases[] = {
            {"  19", SolverLine::Kind::Counter, 19},
            {"   0", SolverLine::Kind::Counter, 0},
            {"LO SFORZO NORMALE E' MAGGIORE DI QUELLO ULTIMO", SolverLine::Kind::AxialForceOutOfRange, 0},
            {" SEZIONE NON VERIFICATA CON LA PRECISIONE DESIDERATA", SolverLine::Kind::NotConverged, 0},
            {"1.in line 5: expected the axial force N (a number), found \"abc\"", SolverLine::Kind::Other, 0},
        };
        for (const Case& c : cases) {
            const SolverLine meaning = classifySolverLine(QString::fromLatin1(c.line));
            QVERIFY2(meaning.kind == c.kind, c.line);
            QCOMPARE(meaning.counter, c.counter);
        }
        // The counter counts down: done = total − counter, so 19 of 20 remaining gives 1 done, and
        // 0 gives all 20. Ultimate moments report no progress (0 of 0).
        struct Step { AnalysisCode code; int counter; int done; int total; };
        const Step steps[] = {
            {AnalysisCode::MomentCurvature, 19, 1, 20}, {AnalysisCode::MomentCurvature, 0, 20, 20},
            {AnalysisCode::InteractionDomain, 3, 1, 4}, {AnalysisCode::InteractionDomain, 0, 4, 4},
            {AnalysisCode::UltimateMoments, 0, 0, 0},
        };
        for (const Step& s : steps) {
            const SolverProgress p = progressOf(s.code, s.counter);
            QCOMPARE(p.done, s.done);
            QCOMPARE(p.total, s.total);
        }
    }

    // Each help icon opens its own picture window, and the menu bar holds exactly the two entries
    // listed.
    void helpIconsOpenTheirPicturesAndTheMenusHoldOnlyLiveEntries()
    {
        struct Case { const char* icon; const char* window; };
        const Case cases[] = {{"Image1(0)", "HelpTolleranza"}, {"Image2(1)", "HelpDiscretizzazione"},
                              {"Image3", "HelpEccentricita"}};
        for (const Case& c : cases) {
            QTest::mouseClick(window_->findChild<QWidget*>(c.icon), Qt::LeftButton);
            auto* picture = window_->findChild<QWidget*>(c.window);
            QVERIFY2(picture && picture->isVisible(), c.window);
        }
        QStringList menus;
        for (QAction* action : window_->menuBar()->actions()) menus << action->text();
        QCOMPARE(menus, QStringList({QStringLiteral("&Help"), QStringLiteral("Info")}));
    }

    // ENTER emits entered exactly once and hides the start window.
    void enterClosesTheStartWindow()
    {
        StartWindow start;
        start.show();
        QSignalSpy entered(&start, &StartWindow::entered);
        auto* enter = start.findChild<QPushButton*>("Command1");
        QCOMPARE(enter->text(), QStringLiteral("ENTER"));
        QTest::mouseClick(enter, Qt::LeftButton);
        QCOMPARE(entered.count(), 1);
        QVERIFY(!start.isVisible());
    }

    // A dialog is opened first to check that ESCI also hides open dialogs, not only the main
    // window.
    void esciEndsTheProgram()
    {
        QSignalSpy exit(window_, &MainWindow::exitRequested);
        QTest::mouseClick(window_->findChild<QPushButton*>("Command14"), Qt::LeftButton);
        QTest::mouseClick(window_->findChild<QPushButton*>("Command10"), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
        QVERIFY(!window_->isVisible());
        QVERIFY(!window_->findChild<QWidget*>("clss")->isVisible());
    }

private:
    // Created once for the test object and shared by all slots; init makes it the current folder
    // each time.
    QTemporaryDir workDir_;
    // Stays empty, so every run in these slots ends with the missing-solver message.
    QTemporaryDir emptyProgramDir_;
    // Owned here: created in init, deleted in cleanup.
    MainWindow* window_ = nullptr;
};

// QTEST_MAIN builds the QApplication and runs each private slot between init and cleanup.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
