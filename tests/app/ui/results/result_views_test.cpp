// The domain window and the three moment-curvature windows on files that
// RERUZAVODUR has just written for bundled examples: grids against the
// files, plots painted, the check judged, tables copied, plots saved, files
// that do not belong to the last request refused with the window as it was,
// and the main window's buttons.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ui/results/curvature_window.h"
#include "app/ui/results/domain_window.h"
#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/main/main_window.h"
#include "app/model/number_rules.h"
#include "app/ui/drawing_view.h"
#include "app/ui/results/result_grid.h"

using namespace velmora;

namespace {

// Solves an example in a fresh folder, with the analysis code `code` in
// place of the example's own; the folder, or empty when the solver failed.
QString solveExample(const QTemporaryDir& dir, const char* example, char code)
{
    QFile input(QStringLiteral(VELMORA_EXAMPLES_DIR "/%1/1.in").arg(QString::fromLatin1(example)));
    if (!input.open(QIODevice::ReadOnly)) return {};
    QByteArray text = input.readAll();
    const qsizetype last = text.lastIndexOf('\n', text.size() - 2) + 1;
    text.replace(last, text.size() - last, QByteArray(1, code) + "\r\n");
    QFile copy(dir.filePath(QStringLiteral("1.in")));
    if (!copy.open(QIODevice::WriteOnly) || copy.write(text) != text.size()) return {};
    copy.close();
    QProcess solver;
    solver.setWorkingDirectory(dir.path());
    solver.setStandardInputFile(QProcess::nullDevice());
    solver.start(QStringLiteral(VELMORA_PROGRAM_DIR "/RERUZAVODUR"), {});
    if (!solver.waitForFinished(120000) || solver.exitCode() != 0) return {};
    return dir.path();
}

// The numbers of every line of a result file after `skipLines` lines.
std::vector<std::vector<double>> fileRows(const QString& path, int skipLines)
{
    std::vector<std::vector<double>> rows;
    std::ifstream in(path.toStdString());
    std::string line;
    for (int i = 0; i < skipLines; ++i) std::getline(in, line);
    while (std::getline(in, line)) {
        std::vector<double> row;
        std::istringstream fields(line);
        for (double v; fields >> v;) row.push_back(v);
        if (!row.empty()) rows.push_back(row);
    }
    return rows;
}

// Pixels of the painted picture near the colour `wanted`.
int pixelsOf(QWidget* picture, QColor wanted)
{
    const QImage image = picture->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += std::abs(c.red() - wanted.red()) + std::abs(c.green() - wanted.green()) +
                         std::abs(c.blue() - wanted.blue()) < 60;
        }
    return count;
}

QString cell(ResultGrid* grid, int row, int column) { return grid->item(row, column)->text(); }

// Makes the folder's 1.in newer than every result file: a new request.
void newRequest(const QString& folder)
{
    const auto later = std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5);
    std::filesystem::last_write_time((folder + QStringLiteral("/1.in")).toStdString(), later);
}

}  // namespace

class ResultViewsTest : public QObject {
    Q_OBJECT
private slots:
    void domainOfTheCircularColumn();
    void domainCheckJudged();
    void domainRefusedWithoutResult();
    void twentyDomainsOfConfinedConcrete();
    void curvatureWindowsOfTheFrpExample();
    void curvatureRefusedWithoutResult();
    void mainWindowButtonsOpenTheWindows();
    void mainwindow_destroyed_lambda_CurvatureWindowsGoWithTheMainWindow();
};

void ResultViewsTest::domainOfTheCircularColumn()
{
    QTemporaryDir dir;
    const QString folder = solveExample(dir, "circular-column", '3');
    QVERIFY(!folder.isEmpty());
    DomainWindow window;
    window.setSource(folder, [] { return false; });
    QVERIFY(window.refresh());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.objectName(), QStringLiteral("frmdominio"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Dominio di Interazione"));
    QVERIFY(window.lastMessage().isEmpty());

    ResultGrid* grid = window.grid();
    QCOMPARE(grid->objectName(), QStringLiteral("Dominio"));
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("M(X)"));
    QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("M(Y)"));
    QCOMPARE(grid->rowCount(), 60);
    const auto rows = fileRows(dir.filePath(QStringLiteral("DOM.out")), 0);
    QCOMPARE(rows.size(), std::size_t(60));
    for (int r = 0; r < 60; ++r) {
        QCOMPARE(cell(grid, r, 0), QString::fromStdString(formatNumber(rows[r][1])));
        QCOMPARE(cell(grid, r, 1), QString::fromStdString(formatNumber(rows[r][2])));
    }

    // The plot: blue points and outline, the red check circle, and its labels.
    DrawingView* picture = window.picture();
    QCOMPARE(picture->objectName(), QStringLiteral("Picture1"));
    QVERIFY(pixelsOf(picture, Qt::blue) > 200);
    QVERIFY(pixelsOf(picture, Qt::red) > 20);
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("Label1"))->isVisible());
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("Label2(0)"))->isVisible());
    // Moments of hundreds of millions (N mm): tick labels in millions, said by Label5.
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label5"))->text(), QStringLiteral("x 10^6"));
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("Label5"))->isVisible());
    QVERIFY(window.findChild<QLabel*>(QStringLiteral("DomainStep"))->isHidden());
    const auto* label30 = window.findChild<QLabel*>(QStringLiteral("Label3(0)"));
    QCOMPARE(label30->buddy(), window.findChild<QLineEdit*>(QStringLiteral("Text1")));

    // Resized, the same drawing fills the larger picture.
    const QPointF before = picture->toPixels({6255, 5655});
    window.resize(window.width() + 300, window.height() + 300);
    QTRY_VERIFY(picture->toPixels({6255, 5655}).x() > before.x());

    // The table to the clipboard as tab-separated text.
    grid->selectAll();
    QTest::keySequence(grid, QKeySequence::Copy);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 61);
    QCOMPARE(lines[0], QStringLiteral("M(X)\tM(Y)"));
    QCOMPARE(lines[1], cell(grid, 0, 0) + QLatin1Char('\t') + cell(grid, 0, 1));

    // The plot saved as PNG, as it is on screen.
    const QString png = dir.filePath(QStringLiteral("dominio.png"));
    QVERIFY(picture->savePng(png));
    QCOMPARE(QImage(png).size(), picture->size() * picture->devicePixelRatio());
}

void ResultViewsTest::domainCheckJudged()
{
    QTemporaryDir dir;
    const QString folder = solveExample(dir, "circular-column", '3');
    QVERIFY(!folder.isEmpty());
    DomainWindow window;
    window.setSource(folder, [] { return false; });
    auto* text1 = window.findChild<QLineEdit*>(QStringLiteral("Text1"));
    auto* text2 = window.findChild<QLineEdit*>(QStringLiteral("Text2"));
    auto* verdict = window.findChild<QLabel*>(QStringLiteral("CheckVerdict"));
    auto* command1 = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    QCOMPARE(text1->text(), QStringLiteral("0."));
    QCOMPARE(command1->text(), QStringLiteral("VISUALIZZA"));
    QVERIFY(window.refresh());
    QCOMPARE(verdict->text(), QStringLiteral("nessun momento, utilizzo 0.00"));

    // Along the first point's direction at 0.8 and 1.25 of its moments.
    const auto rows = fileRows(dir.filePath(QStringLiteral("DOM.out")), 0);
    struct Case { double factor; QString verdict; const char* colour; };
    const Case cases[] = {
        {0.8, QStringLiteral("interno, utilizzo 0.80"), "#00a000"},
        {1.25, QStringLiteral("ESTERNO, utilizzo 1.25"), "#ff0000"},
    };
    for (const Case& c : cases) {
        text1->setText(QString::number(c.factor * rows[0][1], 'f', 6));
        text2->setText(QString::number(c.factor * rows[0][2], 'f', 6));
        QTest::mouseClick(command1, Qt::LeftButton);
        QCOMPARE(verdict->text(), c.verdict);
        QVERIFY(verdict->styleSheet().contains(QLatin1String(c.colour)));
        QVERIFY(std::abs(window.view()->check.boundary.mx - rows[0][1]) < 1e-6 * std::abs(rows[0][1]));
    }
    // A decimal comma is never judged as the number it starts with.
    text1->setText(QStringLiteral("4,6e8"));
    QTest::mouseClick(command1, Qt::LeftButton);
    QVERIFY2(verdict->text().startsWith(QStringLiteral("Mx \"4,6e8\" non è un numero")), qPrintable(verdict->text()));
    QVERIFY(verdict->styleSheet().contains(QLatin1String("#ff0000")));
    QVERIFY(isMarkedAsPartlyRead(text1));
    text1->setText(QString::number(1.25 * rows[0][1], 'f', 6));
    QTest::mouseClick(command1, Qt::LeftButton);

    // Twice with the same values: the same picture.
    const QImage first = window.picture()->grab().toImage();
    QTest::mouseClick(command1, Qt::LeftButton);
    QCOMPARE(window.picture()->grab().toImage(), first);
}

void ResultViewsTest::domainRefusedWithoutResult()
{
    QTemporaryDir dir;
    DomainWindow window;
    window.setSource(dir.path(), [] { return false; });
    QVERIFY(!window.refresh());
    QVERIFY(!window.isVisible());
    QVERIFY(window.lastMessage().startsWith(QStringLiteral("Nessun risultato disponibile")));

    const QString folder = solveExample(dir, "circular-column", '3');
    QVERIFY(window.refresh());
    const QString first = window.grid()->item(0, 0)->text();
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("ResultBody"))->isHidden());
    // A new request: the old domain is not shown as its answer. It is taken
    // off, and the heading says why.
    newRequest(folder);
    QVERIFY(!window.refresh());
    QVERIFY(window.lastMessage().contains(QStringLiteral("1.in")));
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("ResultBody"))->isHidden());
    QCOMPARE(window.heading()->text(), window.lastMessage());
    QCOMPARE(window.grid()->item(0, 0)->text(), first);
    // While the solver runs nothing is shown either.
    window.setSource(folder, [] { return true; });
    QVERIFY(!window.refresh());
    QVERIFY(window.lastMessage().contains(QStringLiteral("in corso")));
}

void ResultViewsTest::twentyDomainsOfConfinedConcrete()
{
    QTemporaryDir dir;
    const QString folder = solveExample(dir, "confined-law8", '3');
    QVERIFY(!folder.isEmpty());
    DomainWindow window;
    window.setSource(folder, [] { return false; });
    QVERIFY(window.refresh());
    const std::size_t shown = window.view()->shownBlock;
    const auto* step = window.findChild<QLabel*>(QStringLiteral("DomainStep"));
    QVERIFY(step->isVisible());
    QVERIFY2(step->text().contains(QStringLiteral("passo %1 di 20").arg(shown + 1)), qPrintable(step->text()));
    // The grid lists the block drawn strong.
    const auto rows = fileRows(dir.filePath(QStringLiteral("DOM.out")), 0);
    QCOMPARE(rows.size(), std::size_t(1200));
    QCOMPARE(window.grid()->item(0, 0)->text(), QString::fromStdString(formatNumber(rows[shown * 60][1])));
    QVERIFY(pixelsOf(window.picture(), QColor(0xA0, 0xA0, 0xA0)) > 200);
}

void ResultViewsTest::curvatureWindowsOfTheFrpExample()
{
    QTemporaryDir dir;
    const QString folder = solveExample(dir, "frp-strips", '2');
    QVERIFY(!folder.isEmpty());
    // Records of cur.out: the zero line and 20 steps, ten values each.
    const auto rows = fileRows(dir.filePath(QStringLiteral("cur.out")), 1);
    QCOMPARE(rows.size(), std::size_t(21));
    struct Case {
        CurvatureComponent component;
        QString name;
        QString headers[2];
        int tableRows;
        int momentColumn;
        int curvatureColumn;
        double curvatureFactor;
        QColor curve;
    };
    // Curvatures per mm with four significant digits: times 10^6, said in
    // the header. The beam bends about x only: its My (below 41 N mm beside
    // 280 kN m) is the solver's rounding, and its y curvatures are zeros.
    const Case cases[] = {
        {CurvatureComponent::X, QStringLiteral("Form3"), {QStringLiteral("M(x)"), QStringLiteral("CUR(x) x10^-6")}, 20, 0, 3, 1e6, Qt::blue},
        {CurvatureComponent::Y, QStringLiteral("Form2"), {QStringLiteral("M(y)"), QStringLiteral("CUR(y)")}, 20, 1, 4, 1.0, Qt::blue},
        {CurvatureComponent::Combined, QStringLiteral("frmmomen"), {QStringLiteral("M(TOT)"), QStringLiteral("CUR x10^-6")}, 21, 5, 2, 1e6, Qt::black},
    };
    for (const Case& c : cases) {
        CurvatureWindow window(c.component);
        window.setSource(folder, [] { return false; });
        QVERIFY(window.refresh());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.objectName(), c.name);
        ResultGrid* grid = window.grid();
        QCOMPARE(grid->objectName(), QStringLiteral("CUR"));
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), c.headers[0]);
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), c.headers[1]);
        QCOMPARE(grid->rowCount(), c.tableRows);
        for (int r = 0; r < c.tableRows; ++r) {
            QCOMPARE(cell(grid, r, 0), QString::fromStdString(formatMask(rows[r][c.momentColumn], 3)));
            QCOMPARE(cell(grid, r, 1), QString::fromStdString(formatMask(rows[r][c.curvatureColumn] * c.curvatureFactor, 3)));
        }
        QCOMPARE(window.records().size(), std::size_t(21));
        const bool negligible = c.component == CurvatureComponent::Y;
        QCOMPARE(window.negligibleNote()->isVisible(), negligible);
        QCOMPARE(window.picture()->isVisible(), !negligible);
        if (negligible) {
            QVERIFY(window.negligibleNote()->text().startsWith(QStringLiteral("My è nullo entro la tolleranza")));
        } else {
            QVERIFY2(pixelsOf(window.picture(), c.curve) > 300, qPrintable(c.name));
            QVERIFY(pixelsOf(window.picture(), Qt::red) > 20);
        }
        QVERIFY(window.picture()->toolTip().contains(QStringLiteral("valore assoluto")));
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("Curvatura(1)")) != nullptr,
                 c.component == CurvatureComponent::Combined);
    }

    CurvatureWindow combined(CurvatureComponent::Combined);
    QCOMPARE(combined.explainSrss(), QStringLiteral(" Il diagramma Momento-Curvatura è ottenuto con il metodo SRSS."));
    combined.setLanguageCode([] { return 2; });
    QCOMPARE(combined.explainSrss(), QStringLiteral("The moment-curvature diagram is obtained by using the SRSS method."));
    combined.setLanguageCode([] { return 3; });
    QCOMPARE(combined.explainSrss(), QStringLiteral("El diagrama momento-curvatura se obtiene con el método SRSS."));
}

void ResultViewsTest::curvatureRefusedWithoutResult()
{
    QTemporaryDir dir;
    const QString folder = solveExample(dir, "frp-strips", '2');
    QVERIFY(!folder.isEmpty());
    CurvatureWindow window(CurvatureComponent::X);
    window.setSource(folder, [] { return false; });
    QVERIFY(window.refresh());
    QVERIFY(!window.findChild<QWidget*>(QStringLiteral("ResultBody"))->isHidden());
    // cur.out cut short: refused, and the diagram of the earlier reading is
    // taken off the window, its heading saying why.
    QFile file(dir.filePath(QStringLiteral("cur.out")));
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.resize(file.size() / 2));
    file.close();
    QVERIFY(!window.refresh());
    QVERIFY(window.lastMessage().contains(QStringLiteral("incompleto")));
    QVERIFY(window.findChild<QWidget*>(QStringLiteral("ResultBody"))->isHidden());
    QCOMPARE(window.heading()->text(), window.lastMessage());
}

void ResultViewsTest::mainWindowButtonsOpenTheWindows()
{
    QTemporaryDir dir;
    QVERIFY(!solveExample(dir, "circular-column", '3').isEmpty());
    QTemporaryDir curvatureDir;
    QVERIFY(!solveExample(curvatureDir, "frp-strips", '2').isEmpty());
    // Both results in one working folder, as two runs leave them.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("cur.out"))));
    QVERIFY(QFile::copy(curvatureDir.filePath(QStringLiteral("cur.out")), dir.filePath(QStringLiteral("cur.out"))));
    // Results without the 1.in they were computed from: nothing is known of
    // the run, the files alone decide (the empty main window's data would
    // otherwise refuse another section's results).
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("1.in"))));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        MainWindow main(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        QCOMPARE(main.workingFolder(), dir.path());
        main.findChild<QPushButton*>(QStringLiteral("Command7"))->setEnabled(true);
        QTest::mouseClick(main.findChild<QPushButton*>(QStringLiteral("Command7")), Qt::LeftButton);
        QVERIFY(main.domainWindow() && main.domainWindow()->isVisible());
        const char* buttons[] = {"Command11", "Command12", "momen"};
        const CurvatureComponent components[] = {CurvatureComponent::X, CurvatureComponent::Y,
                                                 CurvatureComponent::Combined};
        for (int i = 0; i < 3; ++i) {
            auto* button = main.findChild<QPushButton*>(QString::fromLatin1(buttons[i]));
            button->setEnabled(true);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(main.curvatureWindow(components[i]) && main.curvatureWindow(components[i])->isVisible());
        }
        // Closed, a curvature window is discarded; the next click makes a new one.
        main.curvatureWindow(CurvatureComponent::Y)->close();
        QTRY_VERIFY(main.curvatureWindow(CurvatureComponent::Y) == nullptr);
        main.openCurvatureView(CurvatureComponent::Y);
        QVERIFY(main.curvatureWindow(CurvatureComponent::Y));
    }
    QDir::setCurrent(previous);
}

// A main window destroyed with its curvature windows open: they are deleted
// with it, and none of them writes into the main window once its own members
// are gone (the sanitized build checks the second part).
void ResultViewsTest::mainwindow_destroyed_lambda_CurvatureWindowsGoWithTheMainWindow()
{
    QTemporaryDir dir;
    QVERIFY(!solveExample(dir, "frp-strips", '2').isEmpty());
    // Results without the 1.in they were computed from: the files alone decide.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("1.in"))));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    auto* main = new MainWindow(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
    QPointer<CurvatureWindow> windows[3];
    const CurvatureComponent components[] = {CurvatureComponent::X, CurvatureComponent::Y,
                                             CurvatureComponent::Combined};
    for (int i = 0; i < 3; ++i) {
        main->openCurvatureView(components[i]);
        windows[i] = main->curvatureWindow(components[i]);
        QVERIFY(windows[i] && windows[i]->isVisible());
    }
    delete main;
    for (const QPointer<CurvatureWindow>& window : windows) QVERIFY(window.isNull());
    QDir::setCurrent(previous);
}

QTEST_MAIN(ResultViewsTest)
#include "result_views_test.moc"
