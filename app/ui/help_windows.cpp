// The windows of the explanatory drawings behind the small help icons of the
// main window.
#include "app/ui/help_windows.h"

#include "app/pictures/help_pictures.h"
#include "app/ui/said.h"

namespace velmora {

// The help texts come from std::string and are converted as UTF-8 for display.
QString toleranceHelpText() { return QString::fromStdString(toleranceHelp()); }

QString eccentricityHelpText() { return QString::fromStdString(eccentricityHelp()); }

// Each factory builds a new window from an object name, a title and the function that draws its
// picture, parented to the given widget.
PictureWindow* makeToleranceHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpTolleranza"), QStringLiteral("Tolleranza"), tolerancePicture, parent);
}

PictureWindow* makeDiscretisationHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpDiscretizzazione"), QStringLiteral("Discretizzazione"), discretisationPicture,
                             parent);
}

PictureWindow* makeEccentricityHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpEccentricita"), QStringLiteral("Eccentricità"), eccentricityPicture,
                             parent);
}

}  // namespace velmora
