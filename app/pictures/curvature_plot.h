// The three moment-curvature views as one family: the x component (Mx against
// Curx), the y component (My against Cury) and the combined diagram (Mtot
// against Cur), each with its table texts and its drawing in twips of the
// picture area at the nominal size. Plain C++: no toolkit types.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "app/drawing/drawing.h"
#include "exchange/curvature_file.h"

namespace velmora {

enum class CurvatureComponent { X, Y, Combined };

// Everything in which the three views differ.
struct CurvatureFamily {
    CurvatureComponent component;
    const char* windowName;       // Form3, Form2, frmmomen
    const char* caption;
    double width;                 // picture area, twips
    double height;
    double lineWidth;             // pixels
    const char* momentHeader;
    const char* curvatureHeader;
    int momentDecimals;           // table masks "#.000" and "#.00000" / "#.000000"
    int curvatureDecimals;
    std::size_t tableRows;        // data rows of the table (records 1 to tableRows)
    Colour curveColour;
    Colour circleColour;
    std::size_t firstCircle;      // first record (from 1) that gets a circle
    double curvatureLabelLeft;    // x of curvature label i is this + i (W - 1000) / 7
    double momentLabelLeft;       // moment label i at (this, momentLabelBase - i (H - 1000) / 7)
    double momentLabelBase;
    std::size_t mostRecords;      // more records than this are refused
    Line verticalAxis;
    Line horizontalAxis;
    const char* thousandNote;     // "x1000" or "x 1000" under the end of the curvature axis
    bool srssIcon;                // the combined view explains its SRSS method
};

const CurvatureFamily& curvatureFamily(CurvatureComponent component);

// The view's moment and curvature of one record.
double curvatureMoment(const CurvatureFamily& family, const CurvatureRecord& record);
double curvatureOf(const CurvatureFamily& family, const CurvatureRecord& record);

// Largest |moment| and |curvature| of the view's columns over all records,
// after the family's fall-backs for a zero maximum.
struct CurvatureScale {
    double mMax = 0.0;
    double kMax = 0.0;
    double sx = 0.0;   // (W - 1000) / Kmax; 0 when Kmax is still 0
    double sy = 0.0;   // (H - 1000) / Mmax; 0 when Mmax is still 0
};
CurvatureScale curvatureScale(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records);

// Point of a record: (500 + sx |K|, (H - 500) - sy |M|): the diagram folded
// into the first quadrant.
Point curvaturePosition(const CurvatureFamily& family, const CurvatureScale& scale, const CurvatureRecord& record);

// The factor of the curvature labels: 1000, so that curvatures of about
// 0.01 per metre read as tens. Where the largest label would read below 1 at
// that factor (curvatures per millimetre, about 1e-5), or above 9999 (the y
// view's curvature fall-back to the largest |Mx|), a power of 1000 more or
// less, so the labels keep their digits instead of all reading .00 or
// running into each other.
double curvatureLabelFactor(double kMax);
// The note under the curvature axis for `factor`: the family's own "x1000"
// or "x 1000", else "x10^6", "x 10^6" and so on.
std::string curvatureFactorNote(const CurvatureFamily& family, double factor);
// Moment labels are divided by thousandsFactor(Mmax), noted beside "M".

// The table texts: one row per data row of the family (fewer when fewer
// records were read), the moment with the view's decimals, the curvature
// multiplied by curvatureTableFactor with three decimals, so that the largest
// keeps at least four significant digits (2e-6 per mm reads 2.000).
struct CurvatureRow {
    std::string moment;
    std::string curvature;
};
std::vector<CurvatureRow> curvatureTable(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records);
// The factor of the table's curvatures, and the column header with the note
// of what a value is multiplied by ("CUR(x) x10^-6").
double curvatureTableFactor(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records);
std::string curvatureTableHeader(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records);

// The x or y component of a diagram whose moments are all zero within the
// solver's widest tolerance (0.01 % of the resultant moment): what remains is
// the solver's rounding, which a plot at full height would pass off as a
// diagram. The note that says so (UTF-8); nothing when the component counts,
// and always nothing for the combined view.
std::optional<std::string> negligibleComponentNote(const CurvatureFamily& family,
                                                   const std::vector<CurvatureRecord>& records);

// The whole drawing: fixed decorations, the n - 1 segments from the origin
// record, the circles, and the seven red labels of each axis (curvature
// labels multiplied by curvatureLabelFactor, moment labels divided by
// thousandsFactor). Nothing when the records are more than the view holds.
std::optional<Drawing> curvatureDrawing(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records);

// The combined view's explanation of its method in the language of `languageCode`
// (1 Italian, 2 English); empty for Spanish (3), which shows nothing.
std::string srssMessage(int languageCode);

}  // namespace velmora
