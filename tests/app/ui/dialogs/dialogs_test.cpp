// The data-entry dialogs as an engineer uses them: typing into the lists,
// building a circle or a rectangle, spreading bars over a circle, choosing
// law types, and confirming each dialog.
#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/dialogs/concrete_law_dialog.h"
#include "app/ui/dialogs/entry_grid.h"
#include "app/ui/dialogs/strips_dialog.h"
#include "app/ui/dialogs/steel_law_dialog.h"
#include "app/ui/dialogs/frp_law_dialog.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/dialogs/outline_dialog.h"

#include "tests/app/ui/dialogs/dialog_test_support.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace velmora;

namespace {

// Types a whole text into a box and finishes the entry, as Tab would.
void type(QWidget* parent, const char* box, const QString& text)
{
    // child() stops the whole run through qFatal when no control has that name, so a renamed box
    // fails loudly instead of handing back a null pointer.
    auto* edit = child<QLineEdit>(parent, box);
    edit->setText(text);
    // setText alone does not emit editingFinished, so the signal is emitted by hand; that is what
    // runs the dialog's handling of a finished entry, as leaving the box would.
    emit edit->editingFinished();
}

// Reads the data cells of one row, from column 1 up to columnCount inclusive; column 0 is the
// fixed column that numbers the rows and is skipped. With headers X and Y the result has two
// entries.
QStringList rowTexts(const EntryGrid& grid, int row)
{
    QStringList cells;
    for (int c = 1; c <= grid.columnCount(); ++c)
        cells << grid.cell(row, c);
    return cells;
}

}  // namespace

// QtTest runs every private slot as a test, calling init before each one and cleanup after it.
class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each test starts from an empty model, because the dialogs built on model_ write into it
        // as boxes and cells change, and leftovers would alter counts and flags in the next test.
        model_ = SectionModel{};
        // A fresh parent widget for every dialog the test builds.
        host_ = std::make_unique<QWidget>();
    }
    void cleanup() { host_.reset(); }

    void gridKeysTypeOnlyNumbers();
    void gridNavigationKeysMoveBetweenCells();
    void lockedGridIgnoresTypingButStillNavigates();
    void typedCellsReachTheModel();
    void circleGivesNinetyEightVerticesOnTheDiameter();
    void rectangleFollowsWidthAndHeightInAnyOrder();
    void switchingToAnyPolygonEmptiesTheVertexList();
    void resizingTheListKeepsEveryRowForTheLifeOfTheDialog();
    void countsBeyondTheSolverTablesAreRefused();
    void barsAreSpreadOverTheCircleWithFurtherBarsAdded();
    void barLayoutFollowsTheConfirmedShape();
    void placingBarsWithoutACountAsksForOne();
    void lawTypeEnablesExactlyItsFields();
    void openingALawDialogDisablesItsParameters();
    void confirmButtonsSetTheirFlagsAndHide();
    void escapeIsAnnullaInADataDialog();
    void helpIconsOpenTheirPictures();

private:
    // One model shared by all dialogs of a test, so what one dialog confirms is seen by another,
    // as the bar layout test relies on.
    SectionModel model_;
    std::unique_ptr<QWidget> host_;
};

// Each case builds a new grid holding one value in cell (1,1), puts the cursor there and types the
// keys one at a time. The cursor is counted from 0 over the data cells while cell() counts from 1,
// so setCurrentCell(0,0) selects cell(1,1).
void DialogsTest::gridKeysTypeOnlyNumbers()
{
    struct Case {
        const char* what;
        QString before;
        // Sent as Latin-1 characters, the backspace and escape codes among them.
        QString keys;     // characters typed one by one
        QString after;
    };
    // Typing "40" over "490.9" and then Escape gives back "490.9", the value held before the entry
    // began; "490,9" into an empty cell is stored as "490.9".
    const Case cases[] = {
        {"digits and a point build a number", "", "12.5", "12.5"},
        {"minus then digit", "", "-3", "-3"},
        {"backspace empties the cell", "12.5", "\b", ""},
        {"c empties the cell", "7", "c", ""},
        {"C empties the cell", "7", "C", ""},
        {"space empties the cell", "7", " ", ""},
        {"a decimal comma is the point", "", "490,9", "490.9"},
        {"a plus sign empties the cell", "4", "+", ""},
        {"letters and slashes change nothing", "4", "xyz/", "4"},
        {"typing over a value replaces it", "490.9", "400", "400"},
        {"typing goes on in the cell it began in", "", "3.25", "3.25"},
        {"Escape gives back the value the entry began with", "490.9", "40\x1b", "490.9"},
        {"backspace drops the last character typed", "", "123\b", "12"},
        {"an exponent is typed as it reads", "", "5e2", "5e2"},
    };
    for (const Case& c : cases) {
        EntryGrid grid(QStringLiteral("Sezione"), {QStringLiteral("X"), QStringLiteral("Y")});
        grid.setCell(1, 1, c.before);
        grid.setCurrentCell(0, 0);
        for (QChar key : c.keys)
            QTest::keyClick(&grid, key.toLatin1());
        // The case description becomes the failure message, so a failing case names itself.
        QVERIFY2(grid.cell(1, 1) == c.after, c.what);
    }

    // Enter ends the cell's entry: it keeps the number and moves one row down.
    EntryGrid grid(QStringLiteral("Sezione"), {QStringLiteral("X"), QStringLiteral("Y")});
    grid.setRows(3);
    // Zero-based (0,1) is the Y cell of the first row, read back below as cell(1,2).
    grid.setCurrentCell(0, 1);
    QTest::keyClicks(&grid, QStringLiteral("40"));
    // Return keeps "40" in that cell and moves the cursor from row 0 to row 1, leaving the column
    // at 1.
    QTest::keyClick(&grid, Qt::Key_Return);
    QCOMPARE(grid.cell(1, 2), QStringLiteral("40"));
    QCOMPARE(grid.currentRow(), 1);
    QCOMPARE(grid.currentColumn(), 1);
}

// Arrow keys move the cursor and each digit goes into the cell just reached. Traced: 1 in row 1 X,
// Right then 2 in row 1 Y, Down then 3 in row 2 Y, Left then 4 in row 2 X, Up then 5 over the 1 in
// row 1 X.
void DialogsTest::gridNavigationKeysMoveBetweenCells()
{
    EntryGrid grid(QStringLiteral("Sezione"), {QStringLiteral("X"), QStringLiteral("Y")});
    grid.setRows(4);
    grid.show();
    grid.setCurrentCell(0, 0);
    QTest::keyClicks(&grid, QStringLiteral("1"));
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClicks(&grid, QStringLiteral("2"));
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClicks(&grid, QStringLiteral("3"));
    QTest::keyClick(&grid, Qt::Key_Left);
    QTest::keyClicks(&grid, QStringLiteral("4"));
    QTest::keyClick(&grid, Qt::Key_Up);
    QTest::keyClicks(&grid, QStringLiteral("5"));
    // Coming back to a cell and typing replaces what it held.
    QCOMPARE(rowTexts(grid, 1), QStringList({"5", "2"}));
    QCOMPARE(rowTexts(grid, 2), QStringList({"4", "3"}));
    QCOMPARE(grid.cell(2, 0), QStringLiteral("2"));   // the fixed column numbers the rows
}

// With editing turned off, the digit, the c and the backspace, which would otherwise change or
// empty a cell, leave "18.000" in place, while Down still moves the cursor from row 0 to row 1.
void DialogsTest::lockedGridIgnoresTypingButStillNavigates()
{
    EntryGrid grid(QStringLiteral("vertici"), {QStringLiteral("X"), QStringLiteral("Y")});
    grid.setRows(3);
    grid.setCell(1, 1, QStringLiteral("18.000"));
    grid.setEditable(false);
    grid.setCurrentCell(0, 0);
    QTest::keyClicks(&grid, QStringLiteral("9c\b"));
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(grid.cell(1, 1), QStringLiteral("18.000"));
    QCOMPARE(grid.currentRow(), 1);
}

// A count of 3 in Text2 sizes the vertex list to three entries; each keystroke in the grid reaches
// model_ as a string, so the cursor at zero-based (2,1), the third vertex's Y, is read back as
// vertices[2].y.
void DialogsTest::typedCellsReachTheModel()
{
    OutlineDialog vertici(model_, host_.get());
    type(&vertici, "Text2", QStringLiteral("3"));
    auto* grid = child<EntryGrid>(&vertici, "Sezione");
    QTest::keyClicks(grid, QStringLiteral("7"));   // typing starts in the first cell
    QCOMPARE(model_.vertices[0].x, std::string("7"));
    grid->setCurrentCell(2, 1);
    QTest::keyClicks(grid, QStringLiteral("-2.5"));
    // Typing into a cell leaves the list at the size the count box gave it.
    QCOMPARE(model_.vertices.size(), std::size_t(3));
    QCOMPARE(model_.vertices[2].y, std::string("-2.5"));
    QCOMPARE(model_.vertexCount, std::string("3"));
}

// Option2 picks the circle. The grid already has 99 rows before any diameter, the 98 vertices plus
// one, all showing ".000". A diameter of 40 gives a radius of 20: the last vertex, row 98, lies at
// (20.000, .000) and row 49, halfway round, has X -20.000.
void DialogsTest::circleGivesNinetyEightVerticesOnTheDiameter()
{
    OutlineDialog vertici(model_, host_.get());
    child<QRadioButton>(&vertici, "Option2")->click();
    auto* grid = child<EntryGrid>(&vertici, "Sezione");
    QCOMPARE(grid->rows(), 99);
    QCOMPARE(rowTexts(*grid, 1), QStringList({".000", ".000"}));   // no diameter yet
    type(&vertici, "Text1", QStringLiteral("40"));
    QCOMPARE(model_.shape, ShapeKind::Circolare);
    QCOMPARE(model_.vertexCount, std::string("98"));
    QCOMPARE(model_.vertices.size(), std::size_t(98));
    QCOMPARE(rowTexts(*grid, 98), QStringList({"20.000", ".000"}));
    QCOMPARE(grid->cell(49, 1), QStringLiteral("-20.000"));
    QCOMPARE(model_.vertices[97].x, std::string("20.000"));
    // On a circle the count is set by the dialog: the box shows 98 and can't be typed into, and
    // the grid is locked as well.
    auto* count = child<QLineEdit>(&vertici, "Text2");
    QCOMPARE(count->text(), QStringLiteral("98"));
    QVERIFY(count->isReadOnly());
    QCOMPARE(child<QLabel>(&vertici, "Label1(0)")->text(), QStringLiteral("Diametro"));
    QVERIFY(!grid->isEditable());
}

// Option3 picks the rectangle, with Text3 captioned B and Text1 captioned H. Either typing order
// must give the same four corners, (0,0), (30,0), (30,50), (0,50), so B = 30 runs along X and H =
// 50 along Y, in a grid of five rows.
void DialogsTest::rectangleFollowsWidthAndHeightInAnyOrder()
{
    struct Case {
        const char* first;
        const char* firstValue;
        const char* second;
        const char* secondValue;
    };
    const Case cases[] = {{"Text3", "30", "Text1", "50"}, {"Text1", "50", "Text3", "30"}};
    for (const Case& c : cases) {
        // Reset for each order, so the second case does not start from the rectangle the first one
        // built.
        model_ = SectionModel{};
        OutlineDialog vertici(model_, host_.get());
        child<QRadioButton>(&vertici, "Option3")->click();
        QCOMPARE(child<QLabel>(&vertici, "Label1(2)")->text(), QStringLiteral("B"));
        QCOMPARE(child<QLabel>(&vertici, "Label1(0)")->text(), QStringLiteral("H"));
        type(&vertici, c.first, QString::fromLatin1(c.firstValue));
        type(&vertici, c.second, QString::fromLatin1(c.secondValue));
        auto* grid = child<EntryGrid>(&vertici, "Sezione");
        QCOMPARE(grid->rows(), 5);
        // Rectangle corners are written as typed, "0" and "30", unlike the three-decimal
        // coordinates of the circle.
        QCOMPARE(rowTexts(*grid, 1), QStringList({"0", "0"}));
        QCOMPARE(rowTexts(*grid, 2), QStringList({"30", "0"}));
        QCOMPARE(rowTexts(*grid, 3), QStringList({"30", "50"}));
        QCOMPARE(rowTexts(*grid, 4), QStringList({"0", "50"}));
        QCOMPARE(model_.vertexCount, std::string("4"));
        QCOMPARE(model_.vertices[2].y, std::string("50"));
    }
}

// Going back to Option1 after a circle of diameter 40 leaves a one-row grid, that is no vertex,
// empties the vertex list, the count and the diameter in the model, and makes the count box and
// the grid editable again.
void DialogsTest::switchingToAnyPolygonEmptiesTheVertexList()
{
    OutlineDialog vertici(model_, host_.get());
    child<QRadioButton>(&vertici, "Option2")->click();
    type(&vertici, "Text1", QStringLiteral("40"));
    child<QRadioButton>(&vertici, "Option1")->click();
    QCOMPARE(child<EntryGrid>(&vertici, "Sezione")->rows(), 1);
    QVERIFY(model_.vertices.empty());
    QVERIFY(model_.vertexCount.empty());
    QVERIFY(model_.diameterOrHeight.empty());
    QVERIFY(!child<QLineEdit>(&vertici, "Text2")->isReadOnly());
    QVERIFY(child<EntryGrid>(&vertici, "Sezione")->isEditable());
}

// Six rows get X values 1 to 6; the count then drops to 4, so the grid shows five rows and the
// model four vertices.
void DialogsTest::resizingTheListKeepsEveryRowForTheLifeOfTheDialog()
{
    OutlineDialog vertici(model_, host_.get());
    type(&vertici, "Text2", QStringLiteral("6"));
    auto* grid = child<EntryGrid>(&vertici, "Sezione");
    for (int row = 1; row <= 6; ++row) {
        // The cursor row is zero-based, so row - 1 selects data row row, column X.
        grid->setCurrentCell(row - 1, 0);
        QTest::keyClicks(grid, QString::number(row));
    }
    type(&vertici, "Text2", QStringLiteral("4"));
    QCOMPARE(grid->rows(), 5);
    QCOMPARE(model_.vertices.size(), std::size_t(4));
    // Rows dropped by a smaller count come back when it grows again.
    type(&vertici, "Text2", QStringLiteral("7"));
    QCOMPARE(grid->cell(4, 1), QStringLiteral("4"));
    QCOMPARE(grid->cell(5, 1), QStringLiteral("5"));
    QCOMPARE(grid->cell(6, 1), QStringLiteral("6"));
    QCOMPARE(grid->cell(7, 1), QString());
    QCOMPARE(grid->cell(7, 0), QStringLiteral("7"));
    QCOMPARE(model_.vertices[5].x, std::string("6"));
    // A new shape empties the list on purpose: nothing comes back from before.
    child<QRadioButton>(&vertici, "Option3")->click();
    child<QRadioButton>(&vertici, "Option1")->click();
    type(&vertici, "Text2", QStringLiteral("6"));
    QCOMPARE(grid->cell(5, 1), QString());
}

// Each case types an accepted count and then a refused one. A refusal shows exactly one message,
// puts the accepted text back in the box, and keeps the grid at accepted + 1 rows and the model at
// accepted entries. The limits shown are 99 vertices, 100 bars and 100 strips, and a negative
// count is refused too.
void DialogsTest::countsBeyondTheSolverTablesAreRefused()
{
    OutlineDialog vertici(model_, host_.get());
    BarsDialog acciaio(model_, host_.get());
    StripsDialog frp(model_, host_.get());
    struct Case {
        QWidget* dialog;
        const char* box;
        QString accepted;
        QString refused;
        const char* grid;
        // Captureless lambdas convert to plain function pointers, which lets one table read the
        // vertex, bar or strip list.
        std::size_t (*rowsInModel)(const SectionModel&);
    };
    const Case cases[] = {
        {&vertici, "Text2", "99", "100", "Sezione", [](const SectionModel& m) { return m.vertices.size(); }},
        {&vertici, "Text2", "12", "-3", "Sezione", [](const SectionModel& m) { return m.vertices.size(); }},
        {&acciaio, "Text2", "100", "101", "vertici", [](const SectionModel& m) { return m.bars.size(); }},
        {&frp, "Text2", "100", "250", "estremi", [](const SectionModel& m) { return m.strips.size(); }},
    };
    for (const Case& c : cases) {
        // A new catcher for each case, so its texts hold only this case's message; it closes the
        // box, so the modal message does not block type().
        MessageCatcher catcher;
        type(c.dialog, c.box, c.accepted);
        QVERIFY(catcher.texts.isEmpty());
        type(c.dialog, c.box, c.refused);
        QCOMPARE(catcher.texts.size(), 1);
        QCOMPARE(child<QLineEdit>(c.dialog, c.box)->text(), c.accepted);
        const int kept = c.accepted.toInt();
        QCOMPARE(child<EntryGrid>(c.dialog, c.grid)->rows(), kept + 1);
        QCOMPARE(c.rowsInModel(model_), std::size_t(kept));
    }
    // The second vertex case leaves 12, the last accepted count.
    QCOMPARE(model_.vertexCount, std::string("12"));

    // On a circle the count is the sum of the bars on the circle and the
    // further bars: a quantity that would pass the table is refused too.
    model_.shape = ShapeKind::Circolare;
    // The layout is applied by hand because the shape was changed straight in the model.
    acciaio.applyShapeLayout();
    MessageCatcher catcher;
    type(&acciaio, "Text5", QStringLiteral("90"));
    child<QRadioButton>(&acciaio, "Option1")->click();
    // 90 bars on the circle plus 20 further bars make 110, above the limit of 100: one message,
    // Text2 stays at 90 and the model keeps 90 bars.
    type(&acciaio, "Text7", QStringLiteral("20"));
    QCOMPARE(catcher.texts.size(), 1);
    QCOMPARE(child<QLineEdit>(&acciaio, "Text2")->text(), QStringLiteral("90"));
    QCOMPARE(model_.bars.size(), std::size_t(90));
}

// With the circle and its diameter already in the model, the bar dialog opens in the wide layout
// with a count box that can't be typed into.
void DialogsTest::barsAreSpreadOverTheCircleWithFurtherBarsAdded()
{
    model_.shape = ShapeKind::Circolare;
    model_.diameterOrHeight = "40";
    BarsDialog acciaio(model_, host_.get());
    QVERIFY(acciaio.isWideLayout());
    QVERIFY(child<QLineEdit>(&acciaio, "Text2")->isReadOnly());
    type(&acciaio, "Text5", QStringLiteral("8"));
    type(&acciaio, "Text6", QStringLiteral("2"));
    type(&acciaio, "Text8", QStringLiteral("2.01"));
    // Command2 places 8 bars on a ring. The coordinate 18.000 matches the radius 20 less the 2
    // typed in Text6. Bar k lies at 45 times k degrees: row 2 at (0,18), row 4 at (-18,0), row 8
    // at (18,0); each area 2.01 is written as "2.010000".
    child<QPushButton>(&acciaio, "Command2")->click();
    auto* grid = child<EntryGrid>(&acciaio, "vertici");
    QCOMPARE(rowTexts(*grid, 8), QStringList({"18.000", ".000", "2.010000"}));
    QCOMPARE(grid->cell(2, 2), QStringLiteral("18.000"));
    QCOMPARE(grid->cell(4, 1), QStringLiteral("-18.000"));
    QCOMPARE(model_.bars[7].area, std::string("2.010000"));
    QCOMPARE(model_.barCount, std::string("8"));

    auto* quantity = child<QLineEdit>(&acciaio, "Text7");
    QVERIFY(quantity->isHidden());
    // Option1 shows the quantity box Text7; 2 further bars bring the count to 10 = 8 + 2 and the
    // grid to 11 rows, with a new empty row 9, row 8 unchanged, and the grid editable so the
    // further bars can be typed.
    child<QRadioButton>(&acciaio, "Option1")->click();
    QVERIFY(!quantity->isHidden());
    type(&acciaio, "Text7", QStringLiteral("2"));
    QCOMPARE(child<QLineEdit>(&acciaio, "Text2")->text(), QStringLiteral("10"));
    QCOMPARE(grid->rows(), 11);
    QCOMPARE(rowTexts(*grid, 9), QStringList({"", "", ""}));
    QCOMPARE(rowTexts(*grid, 8), QStringList({"18.000", ".000", "2.010000"}));
    QVERIFY(grid->isEditable());

    // Option2 hides the quantity box and locks the grid again, yet the count stays at 10 and the
    // model keeps all ten bars.
    child<QRadioButton>(&acciaio, "Option2")->click();
    QVERIFY(quantity->isHidden());
    QVERIFY(!grid->isEditable());
    QCOMPARE(child<QLineEdit>(&acciaio, "Text2")->text(), QStringLiteral("10"));
    QCOMPARE(model_.bars.size(), std::size_t(10));
}

// Both dialogs share model_. Confirming a circle in the outline dialog switches the bar dialog to
// the wide layout; confirming a polygon switches it back, frees its count box and grid, and keeps
// the two bars that were there.
void DialogsTest::barLayoutFollowsTheConfirmedShape()
{
    OutlineDialog vertici(model_, host_.get());
    BarsDialog acciaio(model_, host_.get());
    QVERIFY(!acciaio.isWideLayout());
    type(&acciaio, "Text2", QStringLiteral("2"));
    // Written straight into the model, in the order x, y, area, so the area read back below is
    // "3".
    model_.bars[0] = {"1", "2", "3"};

    child<QRadioButton>(&vertici, "Option2")->click();
    type(&vertici, "Text1", QStringLiteral("40"));
    child<QPushButton>(&vertici, "Command1")->click();
    QVERIFY(acciaio.isWideLayout());

    // Command1 hides the dialog, as the confirm test checks, so it is shown again before the
    // second round.
    vertici.show();
    child<QRadioButton>(&vertici, "Option1")->click();
    child<QPushButton>(&vertici, "Command1")->click();
    QVERIFY(!acciaio.isWideLayout());
    QVERIFY(!child<QLineEdit>(&acciaio, "Text2")->isReadOnly());
    QVERIFY(child<EntryGrid>(&acciaio, "vertici")->isEditable());
    QCOMPARE(model_.bars.size(), std::size_t(2));
    QCOMPARE(model_.bars[0].area, std::string("3"));
}

// Placing bars with 0 on the circle shows one message and leaves the bar list empty.
void DialogsTest::placingBarsWithoutACountAsksForOne()
{
    model_.shape = ShapeKind::Circolare;
    BarsDialog acciaio(model_, host_.get());
    MessageCatcher catcher;
    type(&acciaio, "Text5", QStringLiteral("0"));
    child<QPushButton>(&acciaio, "Command2")->click();
    QCOMPARE(catcher.texts.size(), 1);
    QVERIFY(model_.bars.empty());
}

// Each case types a law type into box 0 and presses Return, then reads the six parameter boxes as
// a string of 1 and 0. Types 1 to 5 enable n + 1 fields, so type 3 gives "111100". Types 6 and 7
// caption E1 as fcd; 8 renames all three captions and opens Legame8.
void DialogsTest::lawTypeEnablesExactlyItsFields()
{
    ConcreteLawDialog clss(model_, host_.get());
    SteelLawDialog matAcc(model_, host_.get());
    clss.show();
    matAcc.show();
    struct Case {
        LawDialog* dialog;
        QString type;
        const char* enabled;      // Eps 1, E1, Eps 2, E2, Eps 3, E3
        QStringList captions;     // labels of Eps 1, E1, E2 after the type
        QString message;
        const char* window;       // a window the type opens, or nullptr
    };
    const QStringList plain{"Eps 1", "E1", "E2"};
    // Out-of-range codes 9, empty and "abc" show the type message and disable everything; 0, -2
    // and 2.5 disable everything without a message.
    const Case cases[] = {
        {&clss, "1", "110000", plain, {}, nullptr},
        {&clss, "2", "111000", plain, {}, nullptr},
        {&clss, "3", "111100", plain, {}, nullptr},
        {&clss, "4", "111110", plain, {}, nullptr},
        {&clss, "5", "111111", plain, {}, nullptr},
        {&clss, "6", "111000", {"Eps 1", "fcd", "E2"}, {}, nullptr},
        {&clss, "7", "111100", {"Eps 1", "fcd", "E2"}, {}, nullptr},
        {&clss, "8", "111100", {"Eps0", "f'cc", "Ec"}, {}, "Legame8"},
        {&clss, "3", "111100", plain, {}, nullptr},   // after 8: every caption named again
        {&clss, "9", "000000", plain, ConcreteLawDialog::typeMessage(), nullptr},
        {&clss, "", "000000", plain, ConcreteLawDialog::typeMessage(), nullptr},
        {&clss, "abc", "000000", plain, ConcreteLawDialog::typeMessage(), nullptr},
        {&clss, "0", "000000", plain, {}, nullptr},
        {&clss, "-2", "000000", plain, {}, nullptr},
        {&clss, "2.5", "000000", plain, {}, nullptr},
        {&matAcc, "1", "110000", plain, {}, nullptr},
        {&matAcc, "3", "111100", plain, {}, nullptr},
        {&matAcc, "5", "111111", plain, {}, nullptr},
        {&matAcc, "6", "000000", plain, {}, "NotaAcciaio"},
        {&matAcc, "", "000000", plain, SteelLawDialog::typeMessage(), nullptr},
        {&matAcc, "0", "000000", plain, {}, nullptr},
    };
    for (const Case& c : cases) {
        // Dialog name and typed text, used as the failure message of every check in this case.
        const QByteArray what = (c.dialog->objectName() + " type \"" + c.type + "\"").toUtf8();
        // Hides the windows earlier cases opened, so the visibility check sees only the one this
        // type opens.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "Legame8" || window->objectName() == "NotaAcciaio")
                window->hide();
        MessageCatcher catcher;
        c.dialog->box(0)->setText(c.type);
        QTest::keyClick(c.dialog->box(0), Qt::Key_Return);
        QString enabled;
        for (int field = 1; field <= 6; ++field) {
            // Each caption must be enabled exactly when its box is.
            QCOMPARE(c.dialog->label(field)->isEnabled(), c.dialog->box(field)->isEnabled());
            enabled += c.dialog->box(field)->isEnabled() ? '1' : '0';
        }
        QVERIFY2(enabled == QLatin1String(c.enabled), what.constData());
        QVERIFY2(QStringList({c.dialog->label(1)->text(), c.dialog->label(2)->text(),
                              c.dialog->label(4)->text()}) == c.captions, what.constData());
        QVERIFY2(catcher.texts == (c.message.isEmpty() ? QStringList() : QStringList{c.message}),
                 what.constData());
        // The window is looked up among the dialog's children with the default QWidget type.
        if (c.window)
            QVERIFY2(child(c.dialog, c.window)->isVisible(), what.constData());
    }
    QCOMPARE(SteelNoteWindow::noteText(),
             QStringLiteral("Per l'acciaio puoi utilizzare solo i primi 5 tipi di legame."));

    // Enter in a parameter box applies the type too; disabled fields keep their text.
    clss.box(0)->setText(QStringLiteral("1"));
    QTest::keyClick(clss.box(0), Qt::Key_Return);
    // Type 1 disables box 5, yet it keeps its text "0.0".
    QCOMPARE(clss.box(5)->text(), QStringLiteral("0.0"));
    clss.box(1)->setText(QStringLiteral("0.0025"));
    clss.box(0)->setText(QStringLiteral("6"));
    // Return pressed in parameter box 1, not in box 0, still applies type 6 (box 3 becomes
    // enabled) and stores the 0.0025 of box 1 as model_.concrete[1], with the same index as the
    // box.
    QTest::keyClick(clss.box(1), Qt::Key_Return);
    QVERIFY(clss.box(3)->isEnabled());
    QCOMPARE(model_.concrete[1], std::string("0.0025"));
}

// A new concrete law dialog opens with type 6 and "13300." in box 2. After choosing type 5, which
// enables all six fields, disableParameters turns off every parameter box and its caption but
// leaves the type box enabled.
void DialogsTest::openingALawDialogDisablesItsParameters()
{
    ConcreteLawDialog clss(model_, host_.get());
    QCOMPARE(clss.box(0)->text(), QStringLiteral("6"));
    QCOMPARE(clss.box(2)->text(), QStringLiteral("13300."));
    clss.box(0)->setText(QStringLiteral("5"));
    QTest::keyClick(clss.box(0), Qt::Key_Return);
    clss.disableParameters();
    for (int field = 1; field <= 6; ++field) {
        QVERIFY(!clss.box(field)->isEnabled());
        QVERIFY(!clss.label(field)->isEnabled());
    }
    QVERIFY(clss.box(0)->isEnabled());
    // Object names are one above the indices: label(2), captioned E1, is named Label1(3), and
    // box(6) is Text1(7).
    QCOMPARE(child<QLabel>(&clss, "Label1(3)")->text(), QStringLiteral("E1"));
    QVERIFY(child<QLineEdit>(&clss, "Text1(7)") == clss.box(6));
}

// Six dialogs, each shown and then confirmed with Command1: the click must set that dialog's flag
// in model_.flags, emit confirmed() once and hide the dialog. The member pointer lets one table
// name each flag.
void DialogsTest::confirmButtonsSetTheirFlagsAndHide()
{
    OutlineDialog vertici(model_, host_.get());
    BarsDialog acciaio(model_, host_.get());
    StripsDialog frp(model_, host_.get());
    FrpLawDialog matFrp(model_, host_.get());
    ConcreteLawDialog clss(model_, host_.get());
    SteelLawDialog matAcc(model_, host_.get());
    struct Case {
        QDialog* dialog;
        bool ProgressFlags::*flag;
    };
    const Case cases[] = {
        {&vertici, &ProgressFlags::sectionConfirmed},  {&acciaio, &ProgressFlags::barsConfirmed},
        {&frp, &ProgressFlags::stripsConfirmed},       {&matFrp, &ProgressFlags::frpMaterialConfirmed},
        {&clss, &ProgressFlags::concreteConfirmed},    {&matAcc, &ProgressFlags::steelConfirmed},
    };
    for (const Case& c : cases) {
        c.dialog->show();
        // The spy is made before the click, so it counts only the signal this click emits.
        QSignalSpy confirmed(c.dialog, SIGNAL(confirmed()));
        // The flag is checked false first, so the set flag can only come from this click.
        QVERIFY(!(model_.flags.*c.flag));
        child<QPushButton>(c.dialog, "Command1")->click();
        QVERIFY2(model_.flags.*c.flag, qPrintable(c.dialog->objectName()));
        QCOMPARE(confirmed.count(), 1);
        QVERIFY(c.dialog->isHidden());
    }
    // Confirming also keeps an optional copy of each law's values; with nothing typed, the
    // concrete copy holds the "13300." shown at first in box 2.
    QCOMPARE(model_.concreteConfirmedCopy[2], std::optional<std::string>("13300."));
    QCOMPARE(model_.steelConfirmedCopy[0], std::optional<std::string>("2"));
}

void DialogsTest::escapeIsAnnullaInADataDialog()
{
    // No title bar and no close box: the dialog leaves through its buttons,
    // Escape being "Annulla", which keeps nothing typed since it opened.
    StripsDialog frp(model_, host_.get());
    frp.show();
    // The count box reacts to the text itself: the model has two strips before any
    // editingFinished.
    child<QLineEdit>(&frp, "Text2")->setText(QStringLiteral("2"));
    QCOMPARE(model_.strips.size(), std::size_t(2));
    QTest::keyClick(&frp, Qt::Key_Escape);
    QVERIFY(!frp.isVisible());
    // Escape leaves nothing typed since the dialog opened: the strip count is empty again and the
    // strip flag stays unset.
    QCOMPARE(model_.stripCount, std::string());
    QVERIFY(!model_.flags.stripsConfirmed);
    // CustomizeWindowHint without the title and close hints is what takes away the title bar and
    // the close box.
    QVERIFY(frp.windowFlags() & Qt::CustomizeWindowHint);
    QVERIFY(!(frp.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(frp.windowFlags() & Qt::WindowTitleHint));
}

// Clicking the Image1 icon of each dialog must show the named picture window with its own title.
void DialogsTest::helpIconsOpenTheirPictures()
{
    OutlineDialog vertici(model_, host_.get());
    ConcreteLawDialog clss(model_, host_.get());
    SteelLawDialog matAcc(model_, host_.get());
    struct Case {
        QDialog* dialog;
        const char* picture;
        const char* caption;
    };
    const Case cases[] = {{&vertici, "HelpVertici", "I.Q."},
                          {&clss, "HelpLegame", "Help Legame Costitutivo"},
                          {&matAcc, "HelpLegameAcciaio", "Help Legame Costitutivo"}};
    for (const Case& c : cases) {
        c.dialog->show();
        // Looked up as a plain QWidget, whatever type the icon has.
        QTest::mouseClick(child(c.dialog, "Image1"), Qt::LeftButton);
        auto* picture = child(c.dialog, c.picture);
        QVERIFY(picture->isVisible());
        QCOMPARE(picture->windowTitle(), QString::fromLatin1(c.caption));
    }
}

QTEST_MAIN(DialogsTest)
#include "dialogs_test.moc"
