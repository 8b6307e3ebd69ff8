// The two "Esporta in .xls" buttons of the results band: a workbook written
// into the working folder and handed to the desktop, a message naming it where
// no program on the machine opens workbooks, and a message with nothing
// written where the result file is missing.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/ui/main/main_window.h"
#include "tests/app/support/url_opener.h"

using namespace velmora;

// Each test runs with a temporary working folder as the current directory, plus a tool folder
// whose fake xdg-mime is put first on PATH.
class MainWindowExportsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // The current directory is set before the window is built. File URLs go to opener_, which
        // records them, and both viewable flags are set so the two export buttons are enabled.
        QVERIFY(workDir_.isValid());
        QVERIFY(toolDir_.isValid());
        QDir::setCurrent(workDir_.path());
        // PATH is saved so cleanup can undo what desktopDefault changes.
        path_ = qgetenv("PATH");
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener_, "open");
        window_ = new MainWindow(nullptr, QStringLiteral(VELMORA_PROGRAM_DIR));
        window_->model().flags.curvatureViewable = true;
        window_->model().flags.domainViewable = true;
        window_->showProgress();
    }

    void cleanup()
    {
        delete window_;
        window_ = nullptr;
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        opener_.opened.clear();
        qputenv("PATH", path_);
        // The working folder is a member shared by every test of the class. Emptying it keeps the
        // next test's workbook numbering and its empty-folder check independent.
        for (const QString& name : QDir(workDir_.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(workDir_.path()).filePath(name));
    }

    void workbookIsOpenedWhereTheDesktopHasAProgramForIt()
    {
        desktopDefault(QStringLiteral("calc.desktop"));
        writeCurvatureFile();
        clickExport("Command18(0)");
        const QString workbook = QDir(workDir_.path()).filePath(QStringLiteral("grafici.xlsx"));
        QVERIFY(QFile::exists(workbook));
        QCOMPARE(opener_.opened, QList<QUrl>{QUrl::fromLocalFile(workbook)});
        QVERIFY(messages().isEmpty());
    }

    void messageSaysWhereTheWorkbookIsWhereNothingCanOpenIt()
    {
        desktopDefault(QString());
        writeCurvatureFile();
        clickExport("Command18(0)");
        // The second click must not overwrite the first workbook; it writes grafici_2.xlsx beside
        // it.
        clickExport("Command18(0)");
        QVERIFY(opener_.opened.isEmpty());
        const auto boxes = messages();
        QCOMPARE(boxes.size(), 2);
        const QStringList names = {QStringLiteral("grafici.xlsx"), QStringLiteral("grafici_2.xlsx")};
        for (int k = 0; k < 2; ++k) {
            const QString workbook = QDir::toNativeSeparators(QDir(workDir_.path()).filePath(names[k]));
            QVERIFY(QFile::exists(workbook));
            QCOMPARE(boxes[k]->icon(), QMessageBox::Information);
            QVERIFY2(boxes[k]->text().contains(workbook), qPrintable(boxes[k]->text()));
            // The message boxes are not modal, so they stay open and are collected with
            // findChildren instead of being closed.
            QVERIFY(!boxes[k]->isModal());
        }
    }

    void missingDomainFileWritesNothingAndSaysWhy()
    {
        desktopDefault(QStringLiteral("calc.desktop"));
        // No dom.out is written, yet the button is enabled. The click must name the missing file
        // in a Critical box and leave the working folder empty.
        auto* button = window_->findChild<QPushButton*>(QStringLiteral("Excel_Dominio(1)"));
        QVERIFY(button && button->isEnabled());
        button->click();
        QVERIFY(opener_.opened.isEmpty());
        const auto boxes = messages();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0]->icon(), QMessageBox::Critical);
        QVERIFY2(boxes[0]->text().contains(QStringLiteral("dom.out")), qPrintable(boxes[0]->text()));
        QCOMPARE(QDir(workDir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

private:
    // The desktop's program for .xlsx as xdg-mime answers it (empty: none).
    void desktopDefault(const QString& program)
    {
        // A shell script named xdg-mime that prints the program name, or prints nothing when
        // program is empty.
        QFile script(QDir(toolDir_.path()).filePath(QStringLiteral("xdg-mime")));
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\n");
        if (!program.isEmpty()) script.write("echo " + program.toUtf8() + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The tool folder goes in front of the saved PATH, so this script is found before any real
        // xdg-mime.
        qputenv("PATH", toolDir_.path().toUtf8() + ":" + path_);
    }

    void writeCurvatureFile()
    {
        // cur.out gets a header line and 21 rows of ten columns with CRLF endings. For example,
        // row 2 starts "21 0 0.0002 0.0002 0 21".
        QFile file(QDir(workDir_.path()).filePath(QStringLiteral("cur.out")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Mx My Cur Curx Cury Mtot X Y epss epsc\r\n");
        for (int r = 0; r < 21; ++r)
            file.write(QByteArray::number(r * 10.5) + " 0 " + QByteArray::number(r * 0.0001) + " " +
                       QByteArray::number(r * 0.0001) + " 0 " + QByteArray::number(r * 10.5) +
                       " 9999999 9999999 0.01 0.0035\r\n");
    }

    void clickExport(const char* name)
    {
        auto* button = window_->findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY(button && button->isEnabled());
        button->click();
    }

    QList<QMessageBox*> messages() const
    {
        // Only boxes named ExportMessage that are children of the window, in creation order.
        return window_->findChildren<QMessageBox*>(QStringLiteral("ExportMessage"));
    }

    QTemporaryDir workDir_;
    QTemporaryDir toolDir_;
    QByteArray path_;
    Opener opener_;
    MainWindow* window_ = nullptr;
};

QTEST_MAIN(MainWindowExportsTest)
#include "main_window_exports_test.moc"
