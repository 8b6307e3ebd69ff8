// A newcomer's first sections, from the empty main window to the solver's
// result files, with the real RERUZAVODUR of the program folder.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/ui/main/main_window.h"

#include "tests/app/support/corner_bars.h"

using namespace velmora;

namespace {

// Runs whole sessions on a shown MainWindow with the solver RERUZAVODUR from the program folder,
// from entering a section to reading the result files the runs leave. init skips every test when
// the solver is not executable and makes a temporary folder current, where the result files are
// then read. It also builds a fresh window, which cleanup deletes. The private helpers click a
// button and require its dialog to be visible, confirm with Command1, apply a law with Return, and
// wait on the SolverStatus label until it leaves "Calcolo in corso". kSolverTimeoutMs caps each
// wait at two minutes.
constexpr int kSolverTimeoutMs = 120000;

// The numbers of a result file, read as the result views read them.
QList<double> numbersIn(const QString& path)
{
    QFile file(path);
    // An unreadable file gives an empty list, which the callers' size checks then fail.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QList<double> numbers;
    // Splits on blanks and commas, so "1.5, -2" gives 1.5 and -2; tokens that are not numbers,
    // such as headings, are dropped.
    const QStringList tokens = QString::fromLatin1(file.readAll()).split(QRegularExpression(QStringLiteral("[\\s,]+")),
                                                                        Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        bool ok = false;
        const double value = token.toDouble(&ok);
        if (ok) numbers << value;
    }
    return numbers;
}

}  // namespace

class EndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        const QString solver = QDir(VELMORA_PROGRAM_DIR).filePath(QStringLiteral("RERUZAVODUR"));
        if (!QFileInfo(solver).isExecutable())
            QSKIP("RERUZAVODUR is not built into the program folder yet: build the target RERUZAVODUR first");
        QVERIFY(workDir_.isValid());
        // The result files are read from workDir_, so it must be the current folder before the
        // window runs anything.
        QDir::setCurrent(workDir_.path());
        window_ = new MainWindow(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window_->show();
        // Waits until the window is really shown, so the mouse clicks reach it.
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }

    void cleanup()
    {
        // A new window for each test keeps one test's model out of the next, while workDir_ is
        // shared by all tests.
        delete window_;
        window_ = nullptr;
    }

    void newcomerEntersARectangleAndGetsItsUltimateMoments()
    {
        chooseUnits(3);   // "kN , m"
        // A 0.30 x 0.50 m rectangle.
        QWidget* vertici = open("Command5", "Vertici");
        // Option3 takes a width in Text3 and a height in Text1 and builds four vertices, the third
        // at x 0.3.
        QTest::mouseClick(vertici->findChild<QRadioButton*>("Option3"), Qt::LeftButton);
        QTest::keyClicks(vertici->findChild<QLineEdit*>("Text3"), "0.3");
        QTest::keyClicks(vertici->findChild<QLineEdit*>("Text1"), "0.5");
        confirm(vertici);
        QCOMPARE(window_->model().vertices.size(), 4u);
        QCOMPARE(window_->model().vertices[2].x, std::string("0.3"));

        // Four corner bars of 16 mm typed into the grid, key by key.
        QWidget* bars = open("Command2(4)", "Acciaio");
        QTest::keyClicks(bars->findChild<QLineEdit*>("Text2"), "4");
        typeCornerBars(bars->findChild<QTableWidget*>("vertici"));
        QCOMPARE(window_->model().bars[2].y, std::string(".45"));
        confirm(bars);

        confirmLaw("Command14", "clss");
        confirmLaw("Command15", "MatAcc");

        auto* angle = window_->findChild<QLineEdit*>("AS_N");
        angle->clear();
        QTest::keyClicks(angle, "30");
        QTest::keyClick(angle, Qt::Key_Return);
        // tan 30° = 0.57735: once Return applies it, the angle typed into AS_N is shown as its
        // tangent.
        QCOMPARE(window_->findChild<QLineEdit*>("Text1(2)")->text(), QStringLiteral("0.57735"));

        runAndWait("Command1(0)");
        // A successful run enables Command8.
        QVERIFY(window_->findChild<QPushButton*>("Command8")->isEnabled());
        const QList<double> record = numbersIn(QDir(workDir_.path()).filePath("mom.out"));
        // At least eleven numbers are needed, since record[8] and record[9] are read below.
        QVERIFY2(record.size() >= 11, "mom.out holds no complete ultimate-moment record");
        QVERIFY(record[0] != 0.0 || record[1] != 0.0);
        // N min, N max: the bars' tension capacity and the full section's.
        QVERIFY(record[8] < 0.0);
        QVERIFY(record[9] > 0.0);
    }

    void circularColumnWithBarsOnACircleRunsTheDomainAndTheCurvatureDiagram()
    {
        chooseUnits(3);
        QWidget* vertici = open("Command5", "Vertici");
        // Option2 builds a circle from Text1, here 0.4.
        QTest::mouseClick(vertici->findChild<QRadioButton*>("Option2"), Qt::LeftButton);
        QTest::keyClicks(vertici->findChild<QLineEdit*>("Text1"), "0.4");
        confirm(vertici);
        QVERIFY(window_->findChild<QLabel*>("Label10")->isVisible());

        // Eight bars on a circle at 4 cm cover, by "Calcola Posizione".
        QWidget* bars = open("Command2(4)", "Acciaio");
        QTest::keyClicks(bars->findChild<QLineEdit*>("Text5"), "8");
        QTest::keyClicks(bars->findChild<QLineEdit*>("Text6"), "0.04");
        QTest::keyClicks(bars->findChild<QLineEdit*>("Text8"), "0.000201");
        // Calcola Posizione fills the model with one bar for each of the eight counted.
        QTest::mouseClick(bars->findChild<QPushButton*>("Command2"), Qt::LeftButton);
        QCOMPARE(window_->model().bars.size(), 8u);
        QCOMPARE(window_->model().bars[7].x, std::string(".160"));
        confirm(bars);
        confirmLaw("Command14", "clss");
        confirmLaw("Command15", "MatAcc");

        // Command4 runs the domain; when it is done the progress bar stands at its maximum and
        // Command7 becomes usable.
        runAndWait("Command4");
        auto* progress = window_->findChild<QProgressBar*>("SolverProgress");
        QCOMPARE(progress->value(), progress->maximum());
        QVERIFY(window_->findChild<QPushButton*>("Command7")->isEnabled());
        QVERIFY(numbersIn(QDir(workDir_.path()).filePath("DOM.out")).size() >= 60);

        // Command3 runs the moment-curvature diagram, whose progress here counts 20 steps.
        runAndWait("Command3");
        QCOMPARE(progress->maximum(), 20);
        QCOMPARE(progress->value(), 20);
        QVERIFY(window_->findChild<QPushButton*>("momen")->isEnabled());
        QVERIFY(QFileInfo(QDir(workDir_.path()).filePath("cur.out")).size() > 0);
    }

    // N = 1000000000 on a 0.30 x 0.50 section with no bars is refused by the solver, and the
    // window explains the refusal in words.
    void axialForceBeyondTheSectionIsReportedWithTheSolversLines()
    {
        QWidget* vertici = open("Command5", "Vertici");
        QTest::mouseClick(vertici->findChild<QRadioButton*>("Option3"), Qt::LeftButton);
        QTest::keyClicks(vertici->findChild<QLineEdit*>("Text3"), "0.3");
        QTest::keyClicks(vertici->findChild<QLineEdit*>("Text1"), "0.5");
        confirm(vertici);
        QWidget* bars = open("Command2(4)", "Acciaio");
        QTest::keyClicks(bars->findChild<QLineEdit*>("Text2"), "0");
        confirm(bars);
        confirmLaw("Command14", "clss");
        auto* force = window_->findChild<QLineEdit*>("Text1(0)");
        force->selectAll();
        // Everything is selected first, so the typed digits replace the box's text.
        QTest::keyClicks(force, "1000000000");

        QTest::mouseClick(window_->findChild<QPushButton*>("Command1(0)"), Qt::LeftButton);
        auto* status = window_->findChild<QLabel*>("SolverStatus");
        // Polled here instead of through runAndWait, because this run must end with "Sforzo
        // normale" and not "Calcolo terminato".
        QTRY_VERIFY_WITH_TIMEOUT(!status->text().startsWith(QStringLiteral("Calcolo in corso")), kSolverTimeoutMs);
        QVERIFY2(status->text().startsWith(QStringLiteral("Sforzo normale")), qPrintable(status->text()));
        QMessageBox* shown = nullptr;
        // The last visible SolverMessage is kept as the one shown for this run.
        for (QMessageBox* box : window_->findChildren<QMessageBox*>("SolverMessage"))
            if (box->isVisible()) shown = box;
        QVERIFY(shown);
        // In words: the N asked and the two limits of the section.
        QVERIFY2(shown->text().startsWith(QStringLiteral("Lo sforzo normale richiesto, N = 1000000000, è fuori")),
                 qPrintable(shown->text()));
        static const QRegularExpression limits(
            QStringLiteral("compreso fra -?[0-9.]+ e [0-9.]+ \\(compressione positiva"));
        QVERIFY2(limits.match(shown->text()).hasMatch(), qPrintable(shown->text()));
    }

private:
    void chooseUnits(int index)
    {
        // activated is emitted by hand, because setCurrentIndex does not emit it.
        auto* combo = window_->findChild<QComboBox*>("Combo1");
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    QWidget* open(const char* button, const char* dialog)
    {
        QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
        auto* shown = window_->findChild<QWidget*>(dialog);
        // qFatal ends the run at once, since the caller would otherwise use a null dialog.
        if (!shown || !shown->isVisible()) qFatal("%s did not open %s", button, dialog);
        return shown;
    }

    void confirm(QWidget* dialog)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        // The dialog must be hidden after Command1.
        QVERIFY(!dialog->isVisible());
    }

    // Opens a law dialog, applies the law type shown with Enter, confirms.
    void confirmLaw(const char* button, const char* dialog)
    {
        QWidget* law = open(button, dialog);
        auto* type = law->findChild<QLineEdit*>("Text1(0)");
        type->setFocus();
        // Return in the law type box applies that type, which enables boxes such as Text1(1).
        QTest::keyClick(type, Qt::Key_Return);
        QVERIFY(law->findChild<QLineEdit*>("Text1(1)")->isEnabled());
        confirm(law);
    }

    void runAndWait(const char* button)
    {
        QTest::mouseClick(window_->findChild<QPushButton*>(button), Qt::LeftButton);
        auto* status = window_->findChild<QLabel*>("SolverStatus");
        // Waits up to kSolverTimeoutMs for the status to change, and any final text but "Calcolo
        // terminato" fails.
        QTRY_VERIFY_WITH_TIMEOUT(!status->text().startsWith(QStringLiteral("Calcolo in corso")), kSolverTimeoutMs);
        QVERIFY2(status->text().startsWith(QStringLiteral("Calcolo terminato")), qPrintable(status->text()));
    }

    // Created once with the test object, so every test shares it; it is removed only when the
    // object is destroyed.
    QTemporaryDir workDir_;
    MainWindow* window_ = nullptr;
};

QTEST_MAIN(EndToEndTest)
#include "end_to_end_test.moc"
