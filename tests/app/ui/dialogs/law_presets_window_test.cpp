// The "Da normativa" choice of the law dialogs: it fills the boxes in the
// model's unit pair, typing into a box returns it to "personalizzato", it
// travels with the project, and untouched initial laws follow the unit pair.
#include "app/ui/dialogs/concrete_law_dialog.h"
#include "app/ui/dialogs/law_presets_panel.h"
#include "app/ui/main/main_window.h"
#include "app/ui/dialogs/steel_law_dialog.h"
#include "app/project/project_file.h"

#include "tests/app/ui/dialogs/dialog_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <memory>

using namespace velmora;

namespace {

// Drives ConcreteLawDialog and SteelLawDialog through their preset choice and checks the boxes,
// the summary label and the SectionModel they write. The dialogs run either alone on a bare host
// widget or inside a MainWindow. Each dialog test builds a fresh Bench and hands its model to the
// dialog, so each filled value can be read back from the box and from model.concrete or
// model.steel. The window tests save and reopen project files in a temporary folder. They switch
// the unit pair through Combo1 and emit activated by hand, because setCurrentIndex alone does not
// emit it.
QStringList boxTexts(LawDialog& dialog)
{
    QStringList texts;
    // Reads every law box in field order, so a whole law compares as one list such as {"6",
    // "0.002", "2", ...}.
    for (int field = 0; field < kLawFields; ++field) texts << dialog.box(field)->text();
    return texts;
}

QComboBox* combo(QWidget* dialog, const char* name) { return child<QComboBox>(dialog, name); }

QString summary(QWidget* dialog) { return child<QLabel>(dialog, "LabelNormativa")->text(); }

// Selects the second entry of Scelta, which the project test reads back as "Da normativa"; no
// mouse click is needed for the dialog to fill its boxes.
void choosePreset(QWidget* dialog) { combo(dialog, "Scelta")->setCurrentIndex(1); }

// Goes through UTF-16 so that any character in the temporary folder's name reaches saveProject
// unchanged.
std::filesystem::path toPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

// A 30 x 50 outline with one bar, so that an opened project draws.
void giveSection(SectionModel& m)
{
    // The counts are text, like the coordinates, and match the four vertices and the one bar
    // listed below.
    m.vertexCount = "4";
    m.vertices = {{"0", "0"}, {"30", "0"}, {"30", "50"}, {"0", "50"}};
    m.barCount = "1";
    m.bars = {{"15", "5", "2"}};
}

// The model a dialog edits and the window that holds it, fresh for each test.
struct Bench {
    // The dialogs write into this model, as the checks on b.model show, so each test declares its
    // Bench before its dialogs and the Bench outlives them.
    SectionModel model;
    // Only a parent for the dialogs; it is never shown.
    QWidget host;
};

}  // namespace

class LawPresetsWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Each change of Classe, Codice or Forma refills the boxes at once, so every check after a
    // combo change needs no further step.
    void concreteChoiceFillsTheBoxesInTheModelsUnits()
    {
        Bench b;
        b.model.units.text = "kN , cm";
        ConcreteLawDialog clss(b.model, &b.host);
        QCOMPARE(combo(&clss, "Scelta")->currentText(), QStringLiteral("personalizzato"));
        // The buddy lets the label's mnemonic move focus to the Scelta combo.
        QVERIFY(child<QLabel>(&clss, "LabelScelta")->buddy() == combo(&clss, "Scelta"));
        choosePreset(&clss);
        // C30/37 of EN 1992-1-1, parabola-rectangle: fcd 20 MPa is 2 kN/cm².
        QCOMPARE(boxTexts(clss), (QStringList{"6", "0.002", "2", "0.0035", "0", "0", "0"}));
        QVERIFY(clss.box(2)->isEnabled());
        QCOMPARE(clss.label(2)->text(), QStringLiteral("fcd"));
        QVERIFY2(summary(&clss).contains("C30/37") && summary(&clss).contains("EN 1992-1-1") &&
                     summary(&clss).contains("kN , cm"),
                 qPrintable(summary(&clss)));
        // The filled value is already in the model, before the dialog is confirmed.
        QCOMPARE(b.model.concrete[2], std::string("2"));
        QVERIFY(!b.model.concreteChoice.empty());

        // C60/75: the bilinear law 3, and the note says why.
        combo(&clss, "Classe")->setCurrentText(QStringLiteral("C60/75"));
        QCOMPARE(clss.box(0)->text(), QStringLiteral("3"));
        QCOMPARE(clss.box(1)->text(), QStringLiteral("0.0018875"));
        QVERIFY(child<QLabel>(&clss, "NotaNormativa")->text().contains("C50/60"));

        // Italian rules: alpha_cc 0.85; C25/30 gives fcd 14.17 MPa.
        combo(&clss, "Codice")->setCurrentIndex(1);
        combo(&clss, "Classe")->setCurrentText(QStringLiteral("C25/30"));
        // 0.85 · 25 / 1.5 = 14.1667 MPa, which is 1.41667 in the model's kN/cm².
        QCOMPARE(clss.box(2)->text(), QStringLiteral("1.41667"));

        // ACI 318 stress block with its two factors typed as a textbook gives them.
        combo(&clss, "Codice")->setCurrentIndex(2);
        // Switching the code to ACI sets the partial factor box to 1.
        QCOMPARE(child<QLineEdit>(&clss, "GammaC")->text(), QStringLiteral("1"));
        combo(&clss, "Forma")->setCurrentIndex(2);
        auto* fc = child<QLineEdit>(&clss, "Fc");
        // The box is cleared first, so keyClicks types 32 alone instead of appending it to the old
        // value.
        fc->clear();
        QTest::keyClicks(fc, "32");
        // 0.85 − 0.05 · (32 − 28) / 7 = 0.821429, the ACI 318 factor for a strength of 32,
        // computed as soon as Fc changes.
        QCOMPARE(child<QLineEdit>(&clss, "Lambda")->text(), QStringLiteral("0.821429"));
        auto* depth = child<QLineEdit>(&clss, "Lambda");
        depth->clear();
        // Typing over the computed factor overrides it, and the boxes and the summary then use
        // 0.83.
        QTest::keyClicks(depth, "0.83");
        QCOMPARE(boxTexts(clss), (QStringList{"5", "0.00051", "0", "0.000511", "2720000", "0.003", "0"}));
        QVERIFY(summary(&clss).contains("beta1 0.83"));
        QVERIFY(clss.box(6)->isEnabled());
    }

    // A keystroke in a filled box must drop the preset: the box keeps its text, the choice becomes
    // personalizzato and model.concreteChoice is cleared.
    void typingIntoABoxReturnsToPersonalizzato()
    {
        Bench b;
        b.model.units.text = "N   , mm";
        ConcreteLawDialog clss(b.model, &b.host);
        choosePreset(&clss);
        QCOMPARE(clss.box(2)->text(), QStringLiteral("20"));
        clss.box(2)->setFocus();
        // With focus set, the key is appended to "20", which gives the "205" checked in the model
        // below.
        QTest::keyClicks(clss.box(2), "5");
        QCOMPARE(combo(&clss, "Scelta")->currentText(), QStringLiteral("personalizzato"));
        QCOMPARE(summary(&clss), QStringLiteral("personalizzato"));
        QVERIFY(b.model.concreteChoice.empty());
        QCOMPARE(b.model.concrete[2], std::string("205"));
        // The preset's frame is hidden once the choice is personalizzato; isVisibleTo judges
        // against the dialog, which is never shown itself.
        QVERIFY(!child<QWidget>(&clss, "FrameNormativa")->isVisibleTo(&clss));

        // The steel dialog likewise, with a box filled by setText as a paste would.
        SteelLawDialog matAcc(b.model, &b.host);
        choosePreset(&matAcc);
        QVERIFY(!b.model.steelChoice.empty());
        // setText sends no key events, so this shows that the dialog reacts to the text change
        // itself and not only to typing.
        matAcc.box(3)->setText(QStringLiteral("0.05"));
        QCOMPARE(combo(&matAcc, "Scelta")->currentText(), QStringLiteral("personalizzato"));
        QVERIFY(b.model.steelChoice.empty());
    }

    void steelChoiceFillsTheBoxes()
    {
        Bench b;
        b.model.units.text = "N   , mm";
        SteelLawDialog matAcc(b.model, &b.host);
        choosePreset(&matAcc);
        // The default steel: fyd = 450 / 1.15 = 391.304 MPa, divided by Es 200000, gives the yield
        // strain 0.00195652 in box 1.
        QCOMPARE(boxTexts(matAcc), (QStringList{"2", "0.00195652", "200000", "0.0675", "0", "0", "0"}));
        // The second Ramo entry switches to law 3 and enables box 4, the hardening branch's slope
        // used below.
        combo(&matAcc, "Ramo")->setCurrentIndex(1);
        QCOMPARE(matAcc.box(0)->text(), QStringLiteral("3"));
        QVERIFY(matAcc.box(4)->isEnabled());
        // k fyd = 450 at eps_ud.
        const double eps1 = matAcc.box(1)->text().toDouble(), eps2 = matAcc.box(3)->text().toDouble();
        // The branch starts at fyd = Es · eps1 and rises with slope box 4 up to eps_ud, where it
        // must reach k·fyd = 450 within 0.01.
        QVERIFY(qAbs(200000 * eps1 + matAcc.box(4)->text().toDouble() * (eps2 - eps1) - 450) < 0.01);
        combo(&matAcc, "Grado")->setCurrentIndex(3);   // ACI Grade 60: law 2, gamma_s 1
        QCOMPARE(matAcc.box(0)->text(), QStringLiteral("2"));
        QCOMPARE(child<QLineEdit>(&matAcc, "GammaS")->text(), QStringLiteral("1"));
        // With law 2 chosen, Ramo is disabled.
        QVERIFY(!combo(&matAcc, "Ramo")->isEnabled());
        QVERIFY(summary(&matAcc).contains("ACI Grade 60"));
    }

    // Without a recognised unit pair the preset cannot convert, so the boxes keep their earlier
    // texts and the note says the units are not recognised.
    void unknownUnitsFillNothing()
    {
        Bench b;
        ConcreteLawDialog clss(b.model, &b.host);   // no unit pair chosen yet
        const QStringList before = boxTexts(clss);
        choosePreset(&clss);
        QCOMPARE(boxTexts(clss), before);
        QVERIFY(b.model.concreteChoice.empty());
        QCOMPARE(summary(&clss), QStringLiteral("personalizzato"));
        QVERIFY(child<QLabel>(&clss, "NotaNormativa")->text().contains("non riconosciute"));
    }

    // Saves one project with both presets chosen through the window and one without them through
    // saveProject, then reopens each in a second window.
    void projectRoundTripWithAndWithoutTheLine()
    {
        QTemporaryDir folder;
        // QTemporaryDir removes both files when the test ends.
        const QString withLine = folder.filePath(QStringLiteral("scelta.vl"));
        const QString withoutLine = folder.filePath(QStringLiteral("personalizzato.vl"));
        {
            MainWindow window(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
            window.model().units.text = "kN , cm";
            giveSection(window.model());
            QWidget* clss = window.findChild<QWidget*>(QStringLiteral("clss"));
            QWidget* matAcc = window.findChild<QWidget*>(QStringLiteral("MatAcc"));
            choosePreset(clss);
            // C35/45 gives 35 / 1.5 = 23.3333 MPa, stored as 2.33333 in kN/cm².
            combo(clss, "Classe")->setCurrentText(QStringLiteral("C35/45"));
            choosePreset(matAcc);
            QVERIFY(window.saveProjectFile(withLine));
            // This model has a section but no preset choice, and it is written straight by
            // saveProject, so its file has no choice line.
            SectionModel custom;
            giveSection(custom);
            QVERIFY(!saveProject(custom, toPath(withoutLine)));
            // Any save question asked as the edited window goes away is answered with Discard.
            window.setSaveQuestion([] { return MainWindow::SaveAnswer::Discard; });
        }
        MainWindow window(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window.setSaveQuestion([] { return MainWindow::SaveAnswer::Discard; });
        QWidget* clss = window.findChild<QWidget*>(QStringLiteral("clss"));
        QWidget* matAcc = window.findChild<QWidget*>(QStringLiteral("MatAcc"));
        // Opening restores both choices, the class and the fcd from the file.
        QVERIFY(window.openProjectFile(withLine));
        QCOMPARE(combo(clss, "Scelta")->currentText(), QStringLiteral("Da normativa"));
        QCOMPARE(combo(clss, "Classe")->currentText(), QStringLiteral("C35/45"));
        QVERIFY2(summary(clss).contains("C35/45") && !summary(clss).contains("unit\u00E0 del modello"),
                 qPrintable(summary(clss)));
        QCOMPARE(combo(matAcc, "Scelta")->currentText(), QStringLiteral("Da normativa"));
        QVERIFY(summary(matAcc).contains("B450C"));
        QCOMPARE(window.model().concrete[2], std::string("2.33333"));

        // Another unit pair afterwards: the law keeps its numbers and says for which pair they are.
        auto* units = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
        // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's pick
        // would send it.
        units->setCurrentIndex(6);   // "N   , mm"
        emit units->activated(6);
        // The stored 2.33333 is kept, while the summary now says the numbers belong to another
        // pair.
        QCOMPARE(window.model().concrete[2], std::string("2.33333"));
        QVERIFY2(summary(clss).contains("N   , mm") && summary(clss).contains("unit\u00E0 del modello"),
                 qPrintable(summary(clss)));
        // Chosen again: filled anew in the model's pair.
        emit combo(clss, "Scelta")->activated(1);
        // Refilled in N, mm: the same 23.3333 MPa.
        QCOMPARE(window.model().concrete[2], std::string("23.3333"));
        QVERIFY(!summary(clss).contains("unit\u00E0 del modello"));

        // A project without the line: both choices "personalizzato".
        QVERIFY(window.openProjectFile(withoutLine));
        QCOMPARE(combo(clss, "Scelta")->currentText(), QStringLiteral("personalizzato"));
        QCOMPARE(summary(clss), QStringLiteral("personalizzato"));
        QCOMPARE(combo(matAcc, "Scelta")->currentText(), QStringLiteral("personalizzato"));
        QVERIFY(window.model().concreteChoice.empty() && window.model().steelChoice.empty());
        // The laws come back as SectionModel's defaults.
        QCOMPARE(window.model().concrete, SectionModel{}.concrete);
    }

    // A fresh window's laws are not yet typed, so they are rewritten for each unit pair. 13300
    // kN/m² at kN, m equals 1.33 kN/cm² at kN, cm, and the steel's 21000 kN/cm² equals 210000
    // N/mm².
    void untouchedInitialLawsFollowTheUnitPair()
    {
        MainWindow window(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window.setSaveQuestion([] { return MainWindow::SaveAnswer::Discard; });
        auto* units = window.findChild<QComboBox*>(QStringLiteral("Combo1"));
        auto* clss = window.findChild<ConcreteLawDialog*>(QStringLiteral("clss"));
        units->setCurrentIndex(2);   // "kN , cm"
        emit units->activated(2);
        QCOMPARE(clss->box(2)->text(), QStringLiteral("1.33"));
        QCOMPARE(window.model().steel[2], std::string("21000"));
        units->setCurrentIndex(3);   // "kN , m": the program's own texts
        emit units->activated(3);
        // The trailing point is kept, as it appears in the program's own texts for this pair.
        QCOMPARE(clss->box(2)->text(), QStringLiteral("13300."));
        // Once typed, a law keeps its numbers whatever the pair.
        clss->box(2)->setText(QStringLiteral("14000"));
        units->setCurrentIndex(6);
        emit units->activated(6);
        QCOMPARE(clss->box(2)->text(), QStringLiteral("14000"));
        QCOMPARE(window.model().steel[2], std::string("210000"));
    }
};

QTEST_MAIN(LawPresetsWindowTest)
#include "law_presets_window_test.moc"
