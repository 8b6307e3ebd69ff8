// Switching the interface language: the menu "Lingua", the captions of every
// window at once (hidden dialogs and windows opened later included), the
// stored choice and the start in the stored language.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "app/ui/dialogs/bars_dialog.h"
#include "app/ui/dialogs/concrete_law_dialog.h"
#include "app/ui/results/domain_window.h"
#include "app/ui/dialogs/strips_dialog.h"
#include "app/lang/language.h"
#include "app/ui/results/load_cases_window.h"
#include "app/ui/language_switcher.h"
#include "app/ui/main/main_window.h"
#include "app/ui/dialogs/steel_law_dialog.h"
#include "app/ui/dialogs/frp_law_dialog.h"
#include "app/model/section_model.h"
#include "app/ui/dialogs/outline_dialog.h"

using namespace velmora;

namespace {

// Object names of the three language items in menu order. An item's index here is one below its
// language code, so index 1 (mnuEnglish) goes with code 2.
const char* const kItems[] = {"mnuItaliano", "mnuEnglish", "mnuEspanol"};

// The domain window, with its heading "VERIFICA" and its button "VISUALIZZA".
std::unique_ptr<QWidget> makeDomainWindow() { return std::make_unique<DomainWindow>(); }

QString textOf(QWidget* window, const char* name)
{
    for (QObject* o : window->findChildren<QObject*>(QString::fromLatin1(name))) {
        // Skips widgets whose top-level window is another one, such as a hidden dialog parented to
        // the main window, so a name shared by several dialogs resolves inside the window asked
        // for. Menus are exempt because a popup QMenu is its own window.
        if (auto* w = qobject_cast<QWidget*>(o); w && !qobject_cast<QMenu*>(w) && w->window() != window) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(o)) return b->text();
        if (auto* l = qobject_cast<QLabel*>(o)) return l->text();
        if (auto* g = qobject_cast<QGroupBox*>(o)) return g->title();
        if (auto* m = qobject_cast<QMenu*>(o)) return m->title();
    }
    return QStringLiteral("<none>");
}

}  // namespace

class LanguageSwitchTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a fresh temporary program folder with a Language subfolder holding copies of
    // the three language files. Stored choices and removed files therefore never touch the real
    // program folder or another test.
    void init()
    {
        program_ = std::make_unique<QTemporaryDir>();
        QVERIFY(program_->isValid());
        QVERIFY(QDir(program_->path()).mkdir(QStringLiteral("Language")));
        for (const char* name : {"Ita.ini", "Eng.ini", "Esp.ini"})
            QVERIFY(QFile::copy(QStringLiteral(VELMORA_PROGRAM_DIR "/Language/") + name, languageFile(name)));
    }

    // The main window is released before the folder it reads from and writes lingua.txt into.
    void cleanup()
    {
        window_.reset();
        program_.reset();
    }

    // Each row gives the bytes of lingua.txt (empty: no file is written), the index of the item
    // that must be checked, and the expected captions of Command5 and of the language menu. Codes
    // 1 to 3 give Italian, English and Spanish.
    void startsInTheStoredLanguage_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("checked");
        QTest::addColumn<QString>("command5");
        QTest::addColumn<QString>("menu");
        QTest::newRow("missing file") << QByteArray() << 0 << QStringLiteral("Costruisci Sezione")
                                      << QStringLiteral("Lingua");
        QTest::newRow("code 1") << QByteArray(" 1 \r\n") << 0 << QStringLiteral("Costruisci Sezione")
                                << QStringLiteral("Lingua");
        QTest::newRow("code 2") << QByteArray(" 2 \r\n") << 1 << QStringLiteral("Build Section")
                                << QStringLiteral("Language");
        QTest::newRow("code 3") << QByteArray(" 3 \r\n") << 2 << QStringLiteral("Construir Sección")
                                << QStringLiteral("Idioma");
        // Code 7 is none of the three languages and gives the same start as a missing file.
        QTest::newRow("code 7") << QByteArray(" 7 \r\n") << 0 << QStringLiteral("Costruisci Sezione")
                                << QStringLiteral("Lingua");
    }

    void startsInTheStoredLanguage()
    {
        QFETCH(QByteArray, stored);
        QFETCH(int, checked);
        QFETCH(QString, command5);
        QFETCH(QString, menu);
        // The file is written before the window is built, because the window reads the stored
        // language when it starts.
        if (!stored.isEmpty()) writeFile(languageFile("lingua.txt"), stored);
        openMainWindow();
        QCOMPARE(textOf(window_.get(), "Command5"), command5);
        QCOMPARE(textOf(window_.get(), "mnuLingua"), menu);
        // Exactly one item is checked. With checked = 2, only kItems[2], mnuEspanol, is.
        for (int i = 0; i < 3; ++i) QCOMPARE(item(kItems[i])->isChecked(), i == checked);
        // currentLanguage() is one above the menu index: checked 2 (Spanish) gives 3.
        QCOMPARE(int(currentLanguage()), checked + 1);
    }

    // The menu stands on the menu bar with its shortcuts, before "Info".
    void menuHasTheThreeLanguages()
    {
        openMainWindow();
        const QList<QAction*> bar = window_->menuBar()->actions();
        auto* menu = window_->findChild<QMenu*>(QStringLiteral("mnuLingua"));
        QVERIFY(menu);
        // The menu is found on the bar through its own action; the entry right after it must be
        // the Info menu.
        const auto at = bar.indexOf(menu->menuAction());
        QVERIFY(at >= 0);
        QCOMPARE(bar.value(at + 1)->objectName(), QStringLiteral("mnuInfo"));
        // Expected text, shortcut and checkability for each item; the Spanish item uses Ctrl+A.
        struct Case { const char* name; const char* text; const char* key; };
        const Case cases[] = {{"mnuItaliano", "Italiano", "Ctrl+I"},
                              {"mnuEnglish", "English", "Ctrl+E"},
                              {"mnuEspanol", "Español", "Ctrl+A"}};
        for (const Case& c : cases) {
            QCOMPARE(item(c.name)->text(), QString::fromUtf8(c.text));
            QCOMPARE(item(c.name)->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
            QVERIFY(item(c.name)->isCheckable());
        }
    }

    // A switch reaches every window in one pass: the main window, the hidden
    // dialogs, an open domain window and one opened afterwards; it is stored
    // at once, and the window texts stay Italian in the item names.
    void switchingChangesEveryWindowAtOnce()
    {
        openMainWindow();
        // The domain window is built and shown before the switch and checked in Italian first, so
        // an English caption afterwards proves it was updated in place.
        auto domain = makeDomainWindow();
        domain->show();
        QCOMPARE(textOf(domain.get(), "Label4"), QStringLiteral("VERIFICA"));

        // trigger() runs the action as a click on the menu item would.
        item("mnuEnglish")->trigger();
        QCOMPARE(textOf(window_.get(), "Command5"), QStringLiteral("Build Section"));
        QCOMPARE(window_->findChild<QPushButton*>(QStringLiteral("Command5"))->toolTip(),
                 QStringLiteral("Enter the coordinates of the section's vertices"));
        QCOMPARE(textOf(domain.get(), "Label4"), QStringLiteral("CHECK"));
        QCOMPARE(textOf(domain.get(), "Command1"), QStringLiteral("SHOW"));
        // The choice is stored at once, in the same " code \r\n" form that the start reads: code 2
        // for English.
        QCOMPARE(readFile(languageFile("lingua.txt")), QByteArray(" 2 \r\n"));
        for (int i = 0; i < 3; ++i) QCOMPARE(item(kItems[i])->isChecked(), i == 1);
        // A checkable action toggles when triggered, so this shows that choosing the current
        // language again leaves its item checked.
        item("mnuEnglish")->trigger();   // the checked item chosen again stays checked
        for (int i = 0; i < 3; ++i) QCOMPARE(item(kItems[i])->isChecked(), i == 1);

        // Windows are looked up by object name with windowNamed. Vertici, Acciaio, clss and MatFRP
        // are dialogs that exist while hidden.
        struct Case { const char* window; const char* control; const char* english; };
        const Case cases[] = {
            {"Velmora", "Command10", "EXIT"},
            {"Velmora", "Command7", "Show"},
            {"Velmora", "Command18(0)", "Export to .xls"},
            {"Velmora", "Label1(0)", "Axial Force"},
            {"Velmora", "Frame1", "Geometric Centroid"},
            {"Vertici", "Command1", "CONFIRM"},
            {"Vertici", "Option2", "Circular"},
            {"Vertici", "Label2", "Shape:"},
            {"Acciaio", "Frame1", "CIRCULAR SECTION"},
            {"Acciaio", "Option1", "Yes"},
            {"clss", "Command1", "CONFIRM"},
            {"clss", "Label1(0)", "Law Type"},
            {"MatFRP", "Heading", "FRP Mechanical Properties"},
        };
        // Controls of hidden dialogs are read without showing them, which shows the switch reaches
        // windows that are not on screen.
        for (const Case& c : cases) QCOMPARE(textOf(windowNamed(c.window), c.control), QString::fromUtf8(c.english));

        // A domain window created after the switch must come up in English without another
        // trigger.
        auto later = makeDomainWindow();
        later->show();
        QCOMPARE(textOf(later.get(), "Label4"), QStringLiteral("CHECK"));
        // The load-case window, which this program adds, follows too.
        SectionModel model;
        // The load-case window is built on its own empty model, an empty string and a callback
        // that returns an empty string, which is enough for it to show its captions.
        LoadCasesWindow loadCases(model, QString(), [] { return QString(); });
        loadCases.show();
        QCOMPARE(textOf(&loadCases, "CommandCalcola"), QStringLiteral("Compute"));

        // A second switch, to Spanish, reaches the same open windows and rewrites the stored code
        // as 3.
        item("mnuEspanol")->trigger();
        QCOMPARE(textOf(domain.get(), "Label4"), QStringLiteral("VERIFICACIÓN"));
        QCOMPARE(textOf(windowNamed("Acciaio"), "Option1"), QStringLiteral("Sí"));
        QCOMPARE(readFile(languageFile("lingua.txt")), QByteArray(" 3 \r\n"));
    }

    // A rectangle keeps its B and H through a switch; the polygon's count
    // caption comes back in the language chosen.
    void rectangleKeepsItsSidesThroughASwitch()
    {
        openMainWindow();
        QWidget* vertici = windowNamed("Vertici");
        QVERIFY(vertici);
        // Option3 picks the rectangle, whose Label1 captions are the side names B and H, not
        // translated text.
        vertici->findChild<QRadioButton*>(QStringLiteral("Option3"))->click();
        QCOMPARE(textOf(vertici, "Label1(2)"), QStringLiteral("B"));
        item("mnuEnglish")->trigger();
        QCOMPARE(textOf(vertici, "Label1(2)"), QStringLiteral("B"));
        QCOMPARE(textOf(vertici, "Label1(0)"), QStringLiteral("H"));
        // Option1 goes back to the polygon, whose count caption must now be English: neither "B"
        // nor the Italian text starting "Vertici".
        vertici->findChild<QRadioButton*>(QStringLiteral("Option1"))->click();
        const QString polygon = textOf(vertici, "Label1(2)");
        QVERIFY2(polygon != QStringLiteral("B") && !polygon.startsWith(QStringLiteral("Vertici")), qPrintable(polygon));
        item("mnuItaliano")->trigger();
        QVERIFY(textOf(vertici, "Label1(2)").startsWith(QStringLiteral("Vertici della")));
    }

    // Back to Italian every control carries its built-in caption again.
    void italianRestoresTheBuiltInCaptions()
    {
        openMainWindow();
        // The snapshot is taken before any switch, so it holds the built-in Italian captions.
        const QStringList before = allCaptions();
        item("mnuEnglish")->trigger();
        // Shows that English really changed something; otherwise the equality below would prove
        // nothing.
        QVERIFY(allCaptions() != before);
        item("mnuItaliano")->trigger();
        // The round trip through English and back must restore every caption and tooltip exactly,
        // trailing spaces included.
        QCOMPARE(allCaptions(), before);
        QCOMPARE(textOf(windowNamed("clss"), "Command1"), QStringLiteral("Conferma"));
        QCOMPARE(textOf(window_.get(), "Command8"), QStringLiteral("Visualizza "));
    }

    // The dialogs are built with the captions the Italian file gives them.
    void dialogsAreBuiltWithTheBuiltInCaptions()
    {
        // Each dialog is built on its own, without the main window and without any language
        // switch.
        SectionModel model;
        OutlineDialog vertici(model);
        BarsDialog acciaio(model);
        StripsDialog frp(model);
        FrpLawDialog matFrp(model);
        ConcreteLawDialog clss(model);
        SteelLawDialog matAcc(model);
        // Captions come from the copied Italian file; builtIn() being false shows they were read
        // from the file and not taken as a default.
        const CaptionTexts italian = loadCaptions(
            languageFolder(std::filesystem::path(program_->path().toStdU16String())), LanguageCode::Italian);
        QVERIFY(!italian.builtIn());
        int checked = 0;
        for (QWidget* dialog : std::initializer_list<QWidget*>{&vertici, &acciaio, &frp, &matFrp, &clss, &matAcc})
            for (const CaptionTarget& t : captionTable()) {
                // Only Caption rows belonging to this dialog's object name are checked; rows with
                // other roles are skipped.
                if (dialog->objectName() != QLatin1String(t.window) || t.role != CaptionRole::Caption) continue;
                QString name = QString::fromLatin1(t.control);
                // The alias table maps a control name from the caption table to the object name
                // that control has in this program.
                for (const CaptionAlias& a : captionAliases())
                    if (dialog->objectName() == QLatin1String(a.window) && name == QLatin1String(a.control))
                        name = QString::fromLatin1(a.nameHere);
                const QString text = textOf(dialog, name.toLatin1().constData());
                // Controls that this dialog lacks are skipped, not failed.
                if (text == QStringLiteral("<none>")) continue;
                QCOMPARE(text, QString::fromStdString(italian.textFor(t)));
                ++checked;
            }
        // A lower bound, so a loop that matched almost nothing cannot pass.
        QVERIFY(checked >= 25);
    }

    // "ESCI" stores the language of the run.
    void exitStoresTheLanguage()
    {
        // English is stored, so the run starts in English.
        writeFile(languageFile("lingua.txt"), " 2 \r\n");
        openMainWindow();
        // The file is overwritten while the window is open. Clicking ESCI must write the run's
        // language, code 2, over it.
        writeFile(languageFile("lingua.txt"), " 1 \r\n");
        window_->findChild<QPushButton*>(QStringLiteral("Command10"))->click();
        QCOMPARE(readFile(languageFile("lingua.txt")), QByteArray(" 2 \r\n"));
    }

    // Without its file a language cannot be shown: the built-in Italian.
    void missingFileGivesItalian()
    {
        // Eng.ini is removed only from the temporary copy, before the window starts.
        QVERIFY(QFile::remove(languageFile("Eng.ini")));
        openMainWindow();
        // Choosing English without its file leaves the built-in Italian captions, keeps Italian
        // checked and stores code 1.
        item("mnuEnglish")->trigger();
        QCOMPARE(textOf(window_.get(), "Command5"), QStringLiteral("Costruisci Sezione"));
        QVERIFY(item("mnuItaliano")->isChecked());
        QVERIFY(!item("mnuEnglish")->isChecked());
        QCOMPARE(readFile(languageFile("lingua.txt")), QByteArray(" 1 \r\n"));
    }

private:
    QString languageFile(const char* name) const
    {
        return QDir(program_->path()).filePath(QStringLiteral("Language/") + QString::fromLatin1(name));
    }

    // On failure, QVERIFY returns from this helper only; the test is marked failed, but the caller
    // goes on.
    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // A missing file reads as an empty array, which never equals a stored code.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Any earlier main window is destroyed first, so only one exists at a time.
    void openMainWindow()
    {
        window_.reset();
        // The temporary program folder is passed here, which is where the window finds Language/.
        window_ = std::make_unique<MainWindow>(nullptr, program_->path());
        window_->show();
    }

    QAction* item(const char* name) const
    {
        return window_->findChild<QAction*>(QString::fromLatin1(name));
    }

    // Returns the main window if its own name matches, otherwise the first descendant with that
    // name that is a top-level window, such as a dialog parented to the main window. Returns
    // nullptr when nothing matches.
    QWidget* windowNamed(const char* name) const
    {
        if (window_->objectName() == QLatin1String(name)) return window_.get();
        for (QWidget* w : window_->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isWindow()) return w;
        return nullptr;
    }

    // Caption and tooltip of every control of the caption table that exists.
    QStringList allCaptions() const
    {
        // For each table entry whose window exists, each object with the control's name adds two
        // strings: a widget's caption and tooltip, or an action's text and tooltip. The order
        // follows the table, so two snapshots compare item by item.
        QStringList all;
        for (const CaptionTarget& t : captionTable()) {
            QWidget* window = windowNamed(t.window);
            if (!window) continue;
            for (QObject* o : window->findChildren<QObject*>(QString::fromLatin1(t.control))) {
                if (auto* w = qobject_cast<QWidget*>(o)) all << textOf(window, t.control) << w->toolTip();
                else if (auto* a = qobject_cast<QAction*>(o)) all << a->text() << a->toolTip();
            }
        }
        return all;
    }

    // Recreated by init for every test.
    std::unique_ptr<QTemporaryDir> program_;
    // Null until openMainWindow builds the window.
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(LanguageSwitchTest)
#include "language_switch_test.moc"
