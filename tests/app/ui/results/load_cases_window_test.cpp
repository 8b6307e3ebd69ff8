// The load-case table as an engineer uses it: twenty combinations pasted from
// a spreadsheet, the whole table checked by one run of the real solver in the
// working folder, verdicts filled in, the worst case named; a cancelled run
// leaves no row looking complete.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QDesktopServices>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "app/ui/results/load_cases_window.h"
#include "app/project/project_file.h"
#include "app/model/section_model.h"
#include "tests/app/support/url_opener.h"

using namespace velmora;

namespace {

constexpr int kRunTimeoutMs = 120000;

// The bundled 300 x 600 beam (N, mm) as its project opens it: four bars of
// 490.9 mm2 at 62.5 mm, every group confirmed.
SectionModel beam()
{
    SectionModel m;
    const auto problem =
        loadProject(std::filesystem::path(VELMORA_EXAMPLES_DIR) / "rectangle-uniaxial" / "rectangle-uniaxial.vl", m);
    if (problem) qFatal("%s", problem->c_str());
    return m;
}

QString cell(QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

}  // namespace

class LoadCasesWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        solver_ = QDir(VELMORA_PROGRAM_DIR).filePath(QStringLiteral("RERUZAVODUR"));
        QVERIFY(folder_.isValid());
        if (!QFileInfo(solver_).isExecutable()) QSKIP("RERUZAVODUR is not built into the program folder yet");
        model_ = beam();
    }

    void twentyPastedCasesGetTheirVerdictsAndTheWorstIsNamed()
    {
        LoadCasesWindow window(model_, solver_, [this] { return folder_.path(); });
        window.show();
        QString block = QStringLiteral("Caso\tN\tMx\tMy\n");
        for (int i = 1; i <= 20; ++i) {
            // Sagging moments rising by 24 kNm up to 480 kNm at N = 500 kN,
            // with decimal commas as an Italian spreadsheet copies them.
            const QString moment = QString::number(2.4 * i, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
            block += QStringLiteral("C%1\t500000\t%2e7\t0\n").arg(i).arg(moment);
        }
        block += QStringLiteral("Bad\t5OO\t1e8\t0\n");           // letter O: refused alone
        block += QStringLiteral("Axial\t1e9\t0\t0\n");           // beyond the capacity
        QApplication::clipboard()->setText(block);
        QTimer::singleShot(0, [] {
            // The refusal message names the row; close it as the engineer would.
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        window.findChild<QPushButton*>(QStringLiteral("CommandIncolla"))->click();
        QTableWidget* table = window.table();
        QCOMPARE(table->rowCount(), 21);
        QCOMPARE(int(model_.loadCases.size()), 21);

        QSignalSpy finished(&window, &LoadCasesWindow::runFinished);
        window.runAll();
        QVERIFY(window.running());
        QVERIFY(finished.wait(kRunTimeoutMs));
        QVERIFY(!window.running());

        int ok = 0, notOk = 0;
        QCOMPARE(cell(table, 0, LoadCasesWindow::Name), QStringLiteral("C1"));   // pasted order kept
        for (int r = 0; r < 20; ++r) {
            const QString verdict = cell(table, r, LoadCasesWindow::VerdictColumn);
            ok += verdict == QStringLiteral("OK");
            notOk += verdict == QStringLiteral("NON VERIFICATA");
            QVERIFY2(!cell(table, r, LoadCasesWindow::Utilisation).isEmpty(), qPrintable(verdict));
        }
        // One run of the whole table in its folder of the working folder,
        // the working folder's own 1.in untouched; the progress bar full.
        QVERIFY(QFileInfo::exists(folder_.filePath(QStringLiteral("Verifiche/casi.in"))));
        QVERIFY(QFileInfo::exists(folder_.filePath(QStringLiteral("Verifiche/casi.out"))));
        QVERIFY(QFileInfo::exists(folder_.filePath(QStringLiteral("Verifiche/1.in"))));
        QVERIFY(!QFileInfo::exists(folder_.filePath(QStringLiteral("1.in"))));
        const auto* progress = window.findChild<QProgressBar*>(QStringLiteral("ProgressoVerifiche"));
        QCOMPARE(progress->maximum(), 21);
        QCOMPARE(progress->value(), 21);
        // Six significant digits shown, all of casi.out's in the copy.
        const QString shown = cell(table, 0, LoadCasesWindow::CapacityX);
        const QString full = table->item(0, LoadCasesWindow::CapacityX)->toolTip();
        QCOMPARE(shown, QString::number(full.toDouble(), 'g', 6));
        QVERIFY(full.toDouble() != shown.toDouble());   // more digits than shown
        QVERIFY(window.tableText().split(QLatin1Char('\n'))[1].split(QLatin1Char('\t'))[LoadCasesWindow::CapacityX] == full);

        // The beam carries 450.6 kNm at 500 kN: 432 kNm passes, 456 does not.
        QCOMPARE(ok, 18);
        QCOMPARE(notOk, 2);
        QCOMPARE(cell(table, 20, LoadCasesWindow::VerdictColumn), QStringLiteral("N oltre la capacità"));
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("LabelPeggiore"))->text().contains(QStringLiteral("Axial")));

        // Sorting by utilisation puts the largest last.
        table->sortItems(LoadCasesWindow::Utilisation, Qt::AscendingOrder);
        QCOMPARE(cell(table, 20, LoadCasesWindow::Name), QStringLiteral("Axial"));
        QCOMPARE(cell(table, 19, LoadCasesWindow::Name), QStringLiteral("C20"));

        // Opened again with the same rows, the results stand.
        window.loadFromModel();
        QCOMPARE(cell(table, 19, LoadCasesWindow::Name), QStringLiteral("C20"));
        QVERIFY(!cell(table, 19, LoadCasesWindow::Utilisation).isEmpty());

        // The table copies as tab-separated text, header first.
        const QStringList lines = window.tableText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 22);
        QVERIFY(lines.first().startsWith(QStringLiteral("Nome\tN\tMx\tMy\tMRx\tMRy\tUtilizzo\tEsito")));

        // A section changed since the run: its results are not left on show.
        model_.bars[0].area = "201";
        window.loadFromModel();
        QCOMPARE(table->rowCount(), 21);
        for (int r = 0; r < table->rowCount(); ++r) {
            QVERIFY(cell(table, r, LoadCasesWindow::Utilisation).isEmpty());
            QVERIFY(cell(table, r, LoadCasesWindow::VerdictColumn).isEmpty());
        }
        QVERIFY(window.findChild<QLabel*>(QStringLiteral("LabelPeggiore"))->text().contains(QStringLiteral("cambiati")));

        // Run again on the table sorted by utilisation: every row is run once
        // and gets its own verdict, however the rows move.
        table->sortItems(LoadCasesWindow::Utilisation, Qt::DescendingOrder);
        QSignalSpy again(&window, &LoadCasesWindow::runFinished);
        window.runAll();
        QVERIFY(again.wait(kRunTimeoutMs));
        QStringList names;
        for (int r = 0; r < table->rowCount(); ++r) {
            QVERIFY(!cell(table, r, LoadCasesWindow::VerdictColumn).isEmpty());
            names << cell(table, r, LoadCasesWindow::Name);
        }
        names.removeDuplicates();
        QCOMPARE(names.size(), 21);
    }

    void cancelLeavesNoRowLookingComplete()
    {
        for (int i = 0; i < 80; ++i) model_.loadCases.push_back({"c" + std::to_string(i), "800000", "1e8", "3e7"});
        LoadCasesWindow window(model_, solver_, [this] { return folder_.path(); });
        QSignalSpy finished(&window, &LoadCasesWindow::runFinished);
        window.runAll();
        window.cancel();
        QVERIFY(finished.wait(kRunTimeoutMs));
        QTableWidget* table = window.table();
        int done = 0;
        for (int r = 0; r < table->rowCount(); ++r) {
            const QString verdict = cell(table, r, LoadCasesWindow::VerdictColumn);
            if (verdict == QStringLiteral("annullato")) {
                QVERIFY(cell(table, r, LoadCasesWindow::Utilisation).isEmpty());
            } else {
                ++done;
                QVERIFY(!cell(table, r, LoadCasesWindow::Utilisation).isEmpty());
            }
        }
        QVERIFY(done < table->rowCount());
        // The worst is named among the cases computed, never as of the whole table.
        const QString worst = window.findChild<QLabel*>(QStringLiteral("LabelPeggiore"))->text();
        if (done > 0)
            QVERIFY2(worst.contains(QStringLiteral("fra i %1 casi calcolati su 80").arg(done)), qPrintable(worst));
    }

    void exportWritesTheFullValuesOnTheSheetVerifiche()
    {
        model_.loadCases = {{"C1", "500000", "3e8", "0"}};
        QTemporaryDir folder;
        LoadCasesWindow window(model_, solver_, [&folder] { return folder.path(); });
        QSignalSpy finished(&window, &LoadCasesWindow::runFinished);
        window.runAll();
        QVERIFY(finished.wait(kRunTimeoutMs));
        const double full = window.table()->item(0, LoadCasesWindow::CapacityX)->data(Qt::UserRole + 1).toDouble();
        QVERIFY(full > 4.5e8);
        // The desktop's opener answered here, whatever the machine has.
        Opener opener;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
        // Where nothing opens workbooks the window says where the file is.
        QString told;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&told] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                told = box->text();
                box->done(0);
            }
        });
        closer.start(20);
        window.exportWorkbook();
        closer.stop();
        QVERIFY(opener.opened.size() == 1 || told.contains(QStringLiteral("VERIFICHE.xlsx")));
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QProcess reader;
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(VELMORA_EXAMPLES_DIR "/../tests/app/results/read_workbook.py"),
                      QDir(folder.path()).filePath(QStringLiteral("VERIFICHE.xlsx"))});
        QVERIFY(reader.waitForFinished(60000));
        const QString cells = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY2(cells.contains(QStringLiteral("sheet\tVerifiche")), qPrintable(cells.left(200)));
        // MRx in full (450648508.96 to the solver's digits), not the 6 digits shown.
        QVERIFY2(cells.contains(QStringLiteral("\tn\t") + QString::number(full, 'g', 15).left(12)), qPrintable(cells));
        QVERIFY(!cells.contains(QStringLiteral("\tn\t450649000\n")));
    }

    void unreadyModelIsRefusedWithoutARun()
    {
        model_.flags.concreteConfirmed = false;
        model_.loadCases = {{"C1", "500000", "1e8", "0"}};
        LoadCasesWindow window(model_, solver_, [this] { return folder_.path(); });
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        window.runAll();
        QVERIFY(!window.running());
        QVERIFY(cell(window.table(), 0, LoadCasesWindow::VerdictColumn).isEmpty());
    }

private:
    QTemporaryDir folder_;   // the working folder of the runs
    QString solver_;
    SectionModel model_;
};

QTEST_MAIN(LoadCasesWindowTest)
#include "load_cases_window_test.moc"
