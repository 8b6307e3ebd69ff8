// Every picture of the program painted offscreen by its own widget at a fixed
// size and compared with a stored PNG in pictures/: the section of a bundled
// example, the ultimate state, the interaction domain, the moment-curvature
// diagram, the interaction surface in 3D, its Mx-My slice and N-M diagram, the
// help pictures and their icon, the load direction pictogram and the title
// picture. The inputs are stored result files (pictures/inputs/, written
// by RERUZAVODUR for the bundled examples), so a picture changes only when its
// drawing or its painting does; nothing in them depends on the day of the run.
//
// With VELMORA_UPDATE_PICTURES set in the environment the test writes the PNGs
// instead of comparing (check them by eye before committing them).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/pictures/curvature_plot.h"
#include "app/pictures/domain_plot.h"
#include "app/pictures/section_picture.h"
#include "app/pictures/state_picture.h"
#include "app/pictures/surface_plot.h"
#include "app/project/project_file.h"
#include "app/results/surface_data.h"
#include "app/ui/drawing_view.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/help_windows.h"
#include "app/ui/main/main_window.h"
#include "app/ui/results/state_window.h"
#include "app/ui/section_area.h"
#include "app/ui/start_window.h"
#include "exchange/curvature_file.h"
#include "exchange/domain_file.h"

using namespace velmora;

namespace {

const QString kPictures = QStringLiteral(VELMORA_TEST_DATA_DIR "/pictures");
const QSize kPictureSize(640, 480);

// A pixel differs when one of its channels moves by more than this, and a
// picture matches while at most this share of its pixels differ: room for the
// font's hinting and antialiased edges to fall a pixel either way on another
// machine, while a lost curve, label or fill moves far more pixels than that.
constexpr int kChannelTolerance = 48;
constexpr double kDifferingShare = 0.005;
constexpr qint64 kLargestFile = 60 * 1024;

std::string storedInput(const char* name)
{
    QFile file(kPictures + QStringLiteral("/inputs/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// The widget as it paints itself at `size`, on white.
QImage render(QWidget& widget, QSize size)
{
    widget.resize(size);
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    widget.render(&image);
    return image;
}

QImage renderPlot(const Drawing& drawing)
{
    DrawingView picture(drawing.width, drawing.height);
    picture.setDrawing(drawing);
    return render(picture, kPictureSize);
}

int differingPixels(const QImage& a, const QImage& b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            if (most > kChannelTolerance) ++count;
        }
    return count;
}

// Colours in the picture besides the most common one: a blank picture has
// none worth the name.
int inkedPixels(const QImage& image)
{
    const QRgb paper = image.pixel(image.width() - 1, image.height() - 1);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) != paper;
    return count;
}

// Compares `image` with pictures/<name>.png, or writes it there when asked to.
// On a mismatch the picture as painted is left beside the test as
// <name>.actual.png.
bool matchesStored(const QString& name, const QImage& image)
{
    const QString stored = kPictures + QLatin1Char('/') + name + QStringLiteral(".png");
    if (inkedPixels(image) < image.width() * image.height() / 200) {
        qWarning("%s: the picture is blank", qPrintable(name));
        return false;
    }
    if (qEnvironmentVariableIsSet("VELMORA_UPDATE_PICTURES")) {
        // Most compressed; a picture of many shades (the 3D wireframe) is kept
        // in 256 colours, well within the tolerance, so that no file grows
        // past about 60 KB.
        bool written = image.save(stored, "PNG", 0);
        if (written && QFileInfo(stored).size() > kLargestFile)
            written = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither)
                          .save(stored, "PNG", 0);
        if (!written) qWarning("%s cannot be written", qPrintable(stored));
        return written;
    }
    const QImage expected = QImage(stored).convertToFormat(QImage::Format_RGB32);
    if (expected.isNull()) {
        qWarning("%s cannot be read (VELMORA_UPDATE_PICTURES=1 writes it)", qPrintable(stored));
        return false;
    }
    const QImage actual = image.convertToFormat(QImage::Format_RGB32);
    if (expected.size() != actual.size()) {
        qWarning("%s: %dx%d painted against %dx%d stored", qPrintable(name), actual.width(), actual.height(),
                 expected.width(), expected.height());
        actual.save(name + QStringLiteral(".actual.png"), "PNG");
        return false;
    }
    const int differing = differingPixels(expected, actual);
    const int allowed = static_cast<int>(kDifferingShare * actual.width() * actual.height());
    if (differing > allowed) {
        qWarning("%s: %d pixels differ, at most %d allowed", qPrintable(name), differing, allowed);
        actual.save(name + QStringLiteral(".actual.png"), "PNG");
        return false;
    }
    return true;
}

InteractionSurface storedSurface()
{
    return readSurface(storedInput("superficie.out")).surface;
}

// What the surface pictures belong to: fixed, so that no run's date shows.
const SurfaceHeading kHeading{"esempio", "N, mm", "13/12/2026 07:40"};

// Three load cases around the middle level: one that holds, one that does
// not and one not yet checked.
std::vector<SurfaceCase> surfaceCases(const InteractionSurface& surface)
{
    const SurfaceLevel& level = surface.levels[surface.levels.size() / 2];
    const SurfacePoint& a = level.points[level.points.size() / 8];
    const SurfacePoint& b = level.points[level.points.size() / 2];
    const SurfacePoint& c = level.points[level.points.size() * 3 / 4];
    return {{"C1", level.n, 0.5 * a.mx, 0.5 * a.my, Verdict::Ok, 0.5},
            {"C2", level.n, 1.3 * b.mx, 1.3 * b.my, Verdict::NotOk, 1.3},
            {"C3", level.n, 0.8 * c.mx, 0.8 * c.my, Verdict::Pending, 0.0}};
}

}  // namespace

class PictureRenderTest : public QObject {
    Q_OBJECT
private slots:
    void sectionOfAnExample();
    void ultimateState();
    void interactionDomain();
    void momentCurvature();
    void surfaceIn3d();
    void surfaceSlice();
    void surfaceNm();
    void helpPicture();
    void everyHelpPicture_data();
    void everyHelpPicture();
    void directionPictogram();
    void titlePicture();
    void helpIcon();
};

void PictureRenderTest::sectionOfAnExample()
{
    SectionModel model;
    const auto problem =
        loadProject(std::filesystem::path(VELMORA_EXAMPLES_DIR) / "l-section" / "l-section.vl", model);
    QVERIFY2(!problem, problem ? problem->c_str() : "");
    const SectionView view = showSection(model);
    QVERIFY(!view.dataError);
    SectionPicture picture;
    picture.setFigure(view.figure);
    QVERIFY(matchesStored(QStringLiteral("section"), render(picture, kPictureSize)));
}

void PictureRenderTest::ultimateState()
{
    const auto state = readUltimateState(storedInput("stato.out"));
    QVERIFY(state);
    UltimateStatePicture picture;
    picture.setState(*state, stateUnits("N   , mm"), kRectangleBarRadius);
    QVERIFY(matchesStored(QStringLiteral("state"), render(picture, kPictureSize)));
}

void PictureRenderTest::interactionDomain()
{
    const DomainRecords records = parseDomainRecords(storedInput("DOM.out"));
    QVERIFY(records.ok());
    const DomainRecord& along = records.blocks.front().at(7);
    const auto view = domainView(records.blocks, MomentPair{0.6 * along.mx, 0.6 * along.my});
    QVERIFY(view);
    QVERIFY(matchesStored(QStringLiteral("domain"), renderPlot(view->drawing)));
}

void PictureRenderTest::momentCurvature()
{
    const CurvatureRecords records = parseCurvatureRecords(storedInput("cur.out"));
    QVERIFY(records.ok());
    const auto drawing = curvatureDrawing(curvatureFamily(CurvatureComponent::Combined), records.records);
    QVERIFY(drawing);
    QVERIFY(matchesStored(QStringLiteral("curvature"), renderPlot(*drawing)));
}

void PictureRenderTest::surfaceIn3d()
{
    const InteractionSurface surface = storedSurface();
    QVERIFY(!surface.empty());
    const double middle = surface.levels[surface.levels.size() / 2].n;
    const SurfaceDrawing drawing = surfaceWireframe(surface, Orbit{}, middle, surfaceCases(surface), kHeading);
    QVERIFY(matchesStored(QStringLiteral("surface_3d"), renderPlot(drawing.drawing)));
}

void PictureRenderTest::surfaceSlice()
{
    const InteractionSurface surface = storedSurface();
    QVERIFY(!surface.empty());
    const double middle = surface.levels[surface.levels.size() / 2].n;
    const double band = (surface.nHigh() - surface.nLow()) / 20.0;
    const SurfaceDrawing drawing = sliceDrawing(surface, middle, band, surfaceCases(surface), kHeading);
    QVERIFY(matchesStored(QStringLiteral("surface_slice"), renderPlot(drawing.drawing)));
}

void PictureRenderTest::surfaceNm()
{
    const InteractionSurface surface = storedSurface();
    QVERIFY(!surface.empty());
    const SurfaceDrawing drawing = nmDrawing(surface, 30.0, surfaceCases(surface), kHeading);
    QVERIFY(matchesStored(QStringLiteral("surface_nm"), renderPlot(drawing.drawing)));
}

// The help windows keep the size of their drawing.
void PictureRenderTest::helpPicture()
{
    std::unique_ptr<QWidget> window(makeEccentricityHelpWindow(nullptr));
    QVERIFY(matchesStored(QStringLiteral("help_eccentricity"), render(*window, window->size())));
}

void PictureRenderTest::everyHelpPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<void*>("make");
    using Make = PictureWindow* (*)(QWidget*);
    const auto row = [](const char* name, Make make) {
        QTest::newRow(name) << QString::fromLatin1(name) << reinterpret_cast<void*>(make);
    };
    row("help_tolerance", makeToleranceHelpWindow);
    row("help_discretisation", makeDiscretisationHelpWindow);
    row("help_outline", makeOutlineHelpWindow);
    row("help_concrete_laws", makeLawHelpWindow);
    row("help_steel_laws", makeSteelLawHelpWindow);
    row("help_confined_concrete", makeConfinedConcreteWindow);
}

void PictureRenderTest::everyHelpPicture()
{
    QFETCH(QString, name);
    QFETCH(void*, make);
    std::unique_ptr<QWidget> window(reinterpret_cast<PictureWindow* (*)(QWidget*)>(make)(nullptr));
    QVERIFY(matchesStored(name, render(*window, window->size())));
}

// The pictogram with the direction of a load at 30 degrees from the y axis.
void PictureRenderTest::directionPictogram()
{
    DirectionPicture picture;
    picture.setLineEnd(0.5 + 0.5 * std::tan(30.0 * 3.14159265358979 / 180.0), 0.0);
    QVERIFY(matchesStored(QStringLiteral("direction"), render(picture, picture.size())));
}

void PictureRenderTest::titlePicture()
{
    TitlePicture picture;
    QVERIFY(matchesStored(QStringLiteral("title"), render(picture, picture.size())));
}

// The round "?" that opens a help picture.
void PictureRenderTest::helpIcon()
{
    std::unique_ptr<QWidget> icon(makeHelpIcon(QStringLiteral("Image1"), nullptr));
    QVERIFY(matchesStored(QStringLiteral("help_icon"), render(*icon, icon->size())));
}

QTEST_MAIN(PictureRenderTest)
#include "picture_render_test.moc"
