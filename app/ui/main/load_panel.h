// The load and the solution settings of the "Dati" area: the angle of the
// external action with its pictogram and the eccentricities ex and ey it
// gives, the axial force N with the unit beside it, the tolerance slider and
// the fibre divisions nd. Every edit goes into the model at once.
#pragma once

#include <QObject>
#include <QString>

#include "app/model/section_model.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;

namespace velmora {

class DirectionPicture;

class LoadPanel : public QObject {
    Q_OBJECT
public:
    enum class Help { Tolerance, Discretisation, Eccentricity };

    // Builds the controls into `area`, laid out in layout().
    LoadPanel(SectionModel& model, QWidget* area, QObject* owner);

    QGridLayout* layout() const { return layout_; }
    QLineEdit* axialForceBox() const { return axialForceBox_; }
    QLineEdit* angleBox() const { return angleBox_; }

    // The eccentricities and the pictogram follow the angle the box shows.
    void applyAngle();
    // The unit pair beside N.
    void showUnits();
    // A project just loaded: the load and settings as saved (ex and ey the
    // project's own), and the force unit alone beside N.
    void showModel();
    void showForceUnit();

signals:
    void helpWanted(velmora::LoadPanel::Help help);
    // N, nd, ex or ey shows another text.
    void loadTextChanged();

private:
    void sliderMoved(int position);
    void ndEdited(const QString& text);

    SectionModel& model_;
    QWidget* area_ = nullptr;
    QGridLayout* layout_ = nullptr;
    QLineEdit* angleBox_ = nullptr;
    DirectionPicture* directionPicture_ = nullptr;
    QLineEdit* exBox_ = nullptr;
    QLineEdit* eyBox_ = nullptr;
    QLineEdit* axialForceBox_ = nullptr;
    QLabel* unitLabel_ = nullptr;
    QSlider* toleranceSlider_ = nullptr;
    QLabel* toleranceLabel_ = nullptr;
    QLineEdit* ndBox_ = nullptr;
    QString acceptedNd_;   // nd as last accepted, put back over a refused edit
};

}  // namespace velmora
