/*
 * Turns moment-curvature records into the table texts and drawings of three views. A view is
 * chosen by curvatureFamily, whose kFamilies entry fixes its sizes, colours, label places and
 * limits. curvatureMoment and curvatureOf pick the columns that view reads. curvatureScale finds
 * the largest moment and curvature and derives twips per unit, and curvaturePosition uses that
 * scale to map a record into the plot area. curvatureDrawing combines these with the decorations
 * and seven labels per axis. The table functions share curvatureTableFactor, so a row's curvature
 * and its column header always use the same power of 1000.
 */
#include "app/pictures/curvature_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/lang/messages.h"
#include "app/model/number_rules.h"

namespace velmora {

namespace {

// Applied on every side, so the plot spans width minus 1000 by height minus 1000 twips, with the
// origin at (500, height - 500).
constexpr double kMargin = 500.0;          // twips of the picture around the plot area
// Radius, in the drawing's twips, of the circle that marks a record.
constexpr double kCircleRadius = 60.0;
// Label i shows i sevenths of the axis maximum, so the seventh label is the maximum itself.
constexpr int kLabelCount = 7;
constexpr double kThousand = 1000.0;      // curvature labels are shown multiplied by 1000
// Bounds the factor search both ways: the factor never rises past 1e12 or falls below 1e-12.
constexpr double kLargestFactor = 1e12;
// A largest label at or above this value makes the factor drop by one power of 1000.
constexpr double kLargestPlainLabel = 10000.0;
constexpr int kLabelDecimals = 2;         // "#.00"
// Decimals of the table's curvature column after it is multiplied by the table factor.
constexpr int kTableCurvatureDecimals = 3;
// A component below this share of the resultant moment is the solver's
// rounding: its convergence tolerance is at most 0.01 %.
constexpr double kNegligibleShare = 1e-4;

// The three views side by side (the family table of the views).
const CurvatureFamily kFamilies[] = {
    {CurvatureComponent::X, "Form3", "Momento - Curvatura", 6255.0, 4605.0, 3,
     "M(x)", "CUR(x)", 3, 5, 20, kBlue, kBlue, 2, 0.0, 150.0, 4605.0 - 450.0, 1000,
     {{500.0, 0.0}, {500.0, 4000.0}, kBlack, 1}, {{480.0, 4005.0}, {6495.0, 4005.0}, kBlack, 1},
     "x1000", false},
    {CurvatureComponent::Y, "Form2", "Momento -  Curvatura", 6255.0, 4605.0, 5,
     "M(y)", "CUR(y)", 3, 6, 20, kBlue, kBlue, 2, 500.0, 50.0, 4605.0 - 600.0, 1000,
     {{500.0, 120.0}, {500.0, 4080.0}, kBlack, 1}, {{500.0, 4105.0}, {6495.0, 4105.0}, kBlack, 1},
     "x 1000", false},
    {CurvatureComponent::Combined, "frmmomen", "Moment - Curvature", 6495.0, 4725.0, 3,
     "M(TOT)", "CUR", 3, 6, 21, kBlack, kBlack, 1, 500.0, 50.0, 4725.0 - 600.0, 100,
     {{495.0, 120.0}, {495.0, 4200.0}, kBlack, 1}, {{480.0, 4225.0}, {6495.0, 4225.0}, kBlack, 1},
     "x1000", true},
};

// Picks the column through a member pointer. Because the result starts at 0 it is never negative,
// and it is 0 when there are no records.
double largest(const std::vector<CurvatureRecord>& records, double CurvatureRecord::*column)
{
    double m = 0.0;
    for (const CurvatureRecord& r : records) m = std::max(m, std::abs(r.*column));
    return m;
}

// The fixed decorations placed on the picture at design time: the axes, "M"
// at the top of the moment axis, chi near the end of the curvature axis, a
// red "0" at the origin and the note that curvature labels are x 1000.
void addDecorations(const CurvatureFamily& f, double factor, double momentFactor, Drawing& d)
{
    // The letters and the zero are placed from the axes' start points, so moving an axis in
    // kFamilies also moves its labels.
    const Line& v = f.verticalAxis;
    const Line& h = f.horizontalAxis;
    d.shapes.push_back(v);
    d.shapes.push_back(h);
    d.shapes.push_back(Text{{v.from.x + 60.0, v.from.y}, "M", kBlack, Anchor::TopLeft, kNormalTextPixels});
    // The note beside M appears only when the moment labels are scaled, that is, when
    // thousandsFactor returned something other than 1.
    if (momentFactor != 1.0) {
        d.shapes.push_back(Text{{v.from.x + 300.0, v.from.y + 30.0}, curvatureFactorNote(f, momentFactor), kBlack,
                                    Anchor::TopLeft, kSmallTextPixels});
    }
    d.shapes.push_back(Text{{f.width - 300.0, h.from.y - 330.0}, "\u03c7", kBlack, Anchor::TopLeft, kNormalTextPixels});
    d.shapes.push_back(Text{{v.from.x - 200.0, h.from.y + 20.0}, "0", kRed, Anchor::TopLeft, kNormalTextPixels});
    // Both notes say what a label is multiplied by to give the value, as
    // plots do: the curvature labels hold the value times `factor`, so a
    // label of 11.79 under "x10^-6" is 11.79e-6 (an "x10^6" there, the same
    // words as beside M, read as its inverse).
    d.shapes.push_back(
        Text{{f.width - 750.0, f.height - 230.0}, curvatureFactorNote(f, 1.0 / factor), kBlack, Anchor::TopLeft, kSmallTextPixels});
}

}  // namespace

// Indexes kFamilies by the enum value, so the table must stay in the enum's order: X, Y, Combined.
const CurvatureFamily& curvatureFamily(CurvatureComponent component)
{
    return kFamilies[static_cast<int>(component)];
}

double curvatureMoment(const CurvatureFamily& family, const CurvatureRecord& record)
{
    switch (family.component) {
    case CurvatureComponent::X: return record.mx;
    case CurvatureComponent::Y: return record.my;
    case CurvatureComponent::Combined: return record.mtot;
    }
    // Reached only for a value outside the three enumerators.
    return 0.0;
}

double curvatureOf(const CurvatureFamily& family, const CurvatureRecord& record)
{
    switch (family.component) {
    case CurvatureComponent::X: return record.curvatureX;
    case CurvatureComponent::Y: return record.curvatureY;
    case CurvatureComponent::Combined: return record.curvature;
    }
    // Reached only for a value outside the three enumerators.
    return 0.0;
}

CurvatureScale curvatureScale(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records)
{
    CurvatureScale scale;
    for (const CurvatureRecord& r : records) {
        scale.mMax = std::max(scale.mMax, std::abs(curvatureMoment(family, r)));
        scale.kMax = std::max(scale.kMax, std::abs(curvatureOf(family, r)));
    }
    // These two maxima feed only the fall-back below. A zero mMax takes the largest |Mx| in the Y
    // view and the largest |My| in both the X and the combined views.
    const double largestMx = largest(records, &CurvatureRecord::mx);
    const double largestMy = largest(records, &CurvatureRecord::my);
    // A component whose moments are all 0 is scaled by the other component.
    if (scale.mMax == 0.0) scale.mMax = family.component == CurvatureComponent::Y ? largestMx : largestMy;
    // A maximum still 0 means every value of its column is 0: the scale then
    // has nothing to stretch.
    if (scale.kMax > 0.0) scale.sx = (family.width - 2 * kMargin) / scale.kMax;
    // Example for the X view (6255 by 4605): kMax 0.02 gives sx = 5255 / 0.02 = 262750, and mMax
    // 500 gives sy = 3605 / 500 = 7.21.
    if (scale.mMax > 0.0) scale.sy = (family.height - 2 * kMargin) / scale.mMax;
    return scale;
}

Point curvaturePosition(const CurvatureFamily& family, const CurvatureScale& scale, const CurvatureRecord& record)
{
    // Folded into the first quadrant: the sizes of the curvature and the moment.
    const Fit fit{{kMargin, family.height - kMargin}, scale.sx, -scale.sy};
    // With the scale above, K = 0.01 and M = 250 land at x = 500 + 2627.5 = 3127.5 and y = 4105 -
    // 1802.5 = 2302.5. Negative values land at the same point as positive ones.
    return fit(std::abs(curvatureOf(family, record)), std::abs(curvatureMoment(family, record)));
}

double curvatureLabelFactor(double kMax)
{
    double factor = kThousand;
    // The negated test also returns 1000 for a NaN maximum, not only for zero.
    if (!(kMax > 0.0)) return factor;
    while (factor * kMax < 1.0 && factor < kLargestFactor) factor *= kThousand;
    while (factor * kMax >= kLargestPlainLabel && factor > 1.0 / kLargestFactor) factor /= kThousand;
    // Example: kMax 2e-5 gives 0.02 at 1000, so the factor becomes 1e6 and the label reads 20. A
    // fall-back kMax of 500 gives 500000 at 1000, so the factor drops to 1 and the label reads
    // 500.
    return factor;
}

std::string curvatureFactorNote(const CurvatureFamily& family, double factor)
{
    // The family's note only decides the spacing: a space in thousandNote asks factorNote for the
    // spaced form.
    return factorNote(factor, std::string(family.thousandNote).find(' ') != std::string::npos);
}

std::vector<CurvatureRow> curvatureTable(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records)
{
    std::vector<CurvatureRow> rows;
    const std::size_t count = std::min(family.tableRows, records.size());
    // Computed from the table's rows only, so it can differ from the drawing's factor, which is
    // based on every record.
    const double factor = curvatureTableFactor(family, records);
    for (std::size_t r = 0; r < count; ++r) {
        rows.push_back({formatMask(curvatureMoment(family, records[r]), family.momentDecimals),
                        formatMask(factor * curvatureOf(family, records[r]), kTableCurvatureDecimals)});
    }
    return rows;
}

double curvatureTableFactor(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records)
{
    double kMax = 0.0;
    const std::size_t count = std::min(family.tableRows, records.size());
    // Uses the same row count as curvatureTable, so the factor matches the rows that are printed.
    for (std::size_t r = 0; r < count; ++r) kMax = std::max(kMax, std::abs(curvatureOf(family, records[r])));
    // A column of zeros has no digits to keep.
    return kMax > 0.0 ? curvatureLabelFactor(kMax) : 1.0;
}

std::string curvatureTableHeader(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records)
{
    // The note is built for the inverse of the factor: a table factor of 1e6 produces the note for
    // 1e-6, as in "CUR(x) x10^-6".
    const std::string note = factorNote(1.0 / curvatureTableFactor(family, records), false);
    // When factorNote returns nothing, the header is the family's plain text.
    return note.empty() ? std::string(family.curvatureHeader) : std::string(family.curvatureHeader) + " " + note;
}

std::optional<std::string> negligibleComponentNote(const CurvatureFamily& family,
                                                   const std::vector<CurvatureRecord>& records)
{
    if (family.component == CurvatureComponent::Combined) return std::nullopt;
    const double own = largest(records, family.component == CurvatureComponent::X ? &CurvatureRecord::mx
                                                                                  : &CurvatureRecord::my);
    const double resultant = largest(records, &CurvatureRecord::mtot);
    // A resultant of 0 or NaN gives no note. Example: a largest |Mx| of 0.02 against a largest
    // |Mtot| of 500 is 4e-5 of it, below 1e-4, so the X view gets the note.
    if (!(resultant > 0.0) || own > kNegligibleShare * resultant) return std::nullopt;
    const char* name = family.component == CurvatureComponent::X ? "Mx" : "My";
    char most[32];
    // Three significant digits keep a tiny leftover readable ("0.02", "1.5e-05"), where fixed
    // decimals would show zeros.
    std::snprintf(most, sizeof most, "%.3g", own);
    return fillIn(say("%1 è nullo entro la tolleranza del calcolo: al più %2, contro un momento risultante di %3 "
                      "(flessione attorno a un solo asse). Nessun diagramma di questa componente: si veda il "
                      "diagramma complessivo."),
                  {name, most, formatNumber(std::round(resultant))});
}

std::optional<Drawing> curvatureDrawing(const CurvatureFamily& family, const std::vector<CurvatureRecord>& records)
{
    // Too many records give no drawing at all, rather than a curve cut short.
    if (records.size() > family.mostRecords) return std::nullopt;
    Drawing d;
    d.width = family.width;
    d.height = family.height;
    const CurvatureScale scale = curvatureScale(family, records);
    // The curvature labels and the note under the axis share this factor; the moment labels are
    // divided by momentFactor instead.
    const double factor = curvatureLabelFactor(scale.kMax);
    const double momentFactor = thousandsFactor(scale.mMax);
    addDecorations(family, factor, momentFactor, d);
    // Consecutive records are joined, so n records give n - 1 segments, and fewer than two records
    // give none.
    for (std::size_t k = 1; k < records.size(); ++k) {
        d.shapes.push_back(Line{curvaturePosition(family, scale, records[k - 1]),
                                    curvaturePosition(family, scale, records[k]), family.curveColour,
                                    family.lineWidth});
    }
    // k counts from 1, so records firstCircle to n each get a circle, and a firstCircle above n
    // draws none.
    for (std::size_t k = family.firstCircle; k <= records.size(); ++k) {
        d.shapes.push_back(Circle{curvaturePosition(family, scale, records[k - 1]), kCircleRadius,
                                      family.circleColour, family.lineWidth});
    }
    // Example: a width of 6255 gives a step of 5255 / 7, about 750.7 twips between curvature
    // labels.
    const double step = (family.width - 2 * kMargin) / kLabelCount;
    const double rise = (family.height - 2 * kMargin) / kLabelCount;
    for (int i = 1; i <= kLabelCount; ++i) {
        d.shapes.push_back(Text{{family.curvatureLabelLeft + i * step, family.height - 450.0},
                                    formatMask(factor * i * scale.kMax / kLabelCount, kLabelDecimals), kRed,
                                    Anchor::TopLeft, kSmallTextPixels});
        // Moment labels rise from momentLabelBase by the same seventh of the plot height as the
        // points.
        d.shapes.push_back(Text{{family.momentLabelLeft, family.momentLabelBase - i * rise},
                                    formatMask(i * scale.mMax / kLabelCount / momentFactor, kLabelDecimals), kRed,
                                    Anchor::TopLeft, kSmallTextPixels});
    }
    return d;
}

std::string srssMessage(int languageCode)
{
    switch (languageCode) {
    case 1: return " Il diagramma Momento-Curvatura è ottenuto con il metodo SRSS.";
    case 2: return "The moment-curvature diagram is obtained by using the SRSS method.";
    case 3: return "El diagrama momento-curvatura se obtiene con el método SRSS.";
    // Codes other than 1, 2 and 3 give an empty text.
    default: return {};
    }
}

}  // namespace velmora
