// The interaction domain window `frmdominio`: the 60 points of dom.out in the
// grid `Dominio`, the domain plotted in `Picture1` with the check point typed
// under "VERIFICA", and the check judged: how far the check moments use the
// domain along their own direction.
#pragma once

#include <optional>

#include "app/pictures/domain_plot.h"
#include "app/ui/results/result_window.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora {

class DrawingView;
class ResultGrid;

class DomainWindow : public ResultWindow {
    Q_OBJECT
public:
    explicit DomainWindow(QWidget* parent = nullptr);

    // Reads dom.out and draws the domain with the check values of `Text1`
    // and `Text2` ("VISUALIZZA" does the same).

    // The last drawing shown; nothing before the first.
    const std::optional<DomainView>& view() const { return view_; }
    ResultGrid* grid() const { return grid_; }
    DrawingView* picture() const { return picture_; }

    // The note of the moments' units under the plot ("N mm"), from the
    // model's unit pair; hidden when the pair says nothing.
    void setUnits(const QString& unitPair);

protected:
    bool readAndShow() override;

private:
    ResultGrid* grid_ = nullptr;
    DrawingView* picture_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* step_ = nullptr;
    QLabel* units_ = nullptr;
    QLabel* label5_ = nullptr;
    std::optional<DomainView> view_;
};

}  // namespace velmora
