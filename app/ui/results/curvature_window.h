// The moment-curvature windows `Form3` (x component), `Form2` (y component)
// and `frmmomen` (combined, with the SRSS icon `Curvatura(1)`): one window
// made for one member of the family, its grid `CUR` and picture `Picture1`
// filled from cur.out.
#pragma once

#include <functional>
#include <vector>

#include "app/pictures/curvature_plot.h"
#include "app/ui/results/result_window.h"

class QLabel;

namespace velmora {

class DrawingView;
class ResultGrid;

class CurvatureWindow : public ResultWindow {
    Q_OBJECT
public:
    CurvatureWindow(CurvatureComponent component, QWidget* parent = nullptr);

    const CurvatureFamily& family() const { return family_; }

    // Reads cur.out and shows its table and diagram.

    // The records of the last diagram shown; empty before the first.
    const std::vector<CurvatureRecord>& records() const { return records_; }
    ResultGrid* grid() const { return grid_; }
    DrawingView* picture() const { return picture_; }
    // The note shown instead of the plot for a component that is zero.
    QLabel* negligibleNote() const { return negligible_; }

    // The note of the units under the plot, from the model's unit pair.
    void setUnits(const QString& unitPair);

    // The interface language's code (1 Italian, 2 English, 3 Spanish) for
    // the SRSS explanation; Italian when none is given.
    void setLanguageCode(std::function<int()> languageCode);
    // What a click on `Curvatura(1)` does: the SRSS explanation in a message
    // box, nothing in Spanish. Returns the text shown.
    QString explainSrss();

protected:
    bool readAndShow() override;

private:
    const CurvatureFamily& family_;
    ResultGrid* grid_ = nullptr;
    DrawingView* picture_ = nullptr;
    QLabel* units_ = nullptr;
    QLabel* negligible_ = nullptr;
    std::function<int()> languageCode_;
    std::vector<CurvatureRecord> records_;
};

}  // namespace velmora
