// The window "Superficie N-Mx-My" as an engineer uses it: one run of the real
// solver, the three views painted for the circular column and the L-section,
// the load cases answering the mouse, a PNG saved, and a surface of data
// changed since its run refused with a new run offered.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/model/input_file.h"
#include "app/project/project_file.h"
#include "app/model/section_model.h"
#include "app/ui/results/surface_window.h"

using namespace velmora;

namespace {

constexpr int kRunTimeoutMs = 120000;

SectionModel example(const char* name)
{
    SectionModel m;
    const auto problem =
        loadProject(std::filesystem::path(VELMORA_EXAMPLES_DIR) / name / (std::string(name) + ".vl"), m);
    if (problem) qFatal("%s", problem->c_str());
    return m;
}

// The 1.in of the model, as the verdicts of "Verifiche" record it.
std::string modelInput(SectionModel model) { return inputFileBytes(model, AnalysisCode::UltimateMoments); }

// The share of the picture's pixels that are not white.
double inkOf(const QImage& image)
{
    qint64 ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::white) ++ink;
    return double(ink) / double(image.width() * image.height());
}

}  // namespace

class SurfaceWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        solver_ = QDir(VELMORA_PROGRAM_DIR).filePath(QStringLiteral("RERUZAVODUR"));
        QVERIFY(folder_.isValid());
        if (!QFileInfo(solver_).isExecutable()) QSKIP("RERUZAVODUR is not built into the program folder yet");
    }

    void threeViewsPaintedWithTheCases_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("circular column") << QStringLiteral("circular-column");
        QTest::newRow("L-section") << QStringLiteral("l-section");
    }

    void threeViewsPaintedWithTheCases()
    {
        QFETCH(QString, name);
        SectionModel model = example(name.toLatin1().constData());
        SurfaceWindow window(model, solver_, [this] { return folder_.path(); }, [name] { return name; });
        window.resize(900, 800);
        window.show();
        QVERIFY(!window.showing());
        QSignalSpy finished(&window, &SurfaceWindow::runFinished);
        window.runSurface();
        QVERIFY(window.running());
        QVERIFY(finished.wait(kRunTimeoutMs));
        QCOMPARE(finished.first().first().toBool(), true);
        QVERIFY(window.showing());
        QCOMPARE(int(window.surface().levels.size()), 25);

        // Cases: one well inside at the middle level, one far outside.
        const SurfaceLevel& middle = window.surface().levels[12];
        const SurfacePoint& p = middle.points[0];
        window.setCases({{"dentro", middle.n, 0.5 * p.mx, 0.5 * p.my, Verdict::Ok, 0.5},
                         {"fuori", middle.n, 2.0 * p.mx, 2.0 * p.my, Verdict::NotOk, 2.0}},
                        modelInput(model));
        window.setCurrentN(middle.n);

        for (SurfaceWindow::Tab tab : {SurfaceWindow::View3d, SurfaceWindow::Slice, SurfaceWindow::NmTab}) {
            window.tabs()->setCurrentIndex(tab);
            SurfacePicture* picture = window.picture(tab);
            QTRY_VERIFY(picture->isVisible());
            const Drawing& d = picture->drawing();
            QVERIFY2(shapesOf<Line>(d).size() > 40, qPrintable(name));
            const QImage image = picture->grab().toImage();
            QVERIFY2(inkOf(image) > 0.01, qPrintable(QStringLiteral("%1 tab %2").arg(name).arg(tab)));
            const QString png = QDir(folder_.path()).filePath(QStringLiteral("vista%1.png").arg(tab));
            QVERIFY(window.savePng(tab, png));
            QImage saved(png);
            QVERIFY(!saved.isNull());
            QCOMPARE(saved.size(), picture->size() * picture->devicePixelRatio());
            QVERIFY(!window.dataText(tab).isEmpty());
        }
        // The slice at the middle level shows both cases; hovering one names it.
        window.tabs()->setCurrentIndex(SurfaceWindow::Slice);
        window.nBox()->setText(QString::number(middle.n, 'g', 17));
        emit window.nBox()->editingFinished();
        SurfacePicture* slice = window.picture(SurfaceWindow::Slice);
        const auto circles = shapesOf<Circle>(slice->drawing());
        QCOMPARE(int(circles.size()), 2);
        QVERIFY(slice->tipAt(slice->toPixels(circles[1].centre)).contains(QStringLiteral("fuori")));
        QVERIFY(slice->tipAt(slice->toPixels(circles[1].centre)).contains(QStringLiteral("utilizzo 2.000")));
        bool headed = false;
        for (const Text& t : shapesOf<Text>(slice->drawing()))
            headed |= QString::fromStdString(t.text).startsWith(QStringLiteral("Progetto: %1 |").arg(name));
        QVERIFY(headed);

        // The workbook of the levels.
        QString problem;
        const QString workbook = window.exportWorkbook(&problem);
        QVERIFY2(QFileInfo(workbook).size() > 0, qPrintable(problem));
    }

    void surfaceOfChangedDataIsRefused()
    {
        SectionModel model = example("l-section");
        SurfaceWindow window(model, solver_, [this] { return folder_.path(); }, [] { return QString(); });
        window.show();
        QSignalSpy finished(&window, &SurfaceWindow::runFinished);
        window.runSurface();
        QVERIFY(finished.wait(kRunTimeoutMs));
        QVERIFY(window.showing());

        // The main window's N is no part of the surface: still current.
        model.axialForce = "123456";
        window.hide();
        window.show();
        QVERIFY(window.showing());

        model.nd = model.nd == "30" ? "31" : "30";
        window.hide();
        window.show();   // shown again: held against the section as it stands
        QVERIFY(!window.showing());
        QVERIFY(window.statusLabel()->text().contains(QStringLiteral("altri dati")));
        QVERIFY(window.statusLabel()->text().contains(QStringLiteral("Calcola")));
        QVERIFY(window.dataText(SurfaceWindow::View3d).isEmpty());
        QString problem;
        QVERIFY(window.exportWorkbook(&problem).isEmpty());
        QVERIFY(!problem.isEmpty());
        // Read again from the folder: the run's 1.in is of the old nd.
        QVERIFY(!window.loadSurface());
        QVERIFY(shapesOf<Line>(window.picture(SurfaceWindow::View3d)->drawing()).empty());

        // A new run is for the section as it stands.
        window.runSurface();
        QVERIFY(finished.wait(kRunTimeoutMs));
        QVERIFY(window.showing());
    }

private:
    QTemporaryDir folder_;
    QString solver_;
};

QTEST_MAIN(SurfaceWindowTest)
#include "surface_window_test.moc"
