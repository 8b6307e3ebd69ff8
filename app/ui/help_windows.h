// The picture-only help windows of the main window: tolerance, discretisation
// and eccentricity, each a small explanatory drawing.
#pragma once

#include "app/ui/dialogs/entry_dialog.h"

namespace velmora {

// "Image1(0)": what the convergence tolerance on N means.
PictureWindow* makeToleranceHelpWindow(QWidget* parent);
// "Image2(1)": the nd x nd concrete grid and the FRP strips cut into fibres.
PictureWindow* makeDiscretisationHelpWindow(QWidget* parent);
// "Image3": the load point, its eccentricities and why both cannot be zero.
PictureWindow* makeEccentricityHelpWindow(QWidget* parent);

// Italian texts shown with the pictures.
QString toleranceHelpText();
QString eccentricityHelpText();

}  // namespace velmora
