// Every result on screen belongs to the data on screen: after a run, a change
// of N, angle, a bar, a law, nd or the tolerance takes the ultimate boxes, the
// domain (with its check), the moment-curvature windows, the state picture and
// the exports off the screen with a note naming the data they belong to, and
// a run of one analysis never leaves another's numbers (the zeros of a domain
// run) to pass for ultimate moments. One run at a time: the analysis buttons
// wait while the solver works.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "app/pictures/curvature_plot.h"
#include "app/ui/results/curvature_window.h"
#include "app/ui/results/domain_window.h"
#include "app/ui/main/main_window.h"
#include "app/ui/results/result_grid.h"
#include "app/ui/results/state_window.h"

using namespace velmora;

namespace {

constexpr int kSolverTimeoutMs = 120000;
const QString kBeamMx = QStringLiteral("450656107.5");

// One change of the data on screen and the way back to the data of the run.
struct Change {
    const char* name;
    std::function<void(MainWindow&)> apply;
    std::function<void(MainWindow&)> undo;
    bool changesDomain;   // the domain does not depend on the direction
    const char* named;    // the word the note uses
};

void typeInto(MainWindow& w, const char* box, const char* text)
{
    auto* edit = w.findChild<QLineEdit*>(QString::fromLatin1(box));
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(text));
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents();   // the window looks at its results after each burst of edits
}

// A text of the model changed as its dialog would, and put back.
std::string saved;
void swapText(MainWindow& w, std::string& text, const std::string& changed)
{
    saved = std::exchange(text, changed);
    w.refreshResultCurrency();
}
void putBack(MainWindow& w, std::string& text)
{
    text = saved;
    w.refreshResultCurrency();
}

// The concrete law's E1, confirmed as "Conferma" does.
void setConcreteE1(MainWindow& w, const std::string& value)
{
    w.model().concrete[2] = value;
    w.model().concreteConfirmedCopy[2] = value;
    w.refreshResultCurrency();
}

std::vector<Change> changes()
{
    return {
        {"N", [](MainWindow& w) { typeInto(w, "Text1(0)", "3000000"); },
         [](MainWindow& w) { typeInto(w, "Text1(0)", "500000"); }, true, "N"},
        {"angle", [](MainWindow& w) { typeInto(w, "AS_N", "30"); }, [](MainWindow& w) { typeInto(w, "AS_N", "0"); },
         false, "angolo"},
        {"angle not a number", [](MainWindow& w) { typeInto(w, "AS_N", "abc"); },
         [](MainWindow& w) { typeInto(w, "AS_N", "0"); }, false, "angolo"},
        {"bar", [](MainWindow& w) { swapText(w, w.model().bars[0].y, "70"); },
         [](MainWindow& w) { putBack(w, w.model().bars[0].y); }, true, "barre"},
        {"law", [](MainWindow& w) { setConcreteE1(w, "12000"); }, [](MainWindow& w) { setConcreteE1(w, "11428.5714"); },
         true, "legame del calcestruzzo"},
        {"nd", [](MainWindow& w) { typeInto(w, "Text1(1)", "50"); },
         [](MainWindow& w) { typeInto(w, "Text1(1)", "100"); }, true, "nd"},
        {"tolerance", [](MainWindow& w) { w.findChild<QSlider*>("Slider1")->setValue(5); },
         [](MainWindow& w) { w.findChild<QSlider*>("Slider1")->setValue(10); }, true, "tolleranza"},
    };
}

void apply(const std::function<void(MainWindow&)>& step, MainWindow& w)
{
    step(w);
    QCoreApplication::processEvents();
}

}  // namespace

class ResultCurrencyTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!QFileInfo(QDir(VELMORA_PROGRAM_DIR).filePath(QStringLiteral("RERUZAVODUR"))).isExecutable())
            QSKIP("RERUZAVODUR is not built into the program folder yet");
        dir_ = std::make_unique<QTemporaryDir>();
        QDir::setCurrent(dir_->path());
        const QString project = dir_->filePath(QStringLiteral("beam.vl"));
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXAMPLES_DIR "/rectangle-uniaxial/rectangle-uniaxial.vl"), project));
        window_ = std::make_unique<MainWindow>(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window_->show();
        QVERIFY(window_->openProjectFile(project));
    }

    void cleanup()
    {
        window_.reset();
        dir_.reset();
    }

    // The concrete law's E1 that the table changes and puts back.
    void fixtureHoldsTheLawTheTableChanges() { QCOMPARE(window_->model().concrete[2], std::string("11428.5714")); }

    void ultimateBoxesShowOnlyResultsOfTheDataOnScreen()
    {
        run("Command1(0)");
        click("Command8");
        QVERIFY(box("Text2(0)")->text().startsWith(kBeamMx));
        QVERIFY2(note()->text().contains(QStringLiteral("N = 500000 N, angolo 0")), qPrintable(note()->text()));
        for (const Change& c : changes()) {
            apply(c.apply, *window_);
            QVERIFY2(box("Text2(0)")->text().isEmpty(), c.name);
            QVERIFY2(box("Text2(2)")->text().isEmpty(), c.name);
            QVERIFY2(note()->text().startsWith(QStringLiteral("I risultati appartengono a N = 500000, angolo 0: "
                                                              "ricalcolare")),
                     qPrintable(note()->text()));
            QVERIFY2(note()->text().contains(QString::fromUtf8(c.named)), qPrintable(note()->text()));
            // Pressing "Visualizza " again shows nothing either.
            click("Command8");
            QVERIFY2(box("Text2(0)")->text().isEmpty(), c.name);
            closeMessages();
            apply(c.undo, *window_);
            click("Command8");
            QVERIFY2(box("Text2(0)")->text().startsWith(kBeamMx), c.name);
        }
    }

    void everyViewAndExportRefusesResultsOfOtherData()
    {
        run("Command4");
        click("Command7");
        DomainWindow* domain = window_->domainWindow();
        QVERIFY(domain && domain->showsCurrentResults());
        QVERIFY(domain->heading()->text().contains(QStringLiteral("N = 500000")));
        for (const Change& c : changes()) {
            apply(c.apply, *window_);
            QCOMPARE(domain->showsCurrentResults(), !c.changesDomain);
            if (c.changesDomain) {
                QVERIFY2(domain->heading()->text().startsWith(QStringLiteral("I risultati appartengono a N = 500000")),
                         qPrintable(domain->heading()->text()));
                // "VISUALIZZA" of the main window and the export refuse as well.
                click("Command7");
                QVERIFY(!domain->showsCurrentResults());
                QVERIFY(domain->lastMessage().contains(QStringLiteral("ricalcolare")));
                click("Excel_Dominio(1)");
                QVERIFY(lastMessage(QStringLiteral("ExportMessage")).contains(QStringLiteral("ricalcolare")));
                QVERIFY(!QFileInfo::exists(dir_->filePath(QStringLiteral("DOMINIO.xlsx"))));
            }
            closeMessages();
            apply(c.undo, *window_);
            QVERIFY2(domain->showsCurrentResults(), c.name);
        }

        run("Command3");
        click("Command11");
        CurvatureWindow* curve = window_->curvatureWindow(CurvatureComponent::X);
        QVERIFY(curve && curve->showsCurrentResults());
        click("CommandStato");
        auto* state = window_->findChild<StatoUltimo*>();
        QVERIFY(state && state->picture()->isVisible());
        for (const Change& c : changes()) {
            apply(c.apply, *window_);
            QVERIFY2(!curve->showsCurrentResults(), c.name);
            QVERIFY2(!state->picture()->isVisible(), c.name);
            QVERIFY(state->message()->text().startsWith(QStringLiteral("I risultati appartengono a N = 500000")));
            click("Command18(0)");
            QVERIFY(lastMessage(QStringLiteral("ExportMessage")).contains(QStringLiteral("ricalcolare")));
            closeMessages();
            apply(c.undo, *window_);
            QVERIFY2(curve->showsCurrentResults(), c.name);
            QVERIFY2(state->picture()->isVisible(), c.name);
        }
    }

    // A domain or moment-curvature run writes mom.out too (zeros, steps):
    // never shown as ultimate moments.
    void anotherAnalysisLeavesNoUltimateMomentsToShow()
    {
        for (const char* analysis : {"Command4", "Command3"}) {
            run("Command1(0)");
            run(analysis);
            click("Command8");
            QVERIFY(box("Text2(0)")->text().isEmpty());
            QVERIFY2(note()->text().startsWith(QStringLiteral("Nessun risultato di \"Momenti Ultmi\"")),
                     qPrintable(note()->text()));
            closeMessages();
        }
    }

    void oneAnalysisRunsAtATime()
    {
        click("Command4");
        QVERIFY(window_->runningAnalysis().has_value());
        for (const char* name : {"Command1(0)", "Command4", "Command3"})
            QVERIFY2(!button(name)->isEnabled(), name);
        QVERIFY(status()->text().startsWith(QStringLiteral("Calcolo in corso: Dominio Mx-My")));
        QVERIFY(!button("Command7")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!window_->runningAnalysis(), kSolverTimeoutMs);
        for (const char* name : {"Command1(0)", "Command4", "Command3", "Command7"})
            QVERIFY2(button(name)->isEnabled(), name);
        QVERIFY2(status()->text().startsWith(QStringLiteral("Calcolo terminato")), qPrintable(status()->text()));

        // A run that fails leaves its view buttons disabled.
        typeInto(*window_, "Text1(0)", "1000000000");
        run("Command1(0)", false);
        QVERIFY(!button("Command8")->isEnabled());
        QVERIFY(status()->text().startsWith(QStringLiteral("Sforzo normale fuori dai limiti")));
        closeMessages();
    }

private:
    QPushButton* button(const char* name) { return window_->findChild<QPushButton*>(QString::fromLatin1(name)); }
    QLineEdit* box(const char* name) { return window_->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QLabel* note() { return window_->findChild<QLabel*>(QStringLiteral("UltimateNote")); }
    QLabel* status() { return window_->findChild<QLabel*>(QStringLiteral("SolverStatus")); }

    void click(const char* name)
    {
        QPushButton* b = button(name);
        QVERIFY2(b && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    void run(const char* name, bool succeeds = true)
    {
        click(name);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->runningAnalysis(), kSolverTimeoutMs);
        if (succeeds)
            QVERIFY2(status()->text().startsWith(QStringLiteral("Calcolo terminato")), qPrintable(status()->text()));
    }

    QString lastMessage(const QString& name)
    {
        const auto boxes = window_->findChildren<QMessageBox*>(name);
        return boxes.isEmpty() ? QString() : boxes.last()->text();
    }

    void closeMessages()
    {
        for (QMessageBox* m : window_->findChildren<QMessageBox*>()) m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(ResultCurrencyTest)
#include "result_currency_test.moc"
