// Velmora: the desktop program for reinforced-concrete cross-sections under
// axial force and biaxial bending. The start window comes first; "ENTER"
// opens the main window, and closing the main window ends the program.
// `Velmora PROJECT.vl` opens that project in the main window, so that a file
// manager can open projects; `Velmora --report PROJECT.vl OUT.pdf` writes the
// project's calculation report without showing a window.
#include <QApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstring>
#include <memory>

#include "app/ui/language_switcher.h"
#include "app/ui/main/main_window.h"
#include "app/ui/report_command.h"
#include "app/ui/start_window.h"

int main(int argc, char* argv[])
{
    const bool report = argc > 1 && std::strcmp(argv[1], velmora::kReportOption) == 0;
    // The report needs no screen: without one named, it draws offscreen.
    if (report && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    if (report) return velmora::runReportCommand(QApplication::arguments());

    // The project named on the command line, taken before anything can move
    // the current folder.
    const QStringList arguments = QApplication::arguments();
    const QString project = arguments.size() > 1 ? QFileInfo(arguments.at(1)).absoluteFilePath() : QString();

    // The stored language from the first window on.
    velmora::LanguageSwitcher::instance().start(QCoreApplication::applicationDirPath());
    std::unique_ptr<velmora::MainWindow> mainWindow;
    velmora::StartWindow start;
    QObject::connect(&start, &velmora::StartWindow::entered, [&mainWindow, &app, project] {
        mainWindow = std::make_unique<velmora::MainWindow>();
        QObject::connect(mainWindow.get(), &velmora::MainWindow::exitRequested, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        mainWindow->show();
        if (!project.isEmpty()) mainWindow->openProjectFile(project);
    });
    start.show();
    return app.exec();
}
