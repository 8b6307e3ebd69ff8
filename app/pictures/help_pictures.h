// The explanatory drawings of the help windows, the pictogram of the load
// direction in the main window, the title picture of the start window and
// the round "?" help icon: each a drawing of a fixed size in pixels (its
// window keeps that size), texts in the language of the run.
#pragma once

#include "app/drawing/drawing.h"

namespace velmora {

// Main window help: what the convergence tolerance on N means (440 x 360).
Drawing tolerancePicture();
// The nd x nd concrete grid and the FRP strips cut into fibres (440 x 360).
Drawing discretisationPicture();
// The load point, its eccentricities and why both cannot be zero (440 x 360).
Drawing eccentricityPicture();
// Geometry dialog: the vertices numbered round an outline (460 x 340).
Drawing outlineHelpPicture();
// Concrete law dialog: the shapes of the eight law types (900 x 330).
Drawing concreteLawsPicture();
// Steel law dialog: the five steel laws, the same in tension and in
// compression (1000 x 260).
Drawing steelLawsPicture();
// The confined-concrete law (type 8) with its three parameters marked (420 x 320).
Drawing confinedConcretePicture();

// The texts under the tolerance and eccentricity pictures.
std::string toleranceHelp();
std::string eccentricityHelp();

// The pictogram of a rectangular section with the direction of the external
// action over it as a red line from the centre to (endX, endY), fractions of
// the inner width and height (90 x 108).
Drawing directionPicture(double endX, double endY);

// The title picture: the product name over a reinforced-concrete
// cross-section with its bars, neutral axis and compressed zone (560 x 330).
Drawing titlePicture();

// The round "?" that opens a help picture (22 x 22, on nothing).
Drawing helpIconPicture();

// The size of a drawing in whole pixels.
int widthInPixels(const Drawing& drawing);
int heightInPixels(const Drawing& drawing);

}  // namespace velmora
