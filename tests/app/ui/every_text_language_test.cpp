// An engineer who reads English or Spanish goes through a whole session in
// that language: the refusal of an incomplete model, a section entered and
// run for its ultimate moments, the ultimate state, the domain with a check
// point, the moment-curvature diagram, a table of load cases, the surface
// window and the axial-force message. No Italian word of the program's own
// texts may be left on any window, control, tooltip, table, picture or
// message box. With VELMORA_SHOTS set to a folder the windows are also saved
// there as pictures.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "app/lang/language.h"
#include "app/ui/main/main_window.h"
#include "app/ui/drawing_view.h"
#include "app/ui/results/state_window.h"

#include "tests/app/support/corner_bars.h"

using namespace velmora;

namespace {

// Starts MainWindow in English, Spanish or Italian from a private copy of the program folder,
// walks one session through every window, and collects each readable text with textsOf. italianIn
// matches those texts against a list of Italian words as whole words and reports each hit with the
// place it was found. init builds the copy with the solver and the three language files, so the
// code written into Language/lingua.txt stays out of the real folder. cleanup closes every
// top-level window and resets the language to Italian. The Italian row runs the same session and
// requires hits at known places, which shows the collection reaches them.
constexpr int kSolverTimeoutMs = 180000;

// Words of the program's own Italian texts that neither English nor Spanish
// uses; matched as whole words, in any case.
const char* const kItalianWords[] = {
    "Calcolo",  "calcolo", "utilizzo", "interno",   "esterno",  "Sforzo",     "sforzo",  "Salva",
    "Annulla",  "risultati", "Nessun", "Nessuna",   "sezione",  "Momenti",    "barre",   "legame",
    "Verifiche", "Esito",  "Incolla",  "Stato",     "asse",     "della",      "terminato", "premere",
    "Premere",  "snervate", "compressa", "Tolleranza", "Unità", "Elimina",    "Aggiungi", "riga",
};

QRegularExpression italianWords()
{
    QStringList words;
    // Each word is escaped, so none of its characters acts as a pattern operator.
    for (const char* w : kItalianWords) words << QRegularExpression::escape(QString::fromUtf8(w));
    // The lookarounds test for any letter, accented ones too, so a match is a whole word: "della"
    // is not found inside "Modella", but it is in "della sezione".
    return QRegularExpression(QStringLiteral("(?<![\\p{L}])(") + words.join(QLatin1Char('|')) +
                              QStringLiteral(")(?![\\p{L}])"));
}

void addPlotTexts(const Drawing& drawing, QStringList& out)
{
    // Only the Text shapes of a drawing carry words; every other shape is skipped.
    for (const Shape& shape : drawing.shapes)
        if (const auto* text = std::get_if<Text>(&shape)) out << QString::fromStdString(text->text);
}

// Every text a person can read on `window` and within it.
QStringList textsOf(QWidget* window)
{
    QStringList out;
    // findChildren includes hidden children, so texts of unshown tabs and frames are judged as
    // well.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Titles are read only from windows, since a child's window title is never shown.
        if (w->isWindow()) out << w->windowTitle();
        out << w->toolTip();
        if (auto* l = qobject_cast<QLabel*>(w)) out << l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) out << b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w)) out << g->title();
        // Both texts of a message box are read, and its buttons come in as QAbstractButton
        // children.
        if (auto* m = qobject_cast<QMessageBox*>(w)) out << m->text() << m->informativeText();
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
        if (auto* t = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < t->columnCount(); ++c)
                if (t->horizontalHeaderItem(c)) out << t->horizontalHeaderItem(c)->text();
            // Each cell is read together with its tooltip, and cells with no item are skipped.
            for (int r = 0; r < t->rowCount(); ++r)
                for (int c = 0; c < t->columnCount(); ++c)
                    if (QTableWidgetItem* item = t->item(r, c)) out << item->text() << item->toolTip();
        }
        if (auto* p = qobject_cast<DrawingView*>(w)) addPlotTexts(p->drawing(), out);
        // The ultimate-state picture holds its summary lines and two drawings itself, so they are
        // read from the picture and not from child widgets.
        if (auto* s = qobject_cast<UltimateStatePicture*>(w)) {
            for (const std::string& line : s->summary()) out << QString::fromStdString(line);
            addPlotTexts(s->sectionShapes(), out);
            addPlotTexts(s->strainShapes(), out);
        }
    }
    // Actions are not widgets, so their menu texts and tooltips are gathered separately.
    for (QAction* a : window->findChildren<QAction*>()) out << a->text() << a->toolTip();
    // The empty strings from widgets with no tooltip or title are dropped before matching.
    out.removeAll(QString());
    return out;
}

// The Italian found among `texts`, each with the text it stands in.
QStringList italianIn(const QStringList& texts, const QString& where)
{
    // Static, so the pattern is built once for all calls.
    static const QRegularExpression words = italianWords();
    QStringList found;
    for (const QString& text : texts) {
        const QRegularExpressionMatch m = words.match(text);
        // Only the first Italian word of each text is reported, as where: "word" in "text"; the
        // Italian row relies on this "where:" prefix.
        if (m.hasMatch()) found << QStringLiteral("%1: \"%2\" in \"%3\"").arg(where, m.captured(1), text);
    }
    return found;
}

QWidget* topLevel(const char* name)
{
    // Returns null when no top-level widget has that object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name)) return w;
    return nullptr;
}

}  // namespace

class EveryTextLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        const QString solver = QDir(VELMORA_PROGRAM_DIR).filePath(QStringLiteral("RERUZAVODUR"));
        if (!QFileInfo(solver).isExecutable()) QSKIP("RERUZAVODUR is not built into the program folder yet");
        program_ = std::make_unique<QTemporaryDir>();
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(program_->isValid() && work_->isValid());
        // The window is pointed at this private folder, so the solver must sit in it beside the
        // language files.
        QVERIFY(QFile::copy(solver, QDir(program_->path()).filePath(QStringLiteral("RERUZAVODUR"))));
        QVERIFY(QDir(program_->path()).mkdir(QStringLiteral("Language")));
        for (const char* name : {"Ita.ini", "Eng.ini", "Esp.ini"})
            QVERIFY(QFile::copy(QStringLiteral(VELMORA_PROGRAM_DIR "/Language/") + name,
                                QDir(program_->path()).filePath(QStringLiteral("Language/") + name)));
        // The session's relative files go to the work folder.
        QDir::setCurrent(work_->path());
    }

    void cleanup()
    {
        // The window is destroyed before the folders, and then every window the session left
        // visible is closed.
        window_.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        // Back to Italian, so a language chosen by one test does not carry over into the next.
        setCurrentLanguage(LanguageCode::Italian, {});
        work_.reset();
        program_.reset();
    }

    void aWholeSessionShowsNoItalian_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("shots");
        // Each code is written in the program's own file layout, with blanks and CRLF; the row
        // name says which language it selects.
        QTest::newRow("English") << QByteArray(" 2 \r\n") << QStringLiteral("en");
        QTest::newRow("Spanish") << QByteArray(" 3 \r\n") << QStringLiteral("es");
        // The same session in Italian finds the words: the collection sees
        // the texts it is meant to judge.
        QTest::newRow("Italian") << QByteArray(" 1 \r\n") << QStringLiteral("it");
    }

    void aWholeSessionShowsNoItalian()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, shots);
        // Written before the window exists, so the window starts in the chosen language.
        QFile code(QDir(program_->path()).filePath(QStringLiteral("Language/lingua.txt")));
        QVERIFY(code.open(QIODevice::WriteOnly));
        code.write(stored);
        code.close();
        window_ = std::make_unique<MainWindow>(nullptr, program_->path());
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        QStringList italian;

        // Nothing entered yet: the refusal names what is missing.
        const QString refusal = answerModal([&] { click(window_.get(), "Command1(0)"); });
        // An empty text means no modal box appeared.
        QVERIFY(!refusal.isEmpty());
        italian << italianIn({refusal}, QStringLiteral("refusal"));

        enterRectangleWithFourBars();
        // Steps follow the session's order: a run first, then Command8 and CommandStato open their
        // views, and Command4 computes the domain that Command7 shows.
        run("Command1(0)");
        click(window_.get(), "Command8");
        click(window_.get(), "CommandStato");
        run("Command4");
        click(window_.get(), "Command7");
        QWidget* domain = topLevel("frmdominio");
        QVERIFY(domain && domain->isVisible());
        // A check point is typed into the domain window, and Command1 must then fill CheckVerdict.
        domain->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("100"));
        domain->findChild<QLineEdit*>(QStringLiteral("Text2"))->setText(QStringLiteral("50"));
        click(domain, "Command1");
        QVERIFY(!domain->findChild<QLabel*>(QStringLiteral("CheckVerdict"))->text().isEmpty());
        run("Command3");
        click(window_.get(), "momen");
        runLoadCases();
        click(window_.get(), "CommandSuperficie");
        QVERIFY(topLevel("Superficie") && topLevel("Superficie")->isVisible());

        // Every visible top-level window is judged, each labelled by its object name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) italian << italianIn(textsOf(w), w->objectName());
        // The dialogs, the hidden ones too.
        for (const char* name : {"Vertici", "Acciaio", "clss", "MatAcc", "frp", "MatFRP"})
            italian << italianIn(textsOf(window_->findChild<QWidget*>(QString::fromLatin1(name))),
                                 QString::fromLatin1(name));
        // Pictures are saved only for English and Spanish.
        if (!qEnvironmentVariableIsEmpty("VELMORA_SHOTS") && shots != QLatin1String("it"))
            saveShots(qEnvironmentVariable("VELMORA_SHOTS"), shots);

        // An axial force beyond the section: the solver's lines in words.
        auto* force = window_->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
        force->setText(QStringLiteral("1000000000"));
        // setText does not emit textEdited, so the signal is emitted by hand for the window to
        // take the new N.
        emit force->textEdited(force->text());
        run("Command1(0)");
        QMessageBox* axial = nullptr;
        for (QMessageBox* box : window_->findChildren<QMessageBox*>(QStringLiteral("SolverMessage")))
            if (box->isVisible()) axial = box;
        QVERIFY(axial);
        // The message must quote the N asked for.
        QVERIFY2(axial->text().contains(QStringLiteral("1000000000")), qPrintable(axial->text()));
        italian << italianIn(textsOf(axial), QStringLiteral("axial force"));
        // The main window is judged again after the refused run.
        italian << italianIn(textsOf(window_.get()), QStringLiteral("main window after the refused N"));

        // A hit found in two passes counts once.
        italian.removeDuplicates();
        if (shots == QLatin1String("it")) {
            // Italian must be found at each of these places; no finding at one of them means
            // textsOf does not reach it.
            for (const char* where : {"refusal", "StatoUltimo", "frmdominio", "Verifiche", "axial force", "Superficie"})
                QVERIFY2(italian.filter(QString::fromLatin1(where) + QLatin1Char(':')).size() > 0, where);
            return;
        }
        // Any finding fails the test, and the message lists every hit.
        QVERIFY2(italian.isEmpty(), qPrintable(italian.join(QLatin1Char('\n'))));
    }

    // Ctrl+A, Ctrl+E and Ctrl+I switch the language from a text box of the
    // main window and of a dialog: a line edit would take Ctrl+A as "select
    // all". The box keeps its text and selects nothing.
    void languageKeysWorkFromATextBox()
    {
        window_ = std::make_unique<MainWindow>(nullptr, program_->path());
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        auto* force = window_->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
        force->setText(QStringLiteral("250"));
        force->setFocus();
        // In a line edit Ctrl+A would select all; here it must switch to Spanish and leave the
        // text and the selection as they were.
        QTest::keyClick(force, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(currentLanguage(), LanguageCode::Spanish);
        QCOMPARE(force->text(), QStringLiteral("250"));
        QVERIFY(force->selectedText().isEmpty());
        // Command5's caption shows that the window was retranslated at once.
        QCOMPARE(window_->findChild<QPushButton*>(QStringLiteral("Command5"))->text(),
                 QStringLiteral("Construir Sección"));

        QWidget* vertici = open("Command5", "Vertici");
        auto* count = vertici->findChild<QLineEdit*>(QStringLiteral("Text2"));
        count->setFocus();
        // The same keys also work from a box in a dialog.
        QTest::keyClick(count, Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(currentLanguage(), LanguageCode::English);
        QTest::keyClick(count, Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(currentLanguage(), LanguageCode::Italian);
        QCOMPARE(count->text(), QString());
        // The choice is stored as a menu choice is.
        QFile code(QDir(program_->path()).filePath(QStringLiteral("Language/lingua.txt")));
        QVERIFY(code.open(QIODevice::ReadOnly));
        QCOMPARE(code.readAll().trimmed(), QByteArray("1"));
    }

private:
    static void click(QWidget* window, const char* name)
    {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        if (!button) qFatal("no button %s", name);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Runs `action`, which opens a modal message box, and closes the box:
    // its text.
    static QString answerModal(const std::function<void()>& action)
    {
        QString text;
        // A timer is used instead of a direct check because action() blocks inside the modal box's
        // own event loop, and the timer fires within that loop every 20 ms.
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text() + QLatin1Char('\n') + box->windowTitle();
                // done ends the modal loop, so action() can return.
                box->done(QMessageBox::Ok);
            }
        });
        poll.start();
        action();
        poll.stop();
        return text;
    }

    void run(const char* name)
    {
        auto* button = window_->findChild<QPushButton*>(QString::fromLatin1(name));
        QTest::mouseClick(button, Qt::LeftButton);
        // Waits up to kSolverTimeoutMs for the button to be enabled again, taking that as the end
        // of the run.
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), kSolverTimeoutMs);
    }

    QWidget* open(const char* button, const char* dialog)
    {
        click(window_.get(), button);
        auto* shown = window_->findChild<QWidget*>(QString::fromLatin1(dialog));
        // qFatal instead of a failed check, since the caller would otherwise use a null dialog.
        if (!shown || !shown->isVisible()) qFatal("%s did not open %s", button, dialog);
        return shown;
    }

    void enterRectangleWithFourBars()
    {
        auto* units = window_->findChild<QComboBox*>(QStringLiteral("Combo1"));
        // activated is sent by hand, because setCurrentIndex does not emit it.
        units->setCurrentIndex(3);   // "kN , m"
        emit units->activated(3);
        QWidget* vertici = open("Command5", "Vertici");
        QTest::mouseClick(vertici->findChild<QRadioButton*>(QStringLiteral("Option3")), Qt::LeftButton);
        QTest::keyClicks(vertici->findChild<QLineEdit*>(QStringLiteral("Text3")), "0.3");
        QTest::keyClicks(vertici->findChild<QLineEdit*>(QStringLiteral("Text1")), "0.5");
        click(vertici, "Command1");
        QWidget* bars = open("Command2(4)", "Acciaio");
        QTest::keyClicks(bars->findChild<QLineEdit*>(QStringLiteral("Text2")), "4");
        typeCornerBars(bars->findChild<QTableWidget*>(QStringLiteral("vertici")));
        click(bars, "Command1");
        // The concrete and steel laws are each applied with Return in their type box and then
        // confirmed.
        for (auto [button, dialog] : {std::pair{"Command14", "clss"}, std::pair{"Command15", "MatAcc"}}) {
            QWidget* law = open(button, dialog);
            auto* type = law->findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
            type->setFocus();
            QTest::keyClick(type, Qt::Key_Return);
            click(law, "Command1");
        }
        auto* angle = window_->findChild<QLineEdit*>(QStringLiteral("AS_N"));
        angle->clear();
        QTest::keyClicks(angle, "30");
        // Return applies the 30° angle.
        QTest::keyClick(angle, Qt::Key_Return);
    }

    void runLoadCases()
    {
        click(window_.get(), "CommandVerifiche");
        QWidget* cases = topLevel("Verifiche");
        QVERIFY(cases && cases->isVisible());
        auto* table = cases->findChild<QTableWidget*>(QStringLiteral("TabellaCasi"));
        // Three load cases; each row's values go into columns 1 to 3, and column 0 stays as
        // CommandAggiungi left it.
        const char* rows[3][3] = {{"500", "100", "50"}, {"500", "900", "600"}, {"-10000", "1", "1"}};
        for (const auto& row : rows) {
            click(cases, "CommandAggiungi");
            // CommandAggiungi appends, so the new row is the last one.
            const int r = table->rowCount() - 1;
            for (int c = 0; c < 3; ++c) table->item(r, c + 1)->setText(QString::fromLatin1(row[c]));
        }
        auto* compute = cases->findChild<QPushButton*>(QStringLiteral("CommandCalcola"));
        QTest::mouseClick(compute, Qt::LeftButton);
        // The wait ends when CommandCalcola is enabled again, within kSolverTimeoutMs.
        QTRY_VERIFY_WITH_TIMEOUT(compute->isEnabled(), kSolverTimeoutMs);
    }

    void saveShots(const QString& folder, const QString& language)
    {
        // mkpath also creates any missing parent folders.
        QDir().mkpath(folder);
        const std::pair<QWidget*, const char*> shots[] = {
            {window_.get(), "main_window"},
            {topLevel("StatoUltimo"), "stato_ultimo"},
            {topLevel("frmdominio"), "domain"},
            {topLevel("Verifiche"), "verifiche"},
        };
        // Windows not opened in this session are null and skipped; each picture is named
        // language_name.png, for example en_domain.png.
        for (const auto& [widget, name] : shots)
            if (widget)
                widget->grab().save(QDir(folder).filePath(QStringLiteral("%1_%2.png").arg(language, QLatin1String(name))));
    }

    // Recreated in each init and removed in cleanup, so every test has its own copies.
    std::unique_ptr<QTemporaryDir> program_;
    std::unique_ptr<QTemporaryDir> work_;
    // Owned here rather than by a Qt parent, so cleanup decides when the window goes.
    std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(EveryTextLanguageTest)
#include "every_text_language_test.moc"
