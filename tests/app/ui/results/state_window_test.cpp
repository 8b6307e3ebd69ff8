// The window "Stato ultimo": drawn from stato.out of a folder where
// RERUZAVODUR has just solved an example, the bars under the pointer, the
// picture through resizing and into a PNG, the message when stato.out does
// not belong to the last request, and the main window's button.
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <chrono>

#include "app/ui/main/main_window.h"
#include "app/ui/results/state_window.h"

using namespace velmora;

namespace {

// Solves an example in a fresh folder; its path, or empty when the solver failed.
QString solveExample(const QTemporaryDir& dir, const char* example)
{
    const QString input = QStringLiteral(VELMORA_EXAMPLES_DIR "/%1/1.in").arg(QString::fromLatin1(example));
    if (!QFile::copy(input, dir.filePath(QStringLiteral("1.in")))) return {};
    QProcess solver;
    solver.setWorkingDirectory(dir.path());
    solver.setStandardInputFile(QProcess::nullDevice());
    solver.start(QStringLiteral(VELMORA_PROGRAM_DIR "/RERUZAVODUR"), {});
    if (!solver.waitForFinished(60000) || solver.exitCode() != 0) return {};
    return dir.path();
}

}  // namespace

class StatoUltimoTest : public QObject {
    Q_OBJECT
private slots:
    void drawsTheSolvedBeam();
    void saysWhenNoStateBelongsToTheLastRequest();
    void mainWindowButtonStacksUnderVisualizza();
};

void StatoUltimoTest::drawsTheSolvedBeam()
{
    QTemporaryDir dir;
    const QString folder = solveExample(dir, "rectangle-uniaxial");
    QVERIFY(!folder.isEmpty());
    StatoUltimo window;
    window.resize(900, 620);
    window.showFolder(folder, false, stateUnits("N   , mm"), kRectangleBarRadius);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("Stato ultimo"));
    QCOMPARE(window.objectName(), QStringLiteral("StatoUltimo"));
    UltimateStatePicture* picture = window.picture();
    QVERIFY(picture->hasState());
    QVERIFY(window.message()->isHidden());

    // Each bar's disc, in the section and in the diagram, tells its numbers.
    const Drawing& section = picture->sectionShapes();
    const auto discs = shapesOf<Circle>(section);
    QCOMPARE(discs.size(), std::size_t(4));
    for (const Circle& disc : discs) {
        const QPointF at = picture->sectionToWidget(disc.centre);
        QCOMPARE(picture->barAtPixel(at), disc.tag);
        const QString text = picture->hoverText(at);
        QVERIFY2(text.startsWith(QStringLiteral("Barra %1\n").arg(disc.tag + 1)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("N/mm\u00b2")) && text.endsWith(QStringLiteral("snervata")),
                 qPrintable(text));
    }
    const Circle plotted = shapesOf<Circle>(picture->strainShapes()).at(2);
    QCOMPARE(picture->barAtPixel(picture->strainsToWidget(plotted.centre)), 2);
    QCOMPARE(picture->hoverText(QPointF(2, 2)), QString());

    // Resized, the shapes are rebuilt for the new size.
    const double before = section.width;
    window.resize(1200, 800);
    QTRY_VERIFY(picture->sectionShapes().width > before);

    // Saved as PNG: the picture as on screen.
    const QString png = dir.filePath(QStringLiteral("stato.png"));
    QVERIFY(picture->savePng(png));
    const QImage image(png);
    QCOMPARE(image.size(), picture->size() * picture->devicePixelRatio());
}

void StatoUltimoTest::saysWhenNoStateBelongsToTheLastRequest()
{
    QTemporaryDir dir;
    StatoUltimo window;
    window.showFolder(dir.path(), false, {}, kPolygonBarRadius);
    QVERIFY(!window.picture()->hasState());
    QVERIFY(window.message()->text().startsWith(QStringLiteral("Nessun risultato disponibile")));

    // A state written before the last 1.in belongs to an earlier request.
    const QString folder = solveExample(dir, "rectangle-uniaxial");
    QVERIFY(!folder.isEmpty());
    window.showFolder(folder, false, {}, kPolygonBarRadius);
    QVERIFY(window.picture()->hasState());
    const auto later = std::filesystem::last_write_time(dir.filePath(QStringLiteral("stato.out")).toStdString()) +
                       std::chrono::seconds(2);
    std::filesystem::last_write_time(dir.filePath(QStringLiteral("1.in")).toStdString(), later);
    window.showFolder(folder, false, {}, kPolygonBarRadius);
    QVERIFY(!window.picture()->hasState());
    QVERIFY(!window.message()->isHidden());
    QVERIFY(window.message()->text().contains(QStringLiteral("1.in")));

    // While the solver runs nothing is shown either.
    window.showFolder(folder, true, {}, kPolygonBarRadius);
    QVERIFY(window.message()->text().contains(QStringLiteral("in corso")));
}

void StatoUltimoTest::mainWindowButtonStacksUnderVisualizza()
{
    MainWindow main;
    auto* state = main.findChild<QPushButton*>(QStringLiteral("CommandStato"));
    auto* view = main.findChild<QPushButton*>(QStringLiteral("Command8"));
    QVERIFY(state && view);
    QCOMPARE(state->text(), QStringLiteral("Stato ultimo"));
    QVERIFY(!state->isEnabled());
    main.model().flags.ultimateViewable = true;
    main.showProgress();
    QVERIFY(state->isEnabled());
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(state->geometry().top() >= view->geometry().bottom());
    QVERIFY(std::abs(state->geometry().left() - view->geometry().left()) <= 2);
}

QTEST_MAIN(StatoUltimoTest)
#include "state_window_test.moc"
