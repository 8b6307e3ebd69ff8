// The main window's part in the interface languages: the menu "Lingua" stands
// on the menu bar before "Info", and the language of the run is read from
// lingua.txt when the window is built and stored again by "ESCI".
#include "app/ui/main/main_window.h"

#include <QAction>
#include <QMenuBar>

#include "app/ui/language_switcher.h"

namespace velmora {

void MainWindow::setUpLanguage()
{
    LanguageSwitcher& switcher = LanguageSwitcher::instance();
    switcher.addMenu(menuBar(), findChild<QAction*>(QStringLiteral("mnuInfo")));
    switcher.start(programFolder_);
}

void MainWindow::storeLanguage() { LanguageSwitcher::instance().store(); }

}  // namespace velmora
