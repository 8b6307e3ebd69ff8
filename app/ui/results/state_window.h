// The window "Stato ultimo": the accepted state of the last ultimate-moment
// (or moment-curvature) run drawn from stato.out, the section on the left and
// the strain diagram on the right, with the summary lines under them. The
// shapes come from state_picture.h; the widgets here only paint them, show a
// bar's numbers under the pointer and save the picture as PNG.
#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

#include "app/model/run_stamp.h"
#include "app/pictures/state_picture.h"

class QLabel;
class QPainter;

namespace velmora {

// The room of a panel with its top-left corner at `at`, in pixels (15 twips
// a pixel): its drawing is painted there at its own size. The report prints
// the same panels this way.
QRectF statePanelRoom(const Drawing& panel, Point at);

// The picture: rebuilt from the state at every size, painted from its shapes.
class UltimateStatePicture : public QWidget {
    Q_OBJECT
public:
    explicit UltimateStatePicture(QWidget* parent = nullptr);

    void setState(UltimateState state, StateUnits units, double barRadius);
    void clear();
    bool hasState() const { return hasState_; }
    const UltimateState& state() const { return state_; }

    // The shapes as they are for the current size.
    const Drawing& sectionShapes() const { return section_; }
    const Drawing& strainShapes() const { return strains_; }
    // The lines under the panels.
    const std::vector<std::string>& summary() const { return summary_; }
    // Where a point in twips of either panel lies in the widget.
    QPointF sectionToWidget(Point p) const;
    QPointF strainsToWidget(Point p) const;

    // The bar under a widget point (either panel), or -1; its hover text.
    int barAtPixel(QPointF p) const;
    QString hoverText(QPointF p) const;

    // The picture as on screen, written to `path`; false when it cannot be written.
    bool savePng(const QString& path);

    QSize sizeHint() const override { return {960, 640}; }
    QSize minimumSizeHint() const override { return {480, 360}; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void rebuild();

    bool hasState_ = false;
    UltimateState state_;
    StateUnits units_;
    double barRadius_ = kPolygonBarRadius;
    StateLayout layout_;
    Drawing section_, strains_;
    std::vector<std::string> summary_;
};

class StatoUltimo : public QWidget {
    Q_OBJECT
public:
    explicit StatoUltimo(QWidget* parent = nullptr);

    // Draws stato.out of `folder` when the last request wrote it; otherwise
    // says why there is nothing to show.
    // `check` is the main window's answer for the run behind the files: a
    // problem is shown instead of the picture.
    void showFolder(const QString& folder, bool solverRunning, const StateUnits& units, double barRadius,
                    const ResultCheck& check = {});
    // Takes the picture off the screen while the model differs from the run
    // it belongs to, with a note naming that run's data; shows it again when
    // the data are those of the run once more.
    void holdAgainst(const SectionModel& model);
    QLabel* heading() const { return heading_; }

    // Draws a state already read (a service state of the load-case table).
    // `stamp` names the run the state belongs to (its heading), when known.
    void showState(const UltimateState& state, const StateUnits& units, double barRadius,
                   const std::optional<RunStamp>& stamp = std::nullopt);
    // Says why there is nothing to show; the picture is cleared.
    void showMessage(const QString& text);

    UltimateStatePicture* picture() const { return picture_; }
    QLabel* message() const { return message_; }

protected:
    // The heading in the language just chosen.
    void changeEvent(QEvent* event) override;

private:
    void showHeading();

    QLabel* message_ = nullptr;
    QLabel* heading_ = nullptr;
    UltimateStatePicture* picture_ = nullptr;
    std::optional<RunStamp> shown_;
};

}  // namespace velmora
