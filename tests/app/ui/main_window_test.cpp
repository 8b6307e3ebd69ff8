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
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/main/main_window.h"
#include "app/ui/analysis_process.h"
#include "app/ui/start_window.h"

using namespace velmora;

namespace {

// Closes the next modal message box once it shows and keeps its text and icon.
struct MessageCatcher {
    // Text of the last box closed.
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Number of boxes closed so far; tests wait on it with QTRY_COMPARE.
    int seen = 0;

    void arm()
    {
        // Must be called before the action that opens the box, because the box's exec blocks the
        // caller until it is closed.
        QTimer::singleShot(50, [this] { closeWhenShown(40); });
    }

private:
    void closeWhenShown(int triesLeft)
    {
        // Looks every 50 ms, up to 41 times (about two seconds), for an active modal message box,
        // then records its text and icon and closes it with Ok. If none appears it gives up
        // silently and seen stays unchanged.
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            icon = box->icon();
            ++seen;
            box->done(QMessageBox::Ok);
        } else if (triesLeft > 0) {
            QTimer::singleShot(50, [this, triesLeft] { closeWhenShown(triesLeft - 1); });
        }
    }
};

// A 300 x 600 beam with four bars, every data group confirmed, straight
// into the model.
void fillBeam(SectionModel& m)
{
    // Counts are strings, as the model keeps them like the text boxes do.
    m.vertexCount = "4";
    m.vertices = {{"0", "0"}, {"300", "0"}, {"300", "600"}, {"0", "600"}};
    m.barCount = "4";
    // Each bar is x, y and area; the four bars sit 40 in from each corner.
    m.bars = {{"40", "40", "201"}, {"260", "40", "201"}, {"260", "560", "201"}, {"40", "560", "201"}};
    m.flags.sectionConfirmed = m.flags.barsConfirmed = m.flags.concreteConfirmed = m.flags.steelConfirmed = true;
    // Sets the confirmed copy of the concrete data equal to the current values, entry by entry.
    for (std::size_t i = 0; i < m.concrete.size(); ++i) m.concreteConfirmedCopy[i] = m.concrete[i];
}

// Types a text into a box of the main window key by key.
void typeInto(MainWindow& window, const char* name, const char* text)
{
    auto* box = window.findChild<QLineEdit*>(name);
    // Selecting all first makes the typed keys replace the existing text. Key clicks go through
    // the box's editing signals as real typing does.
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
}

// The colour is read from the Button role of the button's palette.
QColor buttonColour(QWidget* button) { return button->palette().color(QPalette::Button); }

const QColor kButtonRed(255, 0, 0);
const QColor kButtonGreen(0, 255, 0);

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(workDir_.isValid());
        QVERIFY(emptyProgramDir_.isValid());
        QDir::setCurrent(workDir_.path());
        // The program folder is an empty temporary one, so no solver and no language files are
        // found.
        window_ = new MainWindow(nullptr, emptyProgramDir_.path());
        window_->show();
    }

    void cleanup()
    {
        delete window_;
        window_ = nullptr;
        // 1.in is removed because several tests write or check it in the shared working folder.
        QFile::remove(QDir(workDir_.path()).filePath(QStringLiteral("1.in")));
    }

    void opensWithTheBuiltInCaptionsStatesAndTooltips()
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
        for (const Case& c : cases) {
            auto* button = window_->findChild<QPushButton*>(c.name);
            QVERIFY2(button, c.name);
            QCOMPARE(button->text(), QString::fromUtf8(c.caption));
            QCOMPARE(button->toolTip(), QString::fromUtf8(c.tip));
            QVERIFY2(button->isEnabled() == c.enabled, c.name);
        }
        // All six data buttons start red.
        for (const char* name : {"Command5", "Command2(4)", "Command13", "Command14", "Command15", "Command17"})
            QCOMPARE(buttonColour(window_->findChild<QPushButton*>(name)), kButtonRed);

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
        // Label10 already holds its caption but is hidden at start.
        QVERIFY(!window_->findChild<QLabel*>("Label10")->isVisible());
        QCOMPARE(window_->findChild<QLabel*>("Label10")->text(), QStringLiteral("Sezione Circolare"));
        QVERIFY(!window_->findChild<QWidget*>("Picture1")->isEnabled());
        for (const char* name : {"Picture2", "Image1(0)", "Image2(1)", "Image3", "Label8", "Label9", "Frame1",
                                 "Frame2", "Label13", "Label18"})
            QVERIFY2(window_->findChild<QWidget*>(name), name);

        auto* combo = window_->findChild<QComboBox*>("Combo1");
        QCOMPARE(combo->count(), 12);
        QCOMPARE(combo->itemText(0), QStringLiteral("N   , cm"));
        QCOMPARE(combo->itemText(11), QStringLiteral("lb, ft"));
        // The combo holds 12 unit entries but starts with no current text.
        QCOMPARE(combo->currentText(), QString());
    }

    void sliderShowsTheToleranceInPerMille()
    {
        auto* slider = window_->findChild<QSlider*>("Slider1");
        auto* label = window_->findChild<QLabel*>("Label6");
        // Positions 1 to 10 are shown as position / 1000: 5 shows 0.005 and 10 shows 0.01.
        // setValue(0) is clamped to the minimum, 1, and shows 0.001. The model keeps the shown
        // string.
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

    void angleChangesTheEccentricitiesOnlyOnEnter()
    {
        auto* angle = window_->findChild<QLineEdit*>("AS_N");
        auto* ex = window_->findChild<QLineEdit*>("Text1(2)");
        auto* ey = window_->findChild<QLineEdit*>("Text1(3)");
        auto* picture = window_->findChild<DirectionPicture*>("Picture2");
        angle->clear();
        // Typing 60 leaves the eccentricities alone until Return, which sets ex to 1 and ey to
        // 0.5773 in the boxes and the model and moves the picture's line end to x = 1.0.
        QTest::keyClicks(angle, "60");
        QCOMPARE(ex->text(), QStringLiteral("0.0"));
        QCOMPARE(ey->text(), QStringLiteral("1.0"));
        QTest::keyClick(angle, Qt::Key_Return);
        QCOMPARE(ex->text(), QStringLiteral("1"));
        QCOMPARE(ey->text(), QStringLiteral("0.5773"));
        QCOMPARE(window_->model().ex, std::string("1"));
        QCOMPARE(window_->model().ey, std::string("0.5773"));
        QCOMPARE(picture->lineEnd().x(), 1.0);
    }

    void unitLabelFollowsTheComboBox()
    {
        auto* combo = window_->findChild<QComboBox*>("Combo1");
        auto* label13 = window_->findChild<QLabel*>("Label13");
        auto* label14 = window_->findChild<QLabel*>("Label14");
        QVERIFY(label14);
        // Typing into the editable combo updates only Label13.
        QTest::keyClicks(combo->lineEdit(), "kN m");
        QCOMPARE(label13->text(), QStringLiteral("kN m"));
        QVERIFY(label14->text() != QStringLiteral("kN m"));   // typing reaches only the main window
        combo->setCurrentIndex(3);
        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
        // test emits it itself.
        emit combo->activated(3);
        QCOMPARE(label13->text(), QStringLiteral("kN , m"));
        QCOMPARE(label14->text(), QStringLiteral("kN , m"));
        QCOMPARE(window_->model().units.text, std::string("kN , m"));
        // Choosing the unit entry updates both labels and the model's unit text, while the axial
        // force text stays as it was.
        QCOMPARE(window_->model().axialForce, std::string("100.0"));   // a label only: nothing converted
    }

    void confirmingEachDialogTurnsItsButtonGreen()
    {
        struct Case { const char* opener; const char* dialog; const char* button; };
        const Case cases[] = {
            {"Command5", "Vertici", "Command5"},   {"Command2(4)", "Acciaio", "Command2(4)"},
            {"Command13", "frp", "Command13"},     {"Command14", "clss", "Command14"},
            {"Command15", "MatAcc", "Command15"},  {"Command17", "MatFRP", "Command17"},
        };
        // For each data dialog, its opener shows it and its Command1 hides it and turns the opener
        // green. Once all six are confirmed, Command6 and Picture1 become enabled.
        for (const Case& c : cases) {
            QTest::mouseClick(window_->findChild<QPushButton*>(c.opener), Qt::LeftButton);
            auto* dialog = window_->findChild<QWidget*>(c.dialog);
            QVERIFY2(dialog && dialog->isVisible(), c.dialog);
            QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            QVERIFY2(!dialog->isVisible(), c.dialog);
            QCOMPARE(buttonColour(window_->findChild<QPushButton*>(c.button)), kButtonGreen);
        }
        QVERIFY(window_->findChild<QPushButton*>("Command6")->isEnabled());
        QVERIFY(window_->findChild<QWidget*>("Picture1")->isEnabled());
    }

    void outlineDialogLocksTheMainWindowUntilConfirmed()
    {
        QTest::mouseClick(window_->findChild<QPushButton*>("Command5"), Qt::LeftButton);
        // While Vertici is open the run button is disabled, though the dialog itself stays usable.
        // Confirming with Circolare enables the button again and shows Label10.
        QVERIFY(!window_->findChild<QPushButton*>("Command1(0)")->isEnabled());
        auto* vertici = window_->findChild<QWidget*>("Vertici");
        QVERIFY(vertici->isEnabled());
        QTest::mouseClick(vertici->findChild<QWidget*>("Option2"), Qt::LeftButton);   // "Circolare"
        QTest::mouseClick(vertici->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QVERIFY(window_->findChild<QPushButton*>("Command1(0)")->isEnabled());
        QVERIFY(window_->findChild<QLabel*>("Label10")->isVisible());
    }

    void angleTypedWithoutEnterIsAppliedOnLeavingTheBoxAndBeforeEveryRun()
    {
        // The window must be active for Tab to move focus and cause the focus-out that applies the
        // angle.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        auto* angle = window_->findChild<QLineEdit*>("AS_N");
        auto* ex = window_->findChild<QLineEdit*>("Text1(2)");
        auto* ey = window_->findChild<QLineEdit*>("Text1(3)");
        auto* picture = window_->findChild<DirectionPicture*>("Picture2");
        angle->setFocus();
        angle->selectAll();
        QTest::keyClicks(angle, "30");
        QCOMPARE(ex->text(), QStringLiteral("0.0"));
        QTest::keyClick(angle, Qt::Key_Tab);   // focus leaves the box
        QVERIFY(!angle->hasFocus());
        // Leaving by Tab applies 30, giving ex = 0.57735 in the box and the model.
        QCOMPARE(ex->text(), QStringLiteral("0.57735"));
        QCOMPARE(window_->model().ex, std::string("0.57735"));

        // 315 typed, then straight to "Momenti Ultmi": the run takes -45 degrees,
        // even though this one is refused for the data still missing.
        angle->setFocus();
        angle->selectAll();
        QTest::keyClicks(angle, "315");
        MessageCatcher catcher;
        catcher.arm();
        // The click applies the pending 315 before the run's own checks: ex becomes -1, ey 1 and
        // the model's angle 315. The catcher then closes the refusal box.
        QTest::mouseClick(window_->findChild<QPushButton*>("Command1(0)"), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(ex->text(), QStringLiteral("-1"));
        QCOMPARE(ey->text(), QStringLiteral("1"));
        QCOMPARE(window_->model().angle, std::string("315"));
        // The picture's line end goes back to the origin.
        QCOMPARE(picture->lineEnd(), QPointF(0.0, 0.0));
    }

    void incompleteOrUnreadableModelsAreRefusedAndAnEarlier1inStays()
    {
        // In each case a fresh window meets an earlier 1.in, and prepare sets up a faulty model. A
        // named box must be marked partly read with a tooltip starting "letto come ". Each run
        // button must refuse with a Critical box holding the message, leaving 1.in unchanged,
        // Command8 disabled and the status "Calcolo non avviato".
        const QString input = QDir(workDir_.path()).filePath("1.in");
        struct Case {
            const char* what;
            void (*prepare)(MainWindow&);
            const char* box;     // a box marked as read only in part, or nullptr
            const char* message;
        };
        const Case cases[] = {
            {"nothing entered", [](MainWindow&) {},
             nullptr, "\"Costruisci Sezione\", \"Aggiungi Acciaio\" e \"Definisci Cls\" sono ancora rossi"},
            {"steel law 0.005", [](MainWindow& w) { fillBeam(w.model()); w.model().steel[0] = "0.005"; }, nullptr,
             "il tipo di legame \"0.005\" non è nel catalogo"},
            {"N with a decimal comma",
             [](MainWindow& w) { fillBeam(w.model()); typeInto(w, "Text1(0)", "500,5"); }, "Text1(0)",
             "\"500,5\" in Sforzo normale non è un numero: verrebbe letto come 500. Usare il punto"},
            {"angle 3OO", [](MainWindow& w) { fillBeam(w.model()); typeInto(w, "AS_N", "3OO"); }, "AS_N",
             "\"3OO\" in angolo di sollecitazione non è un numero: verrebbe letto come 3."},
            {"nd 1.2.3", [](MainWindow& w) { fillBeam(w.model()); typeInto(w, "Text1(1)", "1.2.3"); }, "Text1(1)",
             "\"1.2.3\" in nd non è un numero: verrebbe letto come 1.2."},
        };
        for (const Case& c : cases) {
            // cleanup and init give each case a fresh window; cleanup also deletes 1.in, which is
            // then written again.
            cleanup();
            init();
            {
                QFile earlier(input);
                QVERIFY(earlier.open(QIODevice::WriteOnly));
                // These known bytes let the comparison below show whether the refused runs rewrote
                // the file.
                earlier.write("an earlier problem\r\n\xB0\r\n");
            }
            c.prepare(*window_);
            if (c.box) {
                auto* box = window_->findChild<QLineEdit*>(c.box);
                QVERIFY2(isMarkedAsPartlyRead(box), c.what);
                QVERIFY2(box->toolTip().startsWith(QStringLiteral("letto come ")), c.what);
            }
            // All three analyses refuse the same model with the same message.
            for (const char* button : {"Command1(0)", "Command4", "Command3"}) {
                MessageCatcher catcher;
                catcher.arm();
                QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
                QTRY_COMPARE(catcher.seen, 1);
                QVERIFY2(catcher.text.contains(QString::fromUtf8(c.message)), qPrintable(catcher.text));
                QCOMPARE(catcher.icon, QMessageBox::Critical);
            }
            QFile file(input);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("an earlier problem\r\n\xB0\r\n"));
            QVERIFY(!window_->findChild<QPushButton*>("Command8")->isEnabled());
            QCOMPARE(window_->findChild<QLabel*>("SolverStatus")->text(), QStringLiteral("Calcolo non avviato"));
        }
    }

    void aCompleteModelIsWrittenAndAMissingSolverReported()
    {
        fillBeam(window_->model());
        // A plain concrete section: no bars and no confirmed steel law, yet Command4 writes 1.in.
        // With the empty program folder the solver is missing, and the Critical box names it.
        window_->model().flags.steelConfirmed = false;
        window_->model().barCount = "0";   // a plain concrete section needs no steel law
        MessageCatcher catcher;
        catcher.arm();
        QTest::mouseClick(window_->findChild<QPushButton*>("Command4"), Qt::LeftButton);
        QTRY_COMPARE(catcher.seen, 1);
        QVERIFY(catcher.text.contains(QStringLiteral("RERUZAVODUR")));
        QCOMPARE(catcher.icon, QMessageBox::Critical);
        QVERIFY(QFile::exists(QDir(workDir_.path()).filePath("1.in")));
        // Writing the file confirmed the steel law as the dialog shows it.
        QCOMPARE(buttonColour(window_->findChild<QPushButton*>("Command15")), kButtonGreen);
        QVERIFY(!window_->findChild<QPushButton*>("Command7")->isEnabled());
    }

    void workingFolderStaysWhereItWasFirstNeeded()
    {
        // The working folder is fixed on first use; changing the current directory later does not
        // move it. The old directory is restored before the temporary one goes away.
        const QString first = window_->workingFolder();
        QTemporaryDir elsewhere;
        QDir::setCurrent(elsewhere.path());
        QCOMPARE(window_->workingFolder(), first);
        QDir::setCurrent(workDir_.path());
    }

    void ndAboveTheGridLimitIsRefusedAndTheOldValueKept()
    {
        auto* nd = window_->findChild<QLineEdit*>("Text1(1)");
        nd->selectAll();
        // 80 is accepted and stored. Typing another 0, which makes 800, opens a message box, and
        // both the box text and the model keep 80.
        QTest::keyClicks(nd, "80");
        QCOMPARE(window_->model().nd, std::string("80"));
        MessageCatcher catcher;
        catcher.arm();
        QTest::keyClicks(nd, "0");
        QTRY_COMPARE(catcher.seen, 1);
        QCOMPARE(nd->text(), QStringLiteral("80"));
        QCOMPARE(window_->model().nd, std::string("80"));
    }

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
            // classifySolverLine turns a console line into a kind and a counter: a number alone is
            // a Counter, the two Italian messages have their own kinds, and anything else is Other
            // with counter 0.
            const SolverLine meaning = classifySolverLine(QString::fromLatin1(c.line));
            QVERIFY2(meaning.kind == c.kind, c.line);
            QCOMPARE(meaning.counter, c.counter);
        }
        struct Step { AnalysisCode code; int counter; int done; int total; };
        const Step steps[] = {
            {AnalysisCode::MomentCurvature, 19, 1, 20}, {AnalysisCode::MomentCurvature, 0, 20, 20},
            {AnalysisCode::InteractionDomain, 3, 1, 4}, {AnalysisCode::InteractionDomain, 0, 4, 4},
            {AnalysisCode::UltimateMoments, 0, 0, 0},
        };
        for (const Step& s : steps) {
            // progressOf gives done = total - counter. Moment-curvature has 20 steps, so 19 gives
            // 1 of 20 and 0 gives 20 of 20. The domain has 4 steps, so 3 gives 1 of 4. Ultimate
            // moments gives 0 of 0.
            const SolverProgress p = progressOf(s.code, s.counter);
            QCOMPARE(p.done, s.done);
            QCOMPARE(p.total, s.total);
        }
    }

    void solverConsoleIsReadAsLatin1AndTheAxialForceToldInWords()
    {
        // A stand-in solver that prints what RERUZAVODUR prints, byte for byte.
        struct Case { const char* script; int signal; const char* shown; };
        // Each script prints bytes and exits with a code. When signal is 1 the text is taken from
        // the first message signal, otherwise from the third argument of finished.
        const Case cases[] = {
            {"printf '1.in riga 12: atteso \"N\\260  X   Y\"\\r\\n'; exit 2", 2, "atteso \"N\u00b0  X   Y\""},
            {"printf \"LO SFORZO NORMALE E' MAGGIORE DI QUELLO ULTIMO\\n LO SFORZO NORMALE ULTIMO E' COMPRESO "
             "FRA4453773.2710 E-853773.2800\\n\"; exit 3",
             1, "N = 9999999, \u00e8 fuori dai limiti della sezione"},
        };
        for (const Case& c : cases) {
            QTemporaryDir program;
            // The script is written under the solver's name in a fresh program folder and made
            // executable by its owner.
            QFile script(QDir(program.path()).filePath(QStringLiteral("RERUZAVODUR")));
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QByteArray("#!/bin/sh\n") + c.script + "\n");
            script.close();
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
            QFile input(QDir(workDir_.path()).filePath("1.in"));
            QVERIFY(input.open(QIODevice::WriteOnly));
            // 1.in holds "N " on its fourth line and the value 9999999 on the fifth; the check
            // after the loop expects askedAxialForce to return that value.
            input.write("PROGRAMMA\r\nVERS\r\n***\r\nN \r\n9999999\r\n");
            input.close();

            SolverRun run(program.path());
            QSignalSpy messages(&run, &SolverRun::message);
            QSignalSpy finished(&run, &SolverRun::finished);
            QString error;
            // start must report success; QTRY_COMPARE then waits, processing events, until
            // finished is emitted.
            QVERIFY(run.start(AnalysisCode::UltimateMoments, workDir_.path(), &error));
            QTRY_COMPARE(finished.count(), 1);
            const QString shown = c.signal == 1 ? messages.value(0).value(0).toString()
                                                : finished.value(0).value(2).toString();
            QVERIFY2(shown.contains(QString::fromUtf8(c.shown)), qPrintable(shown));
        }
        QCOMPARE(askedAxialForce(QDir(workDir_.path()).filePath("1.in")), QStringLiteral("9999999"));
    }

    void axialForceBeyondTheSectionIsToldInWordsWithBothLimits()
    {
        struct Case { const char* line; const char* limits; };
        const Case cases[] = {
            {"LO SFORZO NORMALE ULTIMO E' COMPRESO FRA  4567.8900E   -123.4500",
             "compreso fra -123.45 e 4567.89 "},
            {"LO SFORZO NORMALE ULTIMO E' COMPRESO FRA************E     -0.0000",
             "compreso fra un valore troppo grande per il campo di stampa del programma di calcolo e 0 "},
            {"LO SFORZO NORMALE ULTIMO E' COMPRESO FRA12345678.1234E-9876543.1234",
             "compreso fra -9876543.1234 e 12345678.1234 "},
            {"LO SFORZO NORMALE ULTIMO E' COMPRESO FRA   123456789012.3456 E   -1234567.8900",
             "compreso fra -1234567.89 e 123456789012.346 "},
            {"LO SFORZO NORMALE ULTIMO E' COMPRESO FRA 1.2345E+15 E -3.5E+02",
             "compreso fra -350 e 1.2345E+15 "},
        };
        for (const Case& c : cases) {
            // The solver's limit line is rewritten as "compreso fra <lower> e <upper>". The solver
            // prints the upper limit first, then E, then the lower one. Stars become a value too
            // large for the print field, -0.0000 becomes 0, trailing zeros are dropped, and a long
            // value keeps 15 significant digits: 123456789012.3456 shows as 123456789012.346.
            const QString text = axialForceMessage(QStringLiteral("1000000000"), QString::fromLatin1(c.line));
            QVERIFY2(text.startsWith(QStringLiteral("Lo sforzo normale richiesto, N = 1000000000, è fuori dai "
                                                    "limiti della sezione")),
                     qPrintable(text));
            QVERIFY2(text.contains(QString::fromLatin1(c.limits)), qPrintable(text));
        }
        // A line in an unknown form is shown as the solver wrote it.
        const QString odd = axialForceMessage(QStringLiteral("5"), QStringLiteral("COMPRESO TRA 1 E 2"));
        QVERIFY(odd.contains(QStringLiteral("N = 5")));
        QVERIFY(odd.contains(QStringLiteral("COMPRESO TRA 1 E 2")));
    }

    void helpIconsOpenTheirPicturesAndTheMenusHoldOnlyLiveEntries()
    {
        struct Case { const char* icon; const char* window; };
        const Case cases[] = {{"Image1(0)", "HelpTolleranza"}, {"Image2(1)", "HelpDiscretizzazione"},
                              {"Image3", "HelpEccentricita"}};
        // The window is moved in from the screen corner so that centring is usually possible.
        window_->move(300, 200);
        for (const Case& c : cases) {
            QTest::mouseClick(window_->findChild<QWidget*>(c.icon), Qt::LeftButton);
            auto* picture = window_->findChild<QWidget*>(c.window);
            QVERIFY2(picture && picture->isVisible(), c.window);
            // Centred on the main window as far as the screen allows, and wholly on it.
            const QRect placed = picture->frameGeometry();
            // Each picture must lie fully inside the screen's available area and be centred on the
            // main window within 2 pixels on each axis, unless it is pushed against an edge on
            // that axis.
            const QRect free = window_->screen()->availableGeometry();
            const QPoint offset = placed.center() - window_->frameGeometry().center();
            QVERIFY2(free.contains(placed), c.window);
            QVERIFY2(std::abs(offset.x()) <= 2 || placed.left() == free.left() || placed.right() == free.right(),
                     c.window);
            QVERIFY2(std::abs(offset.y()) <= 2 || placed.top() == free.top() || placed.bottom() == free.bottom(),
                     c.window);
        }
        QStringList menus;
        for (QAction* action : window_->menuBar()->actions()) menus << action->text();
        QVERIFY(menus.contains(QStringLiteral("&Help")));
        QVERIFY(menus.contains(QStringLiteral("Info")));
    }

    // The start window's Command1 emits entered once and hides the window.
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

    void esciEndsTheProgram()
    {
        QSignalSpy exit(window_, &MainWindow::exitRequested);
        // clss is opened first, so the test also shows that ESCI hides open dialogs along with the
        // main window while emitting exitRequested once.
        QTest::mouseClick(window_->findChild<QPushButton*>("Command14"), Qt::LeftButton);
        QTest::mouseClick(window_->findChild<QPushButton*>("Command10"), Qt::LeftButton);
        QCOMPARE(exit.count(), 1);
        QVERIFY(!window_->isVisible());
        QVERIFY(!window_->findChild<QWidget*>("clss")->isVisible());
    }

private:
    QTemporaryDir workDir_;
    QTemporaryDir emptyProgramDir_;
    // Deleted and rebuilt for every test by cleanup and init.
    MainWindow* window_ = nullptr;
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
