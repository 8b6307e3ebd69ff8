// The lists and boxes as an engineer fills them in a hurry: counts retyped,
// rows pasted from a spreadsheet, the keyboard alone, numbers typed with a
// decimal comma, law codes outside the catalogue.
#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/dialogs/concrete_law_dialog.h"
#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/dialogs/strips_dialog.h"
#include "app/ui/dialogs/steel_law_dialog.h"
#include "app/ui/dialogs/outline_dialog.h"

#include "tests/app/ui/dialogs/dialog_test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace velmora;

namespace {

// Retypes a count box key by key, as a user does: select all, then type.
void retype(QLineEdit* box, const QString& keys)
{
    // Selecting all first makes the keys replace the whole text; since each key changes the text,
    // the count passes through every prefix, so "21" is first "2" and then "21".
    box->selectAll();
    QTest::keyClicks(box, keys);
}

// Finishes the entry of a box, as Tab would.
void finish(QLineEdit* box) { emit box->editingFinished(); }

// A dialog with a count box and its grid, and the rows the model holds.
struct ListDialog {
    const char* name;
    // Builds the dialog on the heap; the caller owns the returned pointer.
    std::function<QDialog*(SectionModel&, QWidget*)> make;
    const char* grid;
    // Reads the size of the list this dialog fills in the model.
    std::function<std::size_t(const SectionModel&)> rowsInModel;
};

// The vertex, bar and strip dialogs, each with its grid's object name; each one has its count in a
// box named Text2.
const ListDialog kListDialogs[] = {
    {"Vertici", [](SectionModel& m, QWidget* p) -> QDialog* { return new OutlineDialog(m, p); }, "Sezione",
     [](const SectionModel& m) { return m.vertices.size(); }},
    {"Acciaio", [](SectionModel& m, QWidget* p) -> QDialog* { return new BarsDialog(m, p); }, "vertici",
     [](const SectionModel& m) { return m.bars.size(); }},
    {"frp", [](SectionModel& m, QWidget* p) -> QDialog* { return new StripsDialog(m, p); }, "estremi",
     [](const SectionModel& m) { return m.strips.size(); }},
};

}  // namespace

class GridEntryTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        model_ = SectionModel{};
        host_ = std::make_unique<QWidget>();
    }
    void cleanup() { host_.reset(); }

    // For each dialog, twenty rows get X values 1 to 20. Retyping key by key then passes through
    // 2, "-", 0 and "abc" with no message, and at the end the grid has 22 rows, the model 21
    // entries, rows 1 to 20 keep their numbers and row 21 is empty.
    void retypingACountThroughASmallerOneLosesNoRow()
    {
        for (const ListDialog& d : kListDialogs) {
            model_ = SectionModel{};
            // The dialog is deleted at the end of each pass, before host_ is.
            std::unique_ptr<QDialog> dialog(d.make(model_, host_.get()));
            auto* count = child<QLineEdit>(dialog.get(), "Text2");
            auto* grid = child<EntryGrid>(dialog.get(), d.grid);
            retype(count, QStringLiteral("20"));
            finish(count);
            for (int row = 1; row <= 20; ++row) {
                grid->setCurrentCell(row - 1, 0);
                QTest::keyClicks(grid, QString::number(row));
            }
            // 20 -> 21 passes through 2; "-", "0" and "abc" pass through 0.
            for (const char* keys : {"21", "-", "0", "abc", "21"}) {
                MessageCatcher catcher;
                retype(count, QString::fromLatin1(keys));
                QVERIFY2(catcher.texts.isEmpty(), d.name);
            }
            QCOMPARE(grid->rows(), 22);
            QCOMPARE(d.rowsInModel(model_), std::size_t(21));
            for (int row = 1; row <= 20; ++row)
                QVERIFY2(grid->cell(row, 1) == QString::number(row), d.name);
            QCOMPARE(grid->cell(21, 1), QString());
            // Finishing the entry makes 21 the count a later refusal goes back to.
            finish(count);

            // Above the limit: the message, and the count the entry began with.
            MessageCatcher catcher;
            // Typed key by key, "1" and "15" pass and "150" is above every limit: one message, the
            // box back at 21, the grid unchanged.
            retype(count, QStringLiteral("150"));
            QCOMPARE(catcher.texts.size(), 1);
            QCOMPARE(count->text(), QStringLiteral("21"));
            QCOMPARE(grid->rows(), 22);
            QCOMPARE(grid->cell(20, 1), QStringLiteral("20"));
        }
    }

    // On a circle the limit applies to Text5 too: after 20 is kept, 150 is refused, Text5 and the
    // total in Text2 go back to 20, and the model keeps 20 bars with circularBarCount "20".
    void onACircleARefusedBarCountReturnsToTheOneTheEntryBeganWith()
    {
        model_.shape = ShapeKind::Circolare;
        BarsDialog acciaio(model_, host_.get());
        auto* onCircle = child<QLineEdit>(&acciaio, "Text5");
        retype(onCircle, QStringLiteral("20"));
        finish(onCircle);
        MessageCatcher catcher;
        retype(onCircle, QStringLiteral("150"));
        QCOMPARE(catcher.texts.size(), 1);
        QCOMPARE(onCircle->text(), QStringLiteral("20"));
        QCOMPARE(child<QLineEdit>(&acciaio, "Text2")->text(), QStringLiteral("20"));
        QCOMPARE(model_.bars.size(), std::size_t(20));
        QCOMPARE(model_.circularBarCount, std::string("20"));
    }

    void aBlockOfRowsWithDecimalCommasIsPastedGrowingTheCount()
    {
        BarsDialog acciaio(model_, host_.get());
        auto* grid = child<EntryGrid>(&acciaio, "vertici");
        QString block;
        for (int i = 1; i <= 12; ++i)
            block += QStringLiteral("%1,5\t-%2,25\t2,01\r\n").arg(i).arg(i);
        QApplication::clipboard()->setText(block);
        grid->setCurrentCell(0, 0);
        MessageCatcher catcher;
        // Pasting twelve rows into an empty bar list grows the count to 12 without a message and
        // reads every decimal comma as a point, so row 12 becomes 12.5 and -12.25. The area is
        // stored as "2.01", not padded as placed bars are.
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(catcher.texts.isEmpty());
        QCOMPARE(child<QLineEdit>(&acciaio, "Text2")->text(), QStringLiteral("12"));
        QCOMPARE(model_.barCount, std::string("12"));
        QCOMPARE(model_.bars.size(), std::size_t(12));
        QCOMPARE(grid->cell(12, 1), QStringLiteral("12.5"));
        QCOMPARE(grid->cell(12, 2), QStringLiteral("-12.25"));
        QCOMPARE(model_.bars[11].area, std::string("2.01"));
        QCOMPARE(model_.bars[0].y, std::string("-1.25"));

        // Ctrl+C gives the list back as tab-separated rows.
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 12);
        QCOMPARE(lines[2], QStringLiteral("3.5\t-3.25\t2.01"));
    }

    void semicolonsBlanksAndTheContextMenuPasteToo()
    {
        StripsDialog frp(model_, host_.get());
        auto* grid = child<EntryGrid>(&frp, "estremi");
        child<QLineEdit>(&frp, "Text2")->setText(QStringLiteral("3"));
        // Zero-based column 1 is the second data column; the four values of each row fill columns
        // 1 to 4, the last being spess.
        grid->setCurrentCell(1, 1);   // row 2, "Y in": the block starts there
        QApplication::clipboard()->setText(QStringLiteral("0;300;0;1,2\n300   600  0 1.2e0\n"));
        QAction* paste = nullptr;
        for (QAction* action : grid->actions())
            if (action->text() == QStringLiteral("Incolla")) paste = action;
        QVERIFY(paste);
        MessageCatcher catcher;
        paste->trigger();
        QVERIFY(catcher.texts.isEmpty());
        // The first row is split on semicolons and the second on runs of spaces; "1,2" is stored
        // as "1.2" and "1.2e0" as typed, while row 1 stays empty and the count stays 3.
        QCOMPARE(model_.strips[1].yIn, std::string("0"));
        QCOMPARE(model_.strips[1].spess, std::string("1.2"));
        QCOMPARE(model_.strips[2].spess, std::string("1.2e0"));
        QCOMPARE(model_.stripCount, std::string("3"));
        QCOMPARE(grid->cell(1, 1), QString());
    }

    // With two vertices in a grid of three rows and 7 in cell (1,1), every bad block must be
    // refused whole: pasteText returns false, one message names the trouble, and no cell, row or
    // count changes.
    void aBlockWithALetterOrTooWideOrTooLongIsRefusedWhole()
    {
        OutlineDialog vertici(model_, host_.get());
        auto* grid = child<EntryGrid>(&vertici, "Sezione");
        child<QLineEdit>(&vertici, "Text2")->setText(QStringLiteral("2"));
        grid->setCell(1, 1, QStringLiteral("7"));
        struct Case { QString block; int column; const char* message; };
        QString tooLong;
        for (int i = 0; i < 100; ++i) tooLong += QStringLiteral("1\t2\n");
        // The cases are a letter in row 2, a header row, two columns pasted from the Y column of a
        // two-column grid, and 100 rows against a maximum of 99.
        const Case cases[] = {
            {QStringLiteral("1\t2\n3\tx\n5\t6\n"), 0, "Riga 2 del testo incollato: \"x\" non è un numero"},
            {QStringLiteral("X\tY\n1\t2\n"), 0, "Riga 1 del testo incollato: \"X\" non è un numero"},
            {QStringLiteral("1\t2\n"), 1, "ha 2 colonne"},
            {tooLong, 0, "richiede 100 righe: il massimo è 99"},
        };
        for (const Case& c : cases) {
            grid->setCurrentCell(0, c.column);
            MessageCatcher catcher;
            QVERIFY(!grid->pasteText(c.block));
            // Retries until the catcher's 10 ms timer has closed the message box.
            QTRY_COMPARE(catcher.texts.size(), 1);
            QVERIFY2(catcher.texts[0].contains(QString::fromUtf8(c.message)), qPrintable(catcher.texts[0]));
            QCOMPARE(grid->cell(1, 1), QStringLiteral("7"));
            QCOMPARE(grid->rows(), 3);
            QCOMPARE(model_.vertexCount, std::string("2"));
        }
    }

    void tabAtTheLastCellLeavesTheGridForTheConfirmButton()
    {
        StripsDialog frp(model_, host_.get());
        frp.show();
        frp.activateWindow();
        // The window has to be active before focus can move out of the grid.
        QVERIFY(QTest::qWaitForWindowActive(&frp));
        child<QLineEdit>(&frp, "Text2")->setText(QStringLiteral("2"));
        auto* grid = child<EntryGrid>(&frp, "estremi");
        grid->setFocus();
        // Zero-based column 4 is the last of the five strip columns; Tab there wraps to column 0
        // of the next row and keeps the focus in the grid.
        grid->setCurrentCell(0, 4);
        QTest::keyClick(grid, Qt::Key_Tab);   // inside the grid Tab moves on
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 0);
        QCOMPARE(QApplication::focusWidget(), grid);
        grid->setCurrentCell(1, 4);
        // At the last cell of the last of the two rows, Tab moves the focus to the Command1
        // button.
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(&frp, "Command1"));
    }

    // Text that parses only in part is marked with a red style sheet and a tooltip telling what
    // will be read: "500,5" in Text6 reads as 500, since the comma is not taken as a point there,
    // and "1.2.3" reads as 1.2.
    void textsReadOnlyInPartAreMarkedWithWhatWillBeUsed()
    {
        BarsDialog acciaio(model_, host_.get());
        ConcreteLawDialog clss(model_, host_.get());
        struct Case { QLineEdit* box; QString text; const char* tooltip; };
        const Case cases[] = {
            {child<QLineEdit>(&acciaio, "Text6"), QStringLiteral("500,5"),
             "letto come 500: usare il punto come separatore decimale"},
            {clss.box(2), QStringLiteral("1.2.3"), "letto come 1.2"},
            {clss.box(0), QStringLiteral("3OO"), "letto come 3"},
        };
        // Saved so the check further on can show that clearing the mark brings back the box's own
        // tooltip.
        const QString ownTip = clss.box(0)->toolTip();
        for (const Case& c : cases) {
            c.box->setText(c.text);
            QVERIFY(isMarkedAsPartlyRead(c.box));
            QCOMPARE(c.box->toolTip(), QString::fromUtf8(c.tooltip));
            QVERIFY(c.box->styleSheet().contains(QStringLiteral("#FF0000")));
        }
        clss.box(0)->setText(QStringLiteral("3"));
        QVERIFY(!isMarkedAsPartlyRead(clss.box(0)));
        QCOMPARE(clss.box(0)->toolTip(), ownTip);   // the box's own tooltip is back

        // A cell typed as 1.2.3 is marked too, and clears once retyped.
        auto* grid = child<EntryGrid>(&acciaio, "vertici");
        child<QLineEdit>(&acciaio, "Text2")->setText(QStringLiteral("1"));
        grid->setCurrentCell(0, 0);
        QTest::keyClicks(grid, QStringLiteral("1.2.3"));
        QVERIFY(grid->isCellMarked(1, 1));
        // The mark is kept on the item, whose indices are zero-based, while isCellMarked counts
        // from 1.
        QCOMPARE(grid->item(0, 0)->toolTip(), QStringLiteral("letto come 1.2"));
        // The c empties the cell and the 5 is read whole, so the mark goes.
        QTest::keyClicks(grid, QStringLiteral("c5"));
        QVERIFY(!grid->isCellMarked(1, 1));
    }

    // Confirming refuses type codes outside the catalogue: concrete 9, 0, 2.5, "6,0" and empty,
    // steel 6 and 0.005. A refused case leaves the flag unset, keeps the dialog visible and shows
    // one message; the accepted 8 and 5 set the flag and hide the dialog.
    void lawCodesOutsideTheCatalogueAreRefusedAtConferma()
    {
        ConcreteLawDialog clss(model_, host_.get());
        SteelLawDialog matAcc(model_, host_.get());
        struct Case { LawDialog* dialog; const char* type; bool accepted; bool ProgressFlags::*flag; };
        const Case cases[] = {
            {&clss, "9", false, &ProgressFlags::concreteConfirmed},
            {&clss, "0", false, &ProgressFlags::concreteConfirmed},
            {&clss, "2.5", false, &ProgressFlags::concreteConfirmed},
            {&clss, "6,0", false, &ProgressFlags::concreteConfirmed},
            {&clss, "", false, &ProgressFlags::concreteConfirmed},
            {&clss, "8", true, &ProgressFlags::concreteConfirmed},
            {&matAcc, "6", false, &ProgressFlags::steelConfirmed},
            {&matAcc, "0.005", false, &ProgressFlags::steelConfirmed},
            {&matAcc, "5", true, &ProgressFlags::steelConfirmed},
        };
        for (const Case& c : cases) {
            // Flags are reset for each case, so an accepted case does not carry its flag into the
            // next one.
            model_.flags = {};
            // Shown again each time, since an accepted confirm hides the dialog.
            c.dialog->show();
            c.dialog->box(0)->setText(QString::fromLatin1(c.type));
            MessageCatcher catcher;
            child<QPushButton>(c.dialog, "Command1")->click();
            const QByteArray what = c.dialog->objectName().toLatin1() + " type " + c.type;
            QVERIFY2((model_.flags.*c.flag) == c.accepted, what.constData());
            QVERIFY2(c.dialog->isVisible() != c.accepted, what.constData());
            QVERIFY2(catcher.texts.size() == (c.accepted ? 0 : 1), what.constData());
            if (!c.accepted)
                QVERIFY2(catcher.texts[0].contains(QStringLiteral("non è nel catalogo")), what.constData());
        }
    }

private:
    SectionModel model_;
    std::unique_ptr<QWidget> host_;
};

QTEST_MAIN(GridEntryTest)
#include "grid_entry_test.moc"
