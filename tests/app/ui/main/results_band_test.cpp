// The "Elaborazioni" band as the keyboard meets it: Tab goes through the
// analyses row by row with their view and export buttons, then "Stato
// ultimo", the ultimate-moment boxes, "Verifiche", "Superficie N-Mx-My" and
// "ESCI".
#include <QApplication>
#include <QTest>

#include "app/ui/main/main_window.h"

using namespace velmora;

class ResultsBandTest : public QObject {
    Q_OBJECT
private slots:
    void tabVisitsTheBandInItsOrder()
    {
        MainWindow window(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        const QStringList expected = {
            "Command1(0)", "Command8", "Command4", "Command7", "Excel_Dominio(1)", "Command3", "momen",
            "Command11", "Command12", "Command18(0)", "CommandStato", "Text2(0)", "Text3(0)", "Text2(1)",
            "Text3(1)", "Text2(2)", "Text2(3)", "Text2(4)", "CommandVerifiche", "CommandSuperficie", "Command10"};
        // The controls Tab can reach, in the order of the window's focus chain.
        QStringList visited;
        QWidget* start = window.findChild<QWidget*>(QStringLiteral("Command1(0)"));
        QVERIFY(start);
        QWidget* w = start;
        do {
            if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) visited << w->objectName();
            w = w->nextInFocusChain();
        } while (w != start && w->objectName() != QLatin1String("MainScroll"));
        QCOMPARE(visited, expected);
    }
};

QTEST_MAIN(ResultsBandTest)
#include "results_band_test.moc"
