// The windows on a small screen: the main window opens within the screen
// with every control reachable, its controls fit 1280 pixels, dialogs open
// centred on it; the domain plot's text keeps one size whatever the window's;
// the "Info" box names the version of the build.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/results/domain_window.h"
#include "app/ui/main/main_window.h"
#include "app/ui/drawing_view.h"

using namespace velmora;

namespace {

// Height in pixels of the red text in the bottom strip of a picture (the Mx
// tick labels), or -1 when none is there.
int redTextHeight(QWidget* picture)
{
    const QImage image = picture->grab().toImage();
    int top = image.height(), bottom = -1;
    for (int y = image.height() * 85 / 100; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() < 90 && c.blue() < 90) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    return bottom < 0 ? -1 : bottom - top + 1;
}

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void mainWindowOpensOnTheScreenWithEveryControlReachable()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        MainWindow window(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect free = window.screen()->availableGeometry();
        QVERIFY2(free.contains(window.frameGeometry()), "the main window reaches past the screen");

        // Controls that fit 1280 x 720 less the menu bar, and all of them
        // reachable on a smaller screen by scrolling.
        auto* scroll = qobject_cast<QScrollArea*>(window.centralWidget());
        QVERIFY(scroll);
        const QSize least = scroll->widget()->minimumSizeHint();
        QVERIFY2(least.width() <= 1280, qPrintable(QString::number(least.width())));
        QVERIFY2(least.height() + window.menuBar()->sizeHint().height() <= 720, qPrintable(QString::number(least.height())));
        for (QPushButton* button : scroll->widget()->findChildren<QPushButton*>()) {
            scroll->ensureWidgetVisible(button);
            QVERIFY2(!button->visibleRegion().isEmpty(), qPrintable(button->objectName()));
        }

        // A dialog opens centred on the main window, on the screen.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("Command2(4)")), Qt::LeftButton);
        auto* acciaio = window.findChild<BarsDialog*>();
        QVERIFY(acciaio->isVisible());
        QVERIFY(free.contains(acciaio->frameGeometry()));
        const QPoint offset = acciaio->frameGeometry().center() - window.frameGeometry().center();
        const bool clamped = acciaio->frameGeometry().left() == free.left() || acciaio->frameGeometry().top() == free.top() ||
                             acciaio->frameGeometry().right() == free.right() ||
                             acciaio->frameGeometry().bottom() == free.bottom();
        QVERIFY2(clamped || offset.manhattanLength() <= 2, qPrintable(QStringLiteral("%1 %2").arg(offset.x()).arg(offset.y())));
    }

    void domainTextKeepsOneSizeInEverySizeOfTheWindow()
    {
        QTemporaryDir dir;
        QFile input(QStringLiteral(VELMORA_EXAMPLES_DIR "/circular-column/1.in"));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QFile copy(dir.filePath(QStringLiteral("1.in")));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(input.readAll());
        copy.close();
        QProcess solver;
        solver.setWorkingDirectory(dir.path());
        solver.setStandardInputFile(QProcess::nullDevice());
        solver.start(QStringLiteral(VELMORA_PROGRAM_DIR "/RERUZAVODUR"), {});
        QVERIFY(solver.waitForFinished(120000));

        DomainWindow window;
        window.setSource(dir.path(), [] { return false; });
        QVERIFY(window.refresh());
        window.resize(700, 500);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        const int small = redTextHeight(window.picture());
        window.resize(1600, 1200);
        QApplication::processEvents();
        const int large = redTextHeight(window.picture());
        QVERIFY(small > 0);
        QVERIFY2(std::abs(large - small) <= 1, qPrintable(QStringLiteral("%1 %2").arg(small).arg(large)));
    }

    void infoNamesTheVersion()
    {
        MainWindow window(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window.show();
        QString title, text;
        QTimer::singleShot(50, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                box->done(0);
            }
        });
        QAction* info = window.findChild<QAction*>(QStringLiteral("mnuInfo"));
        QVERIFY(info);
        info->trigger();
        QVERIFY2(title.contains(QStringLiteral(VELMORA_VERSION_TEXT)), qPrintable(title));
        QVERIFY(text.contains(QStringLiteral("Velmora " VELMORA_VERSION_TEXT)));
    }
};

QTEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
