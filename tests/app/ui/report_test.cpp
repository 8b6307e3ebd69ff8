// The calculation report read back as an engineer's reader sees it: the PDF's
// text through poppler's pdftotext, its pages through pdfinfo and pdftoppm,
// from `Velmora --report` on the bundled projects and from the main window.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include "app/ui/main/main_window.h"
#include "app/model/input_file.h"
#include "app/model/number_rules.h"
#include "app/project/project_file.h"
#include "app/results/surface_data.h"
#include "app/results/moment_boxes.h"

using namespace velmora;

namespace {

// Three minutes, the longest wait for any external process.
constexpr int kRunMs = 180000;

QString program(const char* name) { return QDir(VELMORA_PROGRAM_DIR).filePath(QString::fromLatin1(name)); }
// A bundled example is the project <name>/<name>.vl in its own folder.
QString example(const QString& name) { return QDir(VELMORA_EXAMPLES_DIR).filePath(name + "/" + name + ".vl"); }
QString fixture(const char* name)
{
    // The test fixtures are reached from the examples folder through "..".
    return QDir(QStringLiteral(VELMORA_EXAMPLES_DIR "/../tests/app/ui/report")).filePath(QString::fromLatin1(name));
}

// exitCode stays -1 when the process did not end normally; errors holds its standard error.
struct Run {
    int exitCode = -1;
    QString errors;
};

// Runs `Velmora --report <project> <out>` with any further arguments, optionally in the given
// working folder, where the report looks for a computed surface.
Run report(const QString& project, const QString& out, const QStringList& more = {}, const QString& workingFolder = {})
{
    QProcess p;
    // Separate channels, so that only the standard error is read into errors.
    p.setProcessChannelMode(QProcess::SeparateChannels);
    if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
    p.start(program("Velmora"), QStringList{QStringLiteral("--report"), project, out} + more);
    p.waitForFinished(kRunMs);
    // A crash gives -1 rather than whatever exit code Qt reports.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAllStandardError())};
}

QString output(const QString& tool, const QStringList& args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(kRunMs);
    // Only standard output is returned; a tool that cannot start gives an empty string.
    return QString::fromUtf8(p.readAllStandardOutput());
}

// -layout keeps each table row on one line, so a header and its unit can be searched as one
// string; "-" writes the text to standard output.
QString pdfText(const QString& pdf) { return output(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}); }

int pdfPages(const QString& pdf)
{
    const QString info = output(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return 0;
}

// The pixels of one page rendered by pdftoppm that satisfy `match`.
int pagePixels(const QString& pdf, int page, const std::function<bool(int, int, int)>& match)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // Page `page` alone at 40 dpi; -singlefile writes prefix.ppm without a page number in the
    // name.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-f"),
                                                    QString::number(page), QStringLiteral("-l"), QString::number(page),
                                                    QStringLiteral("-singlefile"), pdf, prefix});
    QFile file(prefix + QStringLiteral(".ppm"));
    // -1 tells the caller that no page could be rendered.
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    // P6, width, height, 255, then RGB triples.
    QList<QByteArray> head;
    int at = 0;
    // The four header fields are read as whitespace-separated tokens.
    while (head.size() < 4 && at < bytes.size()) {
        while (at < bytes.size() && QChar(bytes[at]).isSpace()) ++at;
        const int start = at;
        while (at < bytes.size() && !QChar(bytes[at]).isSpace()) ++at;
        head << bytes.mid(start, at - start);
    }
    // Exactly one whitespace byte separates the header from the pixels.
    ++at;
    int count = 0;
    // Every RGB triple is tested; a trailing incomplete triple is left out.
    for (int i = at; i + 2 < bytes.size(); i += 3)
        if (match(uchar(bytes[i]), uchar(bytes[i + 1]), uchar(bytes[i + 2]))) ++count;
    return count;
}

// How far down one page the ink reaches, as a share of the page's height
// (the page number at its foot left out).
double inkDepth(const QString& pdf, int page)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // Grey at 30 dpi, enough to see where ink ends and small to scan.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"),
                                                    QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                    QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
    QFile file(prefix + QStringLiteral(".pgm"));
    if (!file.open(QIODevice::ReadOnly)) return -1.0;
    const QByteArray bytes = file.readAll();
    // P5, width, height, 255, then one byte a pixel.
    const QList<QByteArray> head = bytes.left(64).simplified().split(' ');
    const int width = head.value(1).toInt(), height = head.value(2).toInt();
    // The pixels are the last width × height bytes, so the header's exact length does not matter.
    const qsizetype start = bytes.size() - qsizetype(width) * height;
    int lowest = 0;
    // Only the top 92% of rows are scanned, which leaves out the page number. A row counts as
    // inked when any pixel is darker than 200; break ends only that row, so lowest ends as the
    // last inked row. With 350 rows, rows 0 to 321 are scanned; ink last on row 310 gives about
    // 0.886.
    for (int y = 0; y < height * 92 / 100; ++y)
        for (int x = 0; x < width; ++x)
            if (uchar(bytes[start + qsizetype(y) * width + x]) < 200) {
                lowest = y;
                break;
            }
    // -1 when the page has no height, also when the file could not be read.
    return height > 0 ? double(lowest) / height : -1.0;
}

// Mx of a bundled example as the solver finds it, in the shortest decimal form.
QString solverMx(const QString& name)
{
    QTemporaryDir dir;
    // The example's own 1.in is solved in a temporary folder, giving the Mx independently of the
    // report.
    QFile::copy(QDir(VELMORA_EXAMPLES_DIR).filePath(name + "/1.in"), dir.filePath(QStringLiteral("1.in")));
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(program("RERUZAVODUR"), {});
    // Closing standard input means a solver that reads from it sees its end instead of waiting.
    p.closeWriteChannel();
    p.waitForFinished(kRunMs);
    const UltimateReading r = readUltimateMoments(std::filesystem::path(dir.path().toStdString()), false);
    // formatNumber gives the form searched in the report text; empty when no moments were read.
    return r.moments ? QString::fromStdString(formatNumber(r.moments->mx)) : QString();
}

// The interaction surface of `model` computed in the folder "Superficie" of
// `working`, as the surface window runs it.
bool computeSurface(const QString& working, SectionModel model)
{
    // The surface is written where the report looks for it: the Superficie folder of the working
    // folder.
    const QString folder = QDir(working).filePath(QStringLiteral("Superficie"));
    if (!QDir().mkpath(folder)) return false;
    QFile input(QDir(folder).filePath(QStringLiteral("1.in")));
    if (!input.open(QIODevice::WriteOnly)) return false;
    // The model's ultimate-moments input is turned into the surface input by surfaceInput.
    input.write(QByteArray::fromStdString(surfaceInput(inputFileBytes(model, AnalysisCode::UltimateMoments))));
    input.close();
    QProcess p;
    p.setWorkingDirectory(folder);
    p.start(program("RERUZAVODUR"), {});
    p.closeWriteChannel();
    // True only when the solver ends in time, normally and with code 0.
    return p.waitForFinished(kRunMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace

// dir_ outlives every test, so beam.pdf written by the first beam test is reused by the second.
class ReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without both programs built there is nothing to test, so the tests are skipped; a
        // missing pdftotext is a failure of the test machine instead.
        if (!QFileInfo(program("RERUZAVODUR")).isExecutable() || !QFileInfo(program("Velmora")).isExecutable())
            QSKIP("Velmora and RERUZAVODUR are not built into the program folder yet");
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QFAIL("poppler-utils missing: run scripts/install-deps.sh");
        QVERIFY(dir_.isValid());
    }

    void beamReportHoldsItsDataResultsAndUnits()
    {
        const QString pdf = dir_.filePath(QStringLiteral("beam.pdf"));
        const Run run = report(example(QStringLiteral("rectangle-uniaxial")), pdf);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QString text = pdfText(pdf);
        // The report must hold the solver's own Mx, written as formatNumber writes it.
        const QString mx = solverMx(QStringLiteral("rectangle-uniaxial"));
        QVERIFY(!mx.isEmpty());
        // Title block, the load, the ultimate moment in the unit pair.
        for (const QString& expected :
             {QStringLiteral("Relazione di calcolo"), QStringLiteral("rectangle-uniaxial"), QStringLiteral("Velmora versione"),
              QStringLiteral("500000"), QStringLiteral("Mx [N·mm]"), mx, QStringLiteral("N max [N]"),
              // the laws' parameters in the unit pair
              QStringLiteral("E1 [N/mm²]"), QStringLiteral("11428.5714"), QStringLiteral("0.00175"),
              QStringLiteral("0.002174"), QStringLiteral("200000"),
              // the bars: position, area, diameter
              QStringLiteral("Ø [mm]"), QStringLiteral("116.667"), QStringLiteral("490.9"), QStringLiteral("25.0"),
              // the other analyses and the closing line
              QStringLiteral("Dominio Mx-My"), QStringLiteral("Diagramma Momento Curvatura"),
              QStringLiteral("Messaggi del programma di calcolo"), QStringLiteral("Pagina 1 di")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        QVERIFY(pdfPages(pdf) >= 3);
        // 595 × 842 points.
        QVERIFY(output(QStringLiteral("pdfinfo"), {pdf}).contains(QStringLiteral("595 x 842")));   // A4
    }

    void beamReportPagesHoldTheDrawings()
    {
        const QString pdf = dir_.filePath(QStringLiteral("beam.pdf"));
        // Run alone, this test writes the report itself.
        if (!QFileInfo::exists(pdf)) QVERIFY(report(example(QStringLiteral("rectangle-uniaxial")), pdf).exitCode == 0);
        // Page 1: the section drawing, its grey area and red outline.
        const auto grey = [](int r, int g, int b) { return r == g && g == b && r > 110 && r < 145; };
        const auto red = [](int r, int g, int b) { return r > 200 && g < 80 && b < 80; };
        const auto blue = [](int r, int g, int b) { return b > 200 && r < 80 && g < 80; };
        QVERIFY(pagePixels(pdf, 1, grey) > 10000);
        QVERIFY(pagePixels(pdf, 1, red) > 100);
        // Further on the law curves, the domain and the diagrams in blue.
        int bluePixels = 0;
        // The blue is summed over every page from 2 to the last.
        for (int page = 2; page <= pdfPages(pdf); ++page) bluePixels += pagePixels(pdf, page, blue);
        QVERIFY(bluePixels > 500);
        // Page 2 ends with the ultimate state drawn smaller in the room left,
        // not with a third of the page empty.
        QVERIFY2(inkDepth(pdf, 2) > 0.85, qPrintable(QString::number(inkDepth(pdf, 2))));
        const QString page2 = output(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("2"),
                                                                 QStringLiteral("-l"), QStringLiteral("2"), pdf,
                                                                 QStringLiteral("-")});
        QVERIFY(page2.contains(QStringLiteral("Stato ultimo della sezione")));
    }

    void everyBundledProjectGetsItsReport()
    {
        for (const QString& name : QDir(VELMORA_EXAMPLES_DIR).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Each example's PDF goes into dir_, so the check after the loop also covers their
            // scratch folders.
            const QString pdf = dir_.filePath(name + QStringLiteral(".pdf"));
            const Run run = report(example(name), pdf);
            QVERIFY2(run.exitCode == 0, qPrintable(name + ": " + run.errors));
            const QString text = pdfText(pdf);
            QVERIFY2(text.contains(name) && text.contains(QStringLiteral("Momenti Ultmi")), qPrintable(name));
            // Words are written letter by letter, so a search finds them ("confined", not a ligature).
            QVERIFY(!text.contains(QChar(0xFB01)));
            QVERIFY2(pdfPages(pdf) >= 3, qPrintable(name));
        }
        // The scratch folders beside the output are gone.
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    void projectThatCannotBeAnalysedLeavesNoPdf_data()
    {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("message");
        // N far beyond the section's axial capacity: no ultimate state.
        QTest::newRow("N beyond capacity") << QByteArray("N \r\n500000\r\n") << QByteArray("N \r\n5e12\r\n")
                                           << QStringLiteral("fuori dai limiti");
        // A concrete law the solver does not know.
        QTest::newRow("unknown law") << QByteArray("\r\n3\r\n0.00175\r\n") << QByteArray("\r\n9\r\n0.00175\r\n")
                                     << QStringLiteral("legame");
        // A file cut short.
        QTest::newRow("cut short") << QByteArray("Tolleranza=") << QByteArray() << QStringLiteral("riga");
    }

    void projectThatCannotBeAnalysedLeavesNoPdf()
    {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, message);
        QFile source(example(QStringLiteral("rectangle-uniaxial")));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        const int at = bytes.indexOf(from);
        QVERIFY(at >= 0);
        // Cut or replaced, depending on whether the row gives a replacement.
        bytes = to.isEmpty() ? bytes.left(at) : bytes.replace(at, from.size(), to);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("broken.vl"));
        QFile target(project);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.write(bytes);
        target.close();
        const QString pdf = dir.filePath(QStringLiteral("broken.pdf"));
        const Run run = report(project, pdf);
        // A non-zero exit code with the row's message on standard error, case ignored.
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.errors.contains(message, Qt::CaseInsensitive), qPrintable(run.errors));
        QVERIFY(!QFileInfo::exists(pdf));
        // The folder holds only the broken project: neither the PDF nor any scratch file is left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("broken.vl")});
    }

    void loadCaseTableListsEveryCaseAndTheWorst()
    {
        const QString pdf = dir_.filePath(QStringLiteral("cases.pdf"));
        // The L-section fixture with its load-case table.
        const Run run = report(fixture("l-section-cases.vl"), pdf);
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QString text = pdfText(pdf);
        for (const char* name : {"SLU1", "SLU2", "SLU3", "SLU4 sisma", "trazione"})
            QVERIFY2(text.contains(QString::fromLatin1(name)), name);
        QVERIFY(text.contains(QStringLiteral("MRx [N·mm]")));
        // SLU1 must be named as the worst case.
        QVERIFY(text.contains(QStringLiteral("Caso più gravoso: SLU1")));
        // The domain at the project's N judges the case at that N.
        QVERIFY(text.contains(QStringLiteral("(caso SLU1)")));
    }

    // The L-section's table with service settings, and a surface computed
    // earlier in the working folder: the service stresses of every case in a
    // section of their own, the N-M diagram of the surface; a surface of
    // other data is left out and named.
    void serviceStressesAndTheSurfaceOfTheseDataAreReported()
    {
        QTemporaryDir work;
        QFile source(fixture("l-section-cases.vl"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString project = work.filePath(QStringLiteral("esercizio.vl"));
        QFile target(project);
        QVERIFY(target.open(QIODevice::WriteOnly));
        // A service block is appended to the fixture; its 13.5 reappears in the report as σc,adm.
        target.write(source.readAll() + QByteArray("ESERCIZIO\r\n15\r\n0\r\n13.5\r\n360\r\n"));
        target.close();
        SectionModel model;
        // An empty result from loadProject means the project was read.
        QVERIFY(!loadProject(project.toStdString(), model));
        // The surface is computed from the same model, so the report accepts it as belonging to
        // these data.
        QVERIFY(computeSurface(work.path(), model));

        const QString pdf = work.filePath(QStringLiteral("esercizio.pdf"));
        // Run in `work`, so the report finds work/Superficie.
        const Run run = report(project, pdf, {}, work.path());
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QString text = pdfText(pdf);
        // The service stresses are searched only after their heading, so a case name elsewhere in
        // the report does not satisfy the checks.
        const qsizetype service = text.indexOf(QStringLiteral("Tensioni di esercizio"));
        QVERIFY(service > 0);
        const QString part = text.mid(service);
        for (const QString& expected :
             {QStringLiteral("σc [N/mm²]"), QStringLiteral("σs max [N/mm²]"), QStringLiteral("x [mm]"),
              QStringLiteral("σc,adm = 13.5 [N/mm²]"), QStringLiteral("SLU1"), QStringLiteral("SLU4 sisma"),
              QStringLiteral("trazione"), QStringLiteral("Caso più gravoso:")})
            QVERIFY2(part.contains(expected), qPrintable(expected));
        QVERIFY(text.contains(QStringLiteral("diagramma N-M nella direzione del carico")));

        // The surface of the beam in its place: not these data.
        QVERIFY(QDir(work.filePath(QStringLiteral("Superficie"))).removeRecursively());
        SectionModel beam;
        QVERIFY(!loadProject(example(QStringLiteral("rectangle-uniaxial")).toStdString(), beam));
        QVERIFY(computeSurface(work.path(), beam));
        const QString stale = work.filePath(QStringLiteral("altri-dati.pdf"));
        QVERIFY(report(project, stale, {}, work.path()).exitCode == 0);
        const QString staleText = pdfText(stale);
        // A surface of other data gives no N-M diagram, a sentence saying it belongs to other
        // data, and the service stresses still reported.
        QVERIFY(!staleText.contains(QStringLiteral("diagramma N-M")));
        QVERIFY(staleText.contains(QStringLiteral("appartiene ad altri dati")));
        QVERIFY(staleText.contains(QStringLiteral("Tensioni di esercizio")));
    }

    void reportSpeaksTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("words");
        // --lingua 1, 2 and 3 must give Italian, English and Spanish words.
        QTest::newRow("Italiano") << QStringLiteral("1")
                                  << QStringList{"Relazione di calcolo", "Momenti Ultmi", "Pagina 1 di", "Materiali"};
        QTest::newRow("English") << QStringLiteral("2")
                                 << QStringList{"Calculation report", "Ultimate Moments", "Page 1 of", "Materials",
                                                "Steel bars"};
        QTest::newRow("Español") << QStringLiteral("3")
                                 << QStringList{"Memoria de cálculo", "Página 1 de", "Materiales", "Barras de acero"};
    }

    void reportSpeaksTheChosenLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, words);
        const QString pdf = dir_.filePath(QStringLiteral("lingua-%1.pdf").arg(code));
        const Run run = report(example(QStringLiteral("rectangle-biaxial")), pdf, {QStringLiteral("--lingua"), code});
        QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
        const QString text = pdfText(pdf);
        for (const QString& w : words) QVERIFY2(text.contains(w), qPrintable(w));
    }

    void windowReportsTheDataOnScreenNotAnEarlierRun()
    {
        QTemporaryDir work;
        // The window runs the solver in the current folder, so a temporary one keeps its files
        // apart.
        QDir::setCurrent(work.path());
        MainWindow window(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window.show();
        // Waits until the window is on screen before clicking into it.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.openProjectFile(example(QStringLiteral("rectangle-uniaxial"))));
        // A run of the project as loaded: its mom.out lies in the working folder.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command1(0)")), Qt::LeftButton);
        auto* status = window.findChild<QLabel*>(QStringLiteral("SolverStatus"));
        // Waits, up to the longest run, until the status no longer says the calculation is
        // running.
        QTRY_VERIFY_WITH_TIMEOUT(!status->text().startsWith(QStringLiteral("Calcolo in corso")), kRunMs);
        // The Mx of that earlier run, computed from the same example's 1.in.
        const QString oldMx = solverMx(QStringLiteral("rectangle-uniaxial"));
        QVERIFY(!oldMx.isEmpty());
        // The engineer then changes N: the report documents N = 300000.
        auto* n = window.findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
        // Focus and selection, so the typing replaces the whole N.
        n->setFocus();
        n->selectAll();
        QTest::keyClicks(n, QStringLiteral("300000"));
        // The model follows the box at once, before any report is written.
        QCOMPARE(window.model().axialForce, std::string("300000"));
        const QString pdf = work.filePath(QStringLiteral("finestra.pdf"));
        QString error;
        // The report from the window, with any error written into `error`.
        QVERIFY2(window.writeReport(pdf, &error), qPrintable(error));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("300000")));
        QVERIFY(!text.contains(QStringLiteral("500000")));
        QVERIFY2(!text.contains(oldMx), "the Mx of the earlier run at N = 500000 is reported");
        QVERIFY(text.contains(QStringLiteral("Mx [N·mm]")));
        // The report's runs leave nothing in the working folder, and its own
        // files as they were.
        QCOMPARE(QDir(work.path()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        // The earlier run's 1.in is still in the working folder, untouched by the report.
        QVERIFY(QFileInfo::exists(work.filePath(QStringLiteral("1.in"))));
    }

private:
    // Lives for the whole test object, so reports written by one test stay for the next.
    QTemporaryDir dir_;
};

QTEST_MAIN(ReportTest)
#include "report_test.moc"
