// "Tensioni di esercizio" in the window "Verifiche" as an engineer uses it:
// the textbook cracked beam (300 x 450, 3 x 450 mm2 at 60 mm from the bottom,
// n = 200 / 30.1 = 6.645) run through the real solver, its stresses against
// the hand calculation, the allowable stresses judging without a new run, a
// row's own state in the state picture, and results that no longer belong to
// n or fct taken off.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/ui/results/load_cases_window.h"
#include "app/project/project_file.h"
#include "app/model/section_model.h"
#include "app/ui/results/state_window.h"

using namespace velmora;

namespace {

constexpr int kRunTimeoutMs = 120000;

// The bundled rectangle (N, mm) made the textbook beam: 300 x 450, three
// bars of 450 mm2 at 60 mm from the bottom, steel E1 = 200000 N/mm2.
SectionModel textbookBeam()
{
    SectionModel m;
    const auto problem =
        loadProject(std::filesystem::path(VELMORA_EXAMPLES_DIR) / "rectangle-uniaxial" / "rectangle-uniaxial.vl", m);
    if (problem) qFatal("%s", problem->c_str());
    m.diameterOrHeight = "450";
    m.vertices = {{"0", "0"}, {"300", "0"}, {"300", "450"}, {"0", "450"}};
    m.barCount = "3";
    m.bars = {{"50", "60", "450"}, {"150", "60", "450"}, {"250", "60", "450"}};
    m.steel[2] = "200000";
    m.loadCases = {{"rara", "0", "1e8", "0"},
                   {"doppio", "0", "2e8", "0"},
                   // Tension on the one row of bars, off its line: no plane balances it.
                   {"trazione", "-100000", "0", "0"}};
    return m;
}

QString cell(QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }
double number(QTableWidget* table, int row, int column) { return table->item(row, column)->toolTip().section(' ', 0, 0).toDouble(); }

void type(QLineEdit* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}

}  // namespace

class ServiceStressesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        solver_ = QDir(VELMORA_PROGRAM_DIR).filePath(QStringLiteral("RERUZAVODUR"));
        QVERIFY(folder_.isValid());
        if (!QFileInfo(solver_).isExecutable()) QSKIP("RERUZAVODUR is not built into the program folder yet");
        model_ = textbookBeam();
    }

    void theTextbookBeamGetsItsCrackedStressesAndEachRowItsState()
    {
        LoadCasesWindow window(model_, solver_, [this] { return folder_.path(); });
        window.show();
        auto* mode = window.findChild<QComboBox*>(QStringLiteral("ComboModo"));
        mode->setCurrentIndex(1);
        QCOMPARE(window.mode(), LoadCasesWindow::Mode::ServiceStresses);
        QTableWidget* table = window.table();
        QCOMPARE(table->columnCount(), int(LoadCasesWindow::ServiceColumnCount));
        type(window.findChild<QLineEdit*>(QStringLiteral("TextN")), QStringLiteral("6,645"));
        type(window.findChild<QLineEdit*>(QStringLiteral("TextSigmaC")), QStringLiteral("18"));
        type(window.findChild<QLineEdit*>(QStringLiteral("TextSigmaS")), QStringLiteral("360"));
        QCOMPARE(model_.service.n, std::string("6,645"));   // kept with the project as typed
        QCOMPARE(model_.service.sigmaS, std::string("360"));

        QSignalSpy finished(&window, &LoadCasesWindow::runFinished);
        window.runAll();
        QVERIFY(finished.wait(kRunTimeoutMs));
        QVERIFY(QFileInfo::exists(QDir(folder_.path()).filePath(QStringLiteral("Verifiche/tensioni.out"))));

        // The hand calculation: x = 125.7 mm, sigma_c = 15.3, sigma_s = -213.
        QVERIFY(std::fabs(number(table, 0, LoadCasesWindow::SigmaC) / 15.3 - 1.0) < 0.01);
        QVERIFY(std::fabs(number(table, 0, LoadCasesWindow::SigmaSMin) / -213.0 - 1.0) < 0.01);
        QVERIFY(std::fabs(number(table, 0, LoadCasesWindow::Depth) / 125.7 - 1.0) < 0.01);
        QVERIFY(cell(table, 0, LoadCasesWindow::SigmaF).isEmpty());   // no strips
        // Linear: twice the moment, twice the stresses, and above sigma_c,adm.
        QVERIFY(std::fabs(number(table, 1, LoadCasesWindow::SigmaC) / number(table, 0, LoadCasesWindow::SigmaC) - 2.0) <
                1e-6);
        QCOMPARE(cell(table, 0, LoadCasesWindow::ServiceVerdictColumn), QStringLiteral("OK"));
        const double u = cell(table, 0, LoadCasesWindow::ServiceUtilisation).toDouble();
        QVERIFY(std::fabs(u - number(table, 0, LoadCasesWindow::SigmaC) / 18.0) < 0.0005);
        QCOMPARE(cell(table, 1, LoadCasesWindow::ServiceVerdictColumn), QStringLiteral("NON VERIFICATA"));
        QCOMPARE(cell(table, 2, LoadCasesWindow::ServiceVerdictColumn), QStringLiteral("non equilibrabile"));
        QVERIFY(cell(table, 2, LoadCasesWindow::SigmaC).isEmpty());
        auto* worst = window.findChild<QLabel*>(QStringLiteral("LabelPeggiore"));
        QVERIFY2(worst->text().contains(QStringLiteral("trazione")), qPrintable(worst->text()));

        // The plain results for other readers, in the table's order.
        const ServiceTable service = window.serviceTable();
        QCOMPARE(int(service.results.size()), 3);
        QCOMPARE(service.worst, 2);
        QCOMPARE(service.parameters.n, 6.645);
        QCOMPARE(service.cases[1].name, std::string("doppio"));

        // A tighter steel limit judges again without a run.
        type(window.findChild<QLineEdit*>(QStringLiteral("TextSigmaS")), QStringLiteral("200"));
        QCOMPARE(cell(table, 0, LoadCasesWindow::ServiceVerdictColumn), QStringLiteral("NON VERIFICATA"));
        QVERIFY(cell(table, 0, LoadCasesWindow::ServiceUtilisation).toDouble() > 1.0);

        // The second row's own state: its moment, not the first row's.
        QVERIFY(window.openServiceState(1));
        StatoUltimo* state = window.serviceStateWindow();
        QVERIFY(state && state->isVisible());
        QVERIFY(state->windowTitle().contains(QStringLiteral("doppio")));
        QVERIFY(state->picture()->hasState());
        QCOMPARE(state->picture()->state().analysis, 6);
        QVERIFY(std::fabs(state->picture()->state().Mx / 2e8 - 1.0) < 1e-6);
        QVERIFY(std::fabs(state->picture()->state().N) < 1.0);
        // Its heading says what the picture belongs to.
        QVERIFY(state->heading()->isVisible());
        for (const QString& part : {QStringLiteral("doppio"), QStringLiteral("Mx = 200000000"), QStringLiteral("n = 6.645")})
            QVERIFY2(state->heading()->text().contains(part), qPrintable(state->heading()->text()));
        // A case no plane balances has no state to show.
        QVERIFY(!window.openServiceState(2));
        QVERIFY(!state->picture()->hasState());
        QVERIFY(state->message()->isVisible());

        // The capacities and back: each mode keeps its own columns and results.
        mode->setCurrentIndex(0);
        QCOMPARE(table->columnCount(), int(LoadCasesWindow::ColumnCount));
        QVERIFY(cell(table, 0, LoadCasesWindow::VerdictColumn).isEmpty());
        mode->setCurrentIndex(1);
        QCOMPARE(cell(table, 1, LoadCasesWindow::ServiceVerdictColumn), QStringLiteral("NON VERIFICATA"));
        const QStringList copied = window.tableText().split(QLatin1Char('\n'));
        // The stresses and the depth with their units.
        QVERIFY2(copied[0].contains(QStringLiteral("\u03c3c [N/mm\u00b2]")), qPrintable(copied[0]));
        QVERIFY(copied[0].contains(QStringLiteral("x [mm]")));
        QVERIFY(copied[1].split(QLatin1Char('\t'))[LoadCasesWindow::SigmaC].size() >= 9);   // all the digits

        // Another n: these stresses are not its stresses, nor is the state
        // on show.
        QVERIFY(window.openServiceState(0));
        type(window.findChild<QLineEdit*>(QStringLiteral("TextN")), QStringLiteral("15"));
        for (int r = 0; r < table->rowCount(); ++r) {
            QVERIFY(cell(table, r, LoadCasesWindow::SigmaC).isEmpty());
            QVERIFY(cell(table, r, LoadCasesWindow::ServiceVerdictColumn).isEmpty());
        }
        QVERIFY(window.serviceTable().results.empty());
        QVERIFY(!state->picture()->hasState());
        QVERIFY(!state->heading()->isVisible());
        QVERIFY(state->message()->text().contains(QStringLiteral("n o fct")));
    }

    // Stresses of a section changed after the run are taken off as the data
    // change, with the state on show; a row edited takes its own state off.
    void resultsOfChangedDataAreTakenOff()
    {
        QTemporaryDir folder;
        LoadCasesWindow window(model_, solver_, [&folder] { return folder.path(); });
        window.show();
        window.setMode(LoadCasesWindow::Mode::ServiceStresses);
        type(window.findChild<QLineEdit*>(QStringLiteral("TextSigmaC")), QStringLiteral("18"));
        type(window.findChild<QLineEdit*>(QStringLiteral("TextSigmaS")), QStringLiteral("360"));
        QSignalSpy finished(&window, &LoadCasesWindow::runFinished);
        window.runAll();
        QVERIFY(finished.wait(kRunTimeoutMs));
        QTableWidget* table = window.table();
        QVERIFY(!cell(table, 0, LoadCasesWindow::SigmaC).isEmpty());

        // The row's own case edited: its state goes, the other rows stay.
        QVERIFY(window.openServiceState(0));
        StatoUltimo* state = window.serviceStateWindow();
        table->item(0, LoadCasesWindow::MomentX)->setText(QStringLiteral("1.5e8"));
        QVERIFY(!state->picture()->hasState());
        QVERIFY(state->message()->text().contains(QStringLiteral("rara")));
        QVERIFY(cell(table, 0, LoadCasesWindow::SigmaC).isEmpty());
        QVERIFY(!cell(table, 1, LoadCasesWindow::SigmaC).isEmpty());
        QCOMPARE(int(window.serviceTable().results.size()), 2);

        // The section changed (a bar's area): nothing of the run is left,
        // and no reader gets the old stresses.
        QVERIFY(window.openServiceState(1));
        model_.bars[0].area = "201";
        QCOMPARE(int(window.serviceTable().results.size()), 0);
        window.holdAgainstData();
        for (int r = 0; r < table->rowCount(); ++r) QVERIFY(cell(table, r, LoadCasesWindow::SigmaC).isEmpty());
        QVERIFY(!state->picture()->hasState());
        QVERIFY(state->message()->text().contains(QStringLiteral("sezione")));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("LabelPeggiore"))->text().contains(QStringLiteral("cambiati")));
    }

    void badParametersAreRefusedBeforeAnyRun()
    {
        QTemporaryDir folder;   // of its own: nothing of another test's run in it
        LoadCasesWindow window(model_, solver_, [&folder] { return folder.path(); });
        window.show();
        window.setMode(LoadCasesWindow::Mode::ServiceStresses);
        type(window.findChild<QLineEdit*>(QStringLiteral("TextN")), QStringLiteral("0"));
        type(window.findChild<QLineEdit*>(QStringLiteral("TextSigmaC")), QStringLiteral("18"));
        type(window.findChild<QLineEdit*>(QStringLiteral("TextSigmaS")), QStringLiteral("360"));
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        window.runAll();
        QVERIFY(!window.running());
        QVERIFY(!QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("Verifiche/casi.in"))));
        QCOMPARE(window.table()->item(0, LoadCasesWindow::ServiceVerdictColumn)->text(), QString());
    }

private:
    QString solver_;
    QTemporaryDir folder_;
    SectionModel model_;
};

QTEST_MAIN(ServiceStressesWindowTest)
#include "service_stresses_window_test.moc"
