// Velmora: the desktop program for reinforced-concrete cross-sections under
// axial force and biaxial bending. The start window comes first; "ENTER"
// opens the main window, and closing the main window ends the program.
#include <QApplication>

#include <memory>

#include "main_window.h"
#include "start_window.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));

    std::unique_ptr<velmora::MainWindow> mainWindow;
    velmora::StartWindow start;
    QObject::connect(&start, &velmora::StartWindow::entered, [&mainWindow, &app] {
        mainWindow = std::make_unique<velmora::MainWindow>();
        QObject::connect(mainWindow.get(), &velmora::MainWindow::exitRequested, &app, &QApplication::quit,
                         Qt::QueuedConnection);
        mainWindow->show();
    });
    start.show();
    return app.exec();
}
