// The section view and the ultimate moments in the main window, driven as the
// engineer drives them: a rectangle entered in the outline dialog, "Visualizza
// Sezione", a click in the drawing area, the solver's mom.out shown by
// "Visualizza ". Set VELMORA_SCREENSHOT to a file name to keep a picture of
// the window with the bundled 300 x 600 beam drawn and its results shown.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/main/main_window.h"
#include "app/ui/section_area.h"
#include "app/ui/dialogs/outline_dialog.h"

using namespace velmora;

namespace {

// Closes the next modal message box once it shows and keeps its text.
struct MessageCatcher {
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;

    void arm() { QTimer::singleShot(0, [this] { closeWhenShown(200); }); }

private:
    void closeWhenShown(int triesLeft)
    {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            icon = box->icon();
            box->done(QMessageBox::Ok);
        } else if (triesLeft > 0) {
            QTimer::singleShot(10, [this, triesLeft] { closeWhenShown(triesLeft - 1); });
        }
    }
};

bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

// Whether a red pixel lies within `reach` pixels of `at`.
bool redNear(const QImage& image, QPointF at, int reach = 2)
{
    const QPoint centre = at.toPoint();
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.rect().contains(p) && isRed(image.pixel(p))) return true;
        }
    return false;
}

const char* const kResultNames[7] = {"Text2(0)", "Text3(0)", "Text2(1)", "Text3(1)", "Text2(2)", "Text2(3)", "Text2(4)"};

}  // namespace

class MainWindowViewTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(workDir_.isValid());
        QDir::setCurrent(workDir_.path());
        window_ = new MainWindow(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window_->resize(1280, 900);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
    }

    void cleanup()
    {
        delete window_;
        window_ = nullptr;
        for (const char* name : {"1.in", "mom.out", "DOM.out", "cur.out"})
            QFile::remove(QDir(workDir_.path()).filePath(QString::fromLatin1(name)));
    }

    void rectangleDrawnWithAreaCentroidAndRedOutline()
    {
        enterRectangle(QStringLiteral("300"), QStringLiteral("600"));
        auto* command6 = box<QPushButton>("Command6");
        QVERIFY(command6->isEnabled());
        QTest::mouseClick(command6, Qt::LeftButton);

        QCOMPARE(box<QLineEdit>("Text5(0)")->text(), QStringLiteral("150.0000"));
        QCOMPARE(box<QLineEdit>("Text6(1)")->text(), QStringLiteral("300.0000"));
        QCOMPARE(box<QLineEdit>("Text7")->text(), QStringLiteral("180000.0000"));
        QCOMPARE(box<QLineEdit>("Text5(0)")->toolTip(),
                 QStringLiteral("Ascissa del baricentro geometrico della sezione"));

        // Red pixels along each edge of the outline where the drawing maps it,
        // none in the middle of the section.
        auto* picture = box<SectionPicture>("Picture1");
        const auto fit = fitPolygonView({{0, 0}, {300, 0}, {300, 600}, {0, 600}}, picture->box());
        QVERIFY(fit.has_value());
        const QImage image = picture->grab().toImage();
        QCOMPARE(image.size(), picture->size() * picture->devicePixelRatio());
        const Point along[] = {{150, 0}, {300, 300}, {150, 600}, {0, 300}, {0, 0}, {300, 600}};
        for (const Point& p : along)
            QVERIFY2(redNear(image, picture->toWidget((*fit)(p))), qPrintable(QString::number(p.x) + "," +
                                                                                  QString::number(p.y)));
        QVERIFY(!redNear(image, picture->toWidget((*fit)({100, 450})), 3));

        // Resizing the window draws the same section again at the new size
        // (from a size at which the whole window shows without scrolling).
        window_->resize(window_->centralWidget()->sizeHint().expandedTo(QSize(1400, 950)));
        QApplication::processEvents();
        const QSize before = picture->size();
        window_->resize(window_->width() + 200, window_->height() + 150);
        QApplication::processEvents();
        QVERIFY(picture->size() != before);
        const auto refit = fitPolygonView({{0, 0}, {300, 0}, {300, 600}, {0, 600}}, picture->box());
        QVERIFY(refit->sx > fit->sx);
        const QImage larger = picture->grab().toImage();
        for (const Point& p : along) QVERIFY(redNear(larger, picture->toWidget((*refit)(p))));
    }

    void aClickInTheDrawingAreaRedrawsFromTheModel()
    {
        enterRectangle(QStringLiteral("30"), QStringLiteral("50"));
        auto* picture = box<SectionPicture>("Picture1");
        box<QLineEdit>("Text7")->setText(QStringLiteral("1.0"));
        QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(box<QLineEdit>("Text7")->text(), QStringLiteral("1500.0000"));
        QCOMPARE(shapesOf<Circle>(picture->drawing()).size(), std::size_t(0));
    }

    void anEmptyVertexCellGivesTheErrorAndClearsTheBoxes()
    {
        enterRectangle(QStringLiteral("30"), QStringLiteral("50"));
        QTest::mouseClick(box<QPushButton>("Command6"), Qt::LeftButton);
        window_->model().vertices[2].y.clear();
        MessageCatcher catcher;
        catcher.arm();
        QTest::mouseClick(box<QPushButton>("Command6"), Qt::LeftButton);
        QCOMPARE(catcher.text, QStringLiteral("Errore! Verificare dati sezione"));
        QCOMPARE(catcher.icon, QMessageBox::Critical);
        // No area or centroid of an earlier outline is left beside the error.
        for (const char* name : {"Text5(0)", "Text6(1)", "Text7"}) QVERIFY2(box<QLineEdit>(name)->text().isEmpty(), name);
        QVERIFY(shapesOf<Line>(box<SectionPicture>("Picture1")->drawing()).empty());
    }

    void resultBoxesWithLabelsColoursAndUnits()
    {
        for (const char* name : {"Text2(0)", "Text3(0)", "Text2(1)", "Text3(1)", "Text2(2)", "Text2(3)",
                                 "Text2(4)", "Text5(0)", "Text6(1)"}) {
            auto* b = box<QLineEdit>(name);
            QVERIFY(b->isVisible());
            bool hasLabel = false;
            for (QLabel* label : window_->findChildren<QLabel*>())
                hasLabel = hasLabel || label->buddy() == b;
            QVERIFY2(hasLabel, name);
        }
        QCOMPARE(box<QLineEdit>("Text2(1)")->palette().color(QPalette::Base), QColor(255, 0, 0));
        QCOMPARE(box<QLineEdit>("Text3(1)")->palette().color(QPalette::Base), QColor(0, 0, 255));
        QCOMPARE(box<QLineEdit>("Text3(1)")->toolTip(),
                 QStringLiteral("Deformazione assunta dall'acciaio  in corrispondenza del Momento Ultimo"));
        auto* combo = box<QComboBox>("Combo1");
        combo->setEditText(QStringLiteral("kN , m"));
        QCOMPARE(box<QLabel>("UltimateUnits")->text(), QStringLiteral("Momenti in kN\u00b7m\nForze in kN"));
    }

    void theBeamsResultsAfterASolverRun()
    {
        enterRectangle(QStringLiteral("300"), QStringLiteral("600"));
        enterBeamBars();
        box<QComboBox>("Combo1")->setEditText(QStringLiteral("N   , mm"));
        QTest::mouseClick(box<QPushButton>("Command6"), Qt::LeftButton);
        QCOMPARE(shapesOf<Circle>(box<SectionPicture>("Picture1")->drawing()).size(), std::size_t(4));
        // The bundled beam's own data on screen (its laws, N and settings), so
        // that the results solved from its 1.in belong to them.
        const QString project = QDir(workDir_.path()).filePath(QStringLiteral("beam.vl"));
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXAMPLES_DIR "/rectangle-uniaxial/rectangle-uniaxial.vl"), project));
        QVERIFY(window_->openProjectFile(project));
        QCOMPARE(shapesOf<Circle>(box<SectionPicture>("Picture1")->drawing()).size(), std::size_t(4));

        // No mom.out yet: the boxes stay as they were and the band says why.
        window_->model().flags.ultimateViewable = true;
        window_->showProgress();
        QTest::mouseClick(box<QPushButton>("Command8"), Qt::LeftButton);
        QCOMPARE(box<QLineEdit>("Text2(0)")->text(), QString());
        auto* message = window_->findChild<QMessageBox*>(QStringLiteral("SolverMessage"));
        QVERIFY(message && message->isVisible());
        QVERIFY(message->text().startsWith(QStringLiteral("Nessun risultato disponibile")));
        message->close();

        // The bundled beam solved in the working folder.
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXAMPLES_DIR "/rectangle-uniaxial/1.in"),
                            QDir(workDir_.path()).filePath(QStringLiteral("1.in"))));
        QProcess solver;
        solver.setWorkingDirectory(workDir_.path());
        solver.setStandardInputFile(QProcess::nullDevice());
        solver.start(QStringLiteral(VELMORA_PROGRAM_DIR "/RERUZAVODUR"), {});
        QVERIFY(solver.waitForFinished(-1));
        QCOMPARE(solver.exitCode(), 0);

        QTest::mouseClick(box<QPushButton>("Command8"), Qt::LeftButton);
        // The state tightened by the direction solve: 450.656 kNm.
        QVERIFY(box<QLineEdit>("Text2(0)")->text().startsWith(QStringLiteral("450656107.5")));
        QCOMPARE(box<QLineEdit>("Text2(1)")->text(), QStringLiteral("0.0035"));
        for (const char* name : kResultNames) QVERIFY2(!box<QLineEdit>(name)->text().isEmpty(), name);

        const QByteArray screenshot = qgetenv("VELMORA_SCREENSHOT");
        if (!screenshot.isEmpty()) QVERIFY(window_->grab().save(QString::fromLocal8Bit(screenshot)));
    }

private:
    template <class Widget>
    Widget* box(const char* name)
    {
        auto* w = window_->findChild<Widget*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }

    // "Costruisci Sezione", "Rettangolare", B and H, "CONFERMA".
    void enterRectangle(const QString& width, const QString& height)
    {
        QTest::mouseClick(box<QPushButton>("Command5"), Qt::LeftButton);
        auto* vertici = window_->findChild<OutlineDialog*>();
        QVERIFY(vertici && vertici->isVisible());
        vertici->findChild<QRadioButton*>(QStringLiteral("Option3"))->click();
        auto* b = vertici->findChild<QLineEdit*>(QStringLiteral("Text3"));
        auto* h = vertici->findChild<QLineEdit*>(QStringLiteral("Text1"));
        b->clear();
        QTest::keyClicks(b, width);
        h->clear();
        QTest::keyClicks(h, height);
        QTest::mouseClick(vertici->findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
        QVERIFY(!vertici->isVisible());
    }

    // The four bottom bars of the bundled beam.
    void enterBeamBars()
    {
        SectionModel& m = window_->model();
        m.barCount = "4";
        m.bars = {{"50", "62.5", "490.9"}, {"116.667", "62.5", "490.9"}, {"183.333", "62.5", "490.9"},
                  {"250", "62.5", "490.9"}};
        window_->findChild<BarsDialog*>()->loadFromModel();
    }

    QTemporaryDir workDir_;
    MainWindow* window_ = nullptr;
};

QTEST_MAIN(MainWindowViewTest)
#include "main_window_view_test.moc"
