// The data dialogs from the keyboard, and what a run takes from them: Tab
// reaches every control, Return confirms, Escape and "Annulla" put back what
// the dialog held, Alt+C confirms without typing into a box; grid cells are
// replaced by typing, edited in place with F2 or a double click, read a
// decimal comma as the point and get their value back with Escape; a run never
// uses edits still open in a dialog.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/dialogs/concrete_law_dialog.h"
#include "tests/app/ui/dialogs/dialog_test_support.h"
#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/results/load_cases_window.h"
#include "app/ui/main/main_window.h"
#include "app/ui/results/surface_window.h"
#include "app/ui/dialogs/outline_dialog.h"

using namespace velmora;

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

void showActive(QWidget* dialog)
{
    dialog->show();
    dialog->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(dialog));
}

// The names of the controls Tab passes, from the focus now, once round.
QStringList tabRound(QWidget* dialog, int presses)
{
    QStringList names;
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(focused() ? focused() : dialog, Qt::Key_Tab);
        names << (focused() ? focused()->objectName() : QString());
    }
    return names;
}

}  // namespace

class DialogKeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        model_ = SectionModel{};
        host_ = std::make_unique<QWidget>();
    }
    void cleanup() { host_.reset(); }

    void tabReachesConfermaAndAnnullaForEveryShape()
    {
        for (const char* option : {"Option1", "Option2", "Option3"}) {
            OutlineDialog vertici(model_, host_.get());
            showActive(&vertici);
            auto* radio = child<QRadioButton>(&vertici, option);
            radio->click();
            radio->setFocus();
            const QStringList passed = tabRound(&vertici, 12);
            QVERIFY2(passed.contains(QStringLiteral("Command1")), qPrintable(passed.join(' ')));
            QVERIFY2(passed.contains(QStringLiteral("Annulla")), qPrintable(passed.join(' ')));
        }
    }

    void returnConfirmsEscapeCancelsAltCConfirms()
    {
        // Return in the height box of a rectangle confirms it.
        {
            OutlineDialog vertici(model_, host_.get());
            showActive(&vertici);
            child<QRadioButton>(&vertici, "Option3")->click();
            QTest::keyClicks(child<QLineEdit>(&vertici, "Text3"), QStringLiteral("300"));
            auto* h = child<QLineEdit>(&vertici, "Text1");
            QTest::keyClicks(h, QStringLiteral("600"));
            QTest::keyClick(h, Qt::Key_Return);
            QVERIFY(!vertici.isVisible());
            QVERIFY(model_.flags.sectionConfirmed);
            QCOMPARE(model_.vertices[2].y, std::string("600"));
        }
        // Escape puts back the rectangle that was there when the dialog opened.
        {
            OutlineDialog vertici(model_, host_.get());
            showActive(&vertici);
            auto* h = child<QLineEdit>(&vertici, "Text1");
            h->selectAll();
            QTest::keyClicks(h, QStringLiteral("900"));
            QCOMPARE(model_.diameterOrHeight, std::string("900"));
            QVERIFY(vertici.hasUnconfirmedEdits());
            QTest::keyClick(h, Qt::Key_Escape);
            QVERIFY(!vertici.isVisible());
            QCOMPARE(model_.diameterOrHeight, std::string("600"));
            QCOMPARE(model_.vertices[2].y, std::string("600"));
        }
        // Alt+C confirms from inside a box without typing into it.
        {
            OutlineDialog vertici(model_, host_.get());
            showActive(&vertici);
            auto* h = child<QLineEdit>(&vertici, "Text1");
            h->setFocus();
            // Through the window, as the keyboard does, so the shortcut is seen.
            QTest::keyClick(vertici.windowHandle(), Qt::Key_C, Qt::AltModifier);
            QTRY_VERIFY(!vertici.isVisible());   // the button's shortcut clicks it as a press would
            QCOMPARE(h->text(), QStringLiteral("600"));
        }
        // Return in a count box re-sizes its list and does not confirm.
        {
            BarsDialog acciaio(model_, host_.get());
            showActive(&acciaio);
            auto* count = child<QLineEdit>(&acciaio, "Text2");
            QTest::keyClicks(count, QStringLiteral("2"));
            QTest::keyClick(count, Qt::Key_Return);
            QVERIFY(acciaio.isVisible());
            QCOMPARE(child<EntryGrid>(&acciaio, "vertici")->rows(), 3);
        }
    }

    void gridCellsAreReplacedEditedInPlaceAndRestored()
    {
        model_.barCount = "1";
        model_.bars = {{"50", "62.5", "490.9"}};
        BarsDialog acciaio(model_, host_.get());
        showActive(&acciaio);
        auto* grid = child<EntryGrid>(&acciaio, "vertici");
        grid->setFocus();
        grid->setCurrentCell(0, 2);
        // Typing replaces, a comma is the point, Escape gives the value back.
        QTest::keyClicks(grid, QStringLiteral("4,5"));
        QCOMPARE(model_.bars[0].area, std::string("4.5"));
        QTest::keyClick(grid, Qt::Key_Escape);
        QCOMPARE(model_.bars[0].area, std::string("490.9"));
        QVERIFY(acciaio.isVisible());

        // F2: in place, the cursor after the value.
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = grid->findChild<QLineEdit*>(QStringLiteral("CellEditor"));
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("1"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(grid->cell(1, 3), QStringLiteral("490.91"));
        QCOMPARE(model_.bars[0].area, std::string("490.91"));

        // A double click too; the editor's decimal comma becomes the point.
        const QRect cellRect = grid->visualRect(grid->model()->index(0, 0));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);   // the F2 editor is gone
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cellRect.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cellRect.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cellRect.center());
        editor = grid->findChild<QLineEdit*>(QStringLiteral("CellEditor"));
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("12,5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(model_.bars[0].x, std::string("12.5"));

        // Escape outside a cell's entry is "Annulla": the bar as it was.
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!acciaio.isVisible());
        QCOMPARE(model_.bars[0].x, std::string("50"));
        QCOMPARE(model_.bars[0].area, std::string("490.9"));
    }

    void aRunUsesOnlyConfirmedData()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        const QString project = dir.filePath(QStringLiteral("beam.vl"));
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXAMPLES_DIR "/rectangle-uniaxial/rectangle-uniaxial.vl"), project));
        MainWindow window(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window.show();
        QVERIFY(window.openProjectFile(project));
        auto* bars = child<QPushButton>(&window, "Command2(4)");
        QTest::mouseClick(bars, Qt::LeftButton);
        auto* acciaio = window.findChild<BarsDialog*>();
        QVERIFY(acciaio->isVisible());
        auto* grid = child<EntryGrid>(acciaio, "vertici");
        const std::string area = window.model().bars[0].area;
        grid->setCurrentCell(0, 2);
        QTest::keyClicks(grid, QStringLiteral("100"));
        QCoreApplication::processEvents();
        QCOMPARE(bars->palette().color(QPalette::Button), QColor(255, 200, 0));

        MessageCatcher catcher;
        QTest::mouseClick(child<QPushButton>(&window, "Command1(0)"), Qt::LeftButton);
        QCOMPARE(catcher.texts.size(), 1);
        QVERIFY2(catcher.texts[0].contains(QStringLiteral("\"Aggiungi Acciaio\" è aperto con modifiche non confermate")),
                 qPrintable(catcher.texts[0]));
        QVERIFY(!window.runningAnalysis());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("1.in"))));

        // Every other run refuses too, whichever window starts it: the
        // load-case table, the surface, the report.
        QTest::mouseClick(child<QPushButton>(&window, "CommandVerifiche"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(window.findChild<LoadCasesWindow*>(), "CommandCalcola"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(&window, "CommandSuperficie"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(window.findChild<SurfaceWindow*>(), "CalcolaSuperficie"), Qt::LeftButton);
        QTRY_COMPARE(catcher.texts.size(), 3);
        QString error;
        QVERIFY(!window.writeReport(dir.filePath(QStringLiteral("r.pdf")), &error));
        catcher.texts << error;
        for (const QString& text : catcher.texts)
            QVERIFY2(text.contains(QStringLiteral("\"Aggiungi Acciaio\" è aperto con modifiche non confermate")),
                     qPrintable(text));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("r.pdf"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Verifiche/1.in"))));
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Superficie/1.in"))));

        QTest::mouseClick(child<QPushButton>(acciaio, "Annulla"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(window.model().bars[0].area, area);
        QCOMPARE(bars->palette().color(QPalette::Button), QColor(0, 255, 0));
    }

    // A project opened under an open dialog becomes what "Annulla" returns
    // to: the bars of the project on screen before never come back.
    void annullaAfterOpeningAProjectKeepsTheOpenedProject()
    {
        QTemporaryDir dir;
        QDir::setCurrent(dir.path());
        const QString beam = dir.filePath(QStringLiteral("beam.vl"));
        const QString column = dir.filePath(QStringLiteral("column.vl"));
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXAMPLES_DIR "/rectangle-uniaxial/rectangle-uniaxial.vl"), beam));
        QVERIFY(QFile::copy(QStringLiteral(VELMORA_EXAMPLES_DIR "/circular-column/circular-column.vl"), column));
        MainWindow window(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window.show();
        QVERIFY(window.openProjectFile(beam));
        QTest::mouseClick(child<QPushButton>(&window, "Command2(4)"), Qt::LeftButton);
        auto* acciaio = window.findChild<BarsDialog*>();
        QVERIFY(window.openProjectFile(column));
        const auto bars = window.model().bars;
        QVERIFY(acciaio->isVisible());
        QVERIFY(!acciaio->hasUnconfirmedEdits());
        QTest::mouseClick(child<QPushButton>(acciaio, "Annulla"), Qt::LeftButton);
        QVERIFY(window.model().bars == bars);
    }

    // The law dialogs: "Annulla" puts back the law they held when they opened.
    void annullaInALawDialogPutsBackTheLaw()
    {
        ConcreteLawDialog clss(model_, host_.get());
        showActive(&clss);
        const LawTexts before = model_.concrete;
        const std::string choice = model_.concreteChoice;
        QTest::keyClick(clss.box(0), Qt::Key_Return);   // the law type's fields enabled
        QVERIFY(clss.isVisible());                       // Enter there does not confirm
        clss.box(2)->selectAll();
        QTest::keyClicks(clss.box(2), QStringLiteral("99"));
        QCOMPARE(model_.concrete[2], std::string("99"));
        QVERIFY(clss.hasUnconfirmedEdits());
        QTest::mouseClick(child<QPushButton>(&clss, "Annulla"), Qt::LeftButton);
        QVERIFY(!clss.isVisible());
        QVERIFY(model_.concrete == before);
        QCOMPARE(model_.concreteChoice, choice);
        QCOMPARE(clss.box(2)->text(), QString::fromStdString(before[2]));
        QVERIFY(!model_.flags.concreteConfirmed);
    }

    // A bar outside the concrete is refused at "CONFERMA", named.
    void confermaRefusesABarOutsideTheOutline()
    {
        model_.vertexCount = "4";
        model_.vertices = {{"0", "0"}, {"300", "0"}, {"300", "600"}, {"0", "600"}};
        model_.barCount = "2";
        model_.bars = {{"50", "-62.5", "490.9"}, {"250", "62.5", "490.9"}};
        BarsDialog acciaio(model_, host_.get());
        showActive(&acciaio);
        MessageCatcher catcher;
        QTest::mouseClick(child<QPushButton>(&acciaio, "Command1"), Qt::LeftButton);
        QCOMPARE(catcher.texts.size(), 1);
        QVERIFY(catcher.texts[0].startsWith(QStringLiteral("Barra 1 (Aggiungi Acciaio): il centro (50, -62.5)")));
        QVERIFY(acciaio.isVisible());
        QVERIFY(!model_.flags.barsConfirmed);
    }

private:
    SectionModel model_;
    std::unique_ptr<QWidget> host_;
};

QTEST_MAIN(DialogKeyboardTest)
#include "dialog_keyboard_test.moc"
