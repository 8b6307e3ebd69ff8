// The main window's section view and ultimate-moment results: "Visualizza
// Sezione" and a click in the drawing area draw the section in `Picture1` and
// fill the area and centroid boxes; "Visualizza " beside "Momenti Ultmi"
// fills the seven result boxes from mom.out.
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "app/lang/language.h"
#include "app/ui/main/main_window.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/said.h"
#include "app/ui/section_area.h"
#include "app/pictures/section_picture.h"
#include "app/ui/analysis_process.h"
#include "app/ui/main/data_panel.h"
#include "app/ui/main/results_band.h"
#include "app/results/moment_boxes.h"

namespace velmora {

void MainWindow::showSection()
{
    const SectionView view = velmora::showSection(model_, data_->sectionPicture()->box());
    data_->sectionPicture()->setFigure(view.figure);
    if (view.properties) {
        const OutlineProperties& p = *view.properties;
        const std::pair<const char*, double> shown[] = {{"Text5(0)", p.xg}, {"Text6(1)", p.yg}, {"Text7", p.area}};
        for (const auto& [name, value] : shown)
            if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(name)))
                box->setText(QString::fromStdString(formatSectionProperty(value)));
    }
    if (!view.properties) {
        // No area and centroid of the outline now: none of an earlier one is left beside it.
        for (const char* name : {"Text5(0)", "Text6(1)", "Text7"})
            if (auto* box = findChild<QLineEdit*>(QString::fromLatin1(name))) box->clear();
    }
    if (view.dataError) showErrorMessage(this, tx(kSectionDataError));

}

void MainWindow::showUltimateMoments()
{
    const ResultCheck check = resultCheck({AnalysisCode::UltimateMoments}, AnalysisCode::UltimateMoments);
    if (!check.problem.empty()) {
        // Nothing of another run or of other data is left beside the data on screen.
        band_->refuseUltimate(QString::fromStdString(check.problem));
        showSolverMessage(QString::fromStdString(currentCaptions().text(15)), QString::fromStdString(check.problem),
                          false);
        return;
    }
    const UltimateReading reading =
        readUltimateMoments(std::filesystem::path(workingFolder().toStdU16String()), solver_->isRunning());
    if (!reading.moments) {
        // The boxes keep what they show: numbers of an earlier run must not
        // pass for the answer to the last request.
        showSolverMessage(QString::fromStdString(currentCaptions().text(15)), QString::fromStdString(reading.message),
                          false);
        return;
    }
    band_->showUltimate(ultimateTexts(*reading.moments), check.stamp);
}

}  // namespace velmora
