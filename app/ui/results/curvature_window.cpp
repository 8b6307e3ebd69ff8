/*
 * Shows one curvature component as a table of moments and curvatures beside its diagram, following
 * a family description chosen in the constructor. readAndShow reads the cur.out records from the
 * window's folder and builds the drawing and the table rows from them. It then either presents
 * them or tells why there is no result, and a component reported as negligible replaces the
 * diagram with a note. An optional icon opens an explanation in the language returned by the
 * callback given through setLanguageCode.
 */
#include "app/ui/results/curvature_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QVBoxLayout>

#include "app/results/result_messages.h"
#include "app/ui/dialogs/entry_dialog.h"
#include "app/ui/drawing_view.h"
#include "app/ui/results/result_grid.h"
#include "app/ui/said.h"

namespace velmora {

namespace {

constexpr int kIconPixels = 32;

}  // namespace

CurvatureWindow::CurvatureWindow(CurvatureComponent component, QWidget* parent)
    : ResultWindow(parent), family_(curvatureFamily(component))
{
    setObjectName(QString::fromLatin1(family_.windowName));
    sayTitle(this, family_.caption);

    grid_ = new ResultGrid(QStringLiteral("CUR"),
                           {QString::fromLatin1(family_.momentHeader), QString::fromLatin1(family_.curvatureHeader)},
                           this);
    // The grid starts with family_.tableRows empty rows, before any result has been read.
    grid_->setRows({}, static_cast<int>(family_.tableRows));
    grid_->setMinimumWidth(240);

    picture_ = new DrawingView(family_.width, family_.height, this);
    sayToolTip(picture_,
               "Momenti e curvature negativi sono disegnati col loro valore assoluto: il diagramma è ribaltato nel "
               "primo quadrante. Le etichette delle curvature sono moltiplicate per il fattore indicato sotto l'asse. "
               "Tasto destro: salva il grafico come PNG.");
    units_ = new QLabel(this);
    units_->setObjectName(QStringLiteral("UnitNote"));
    units_->hide();

    auto* left = new QVBoxLayout;
    left->addWidget(grid_, 1);
    // Only families that ask for it get the icon, and its click opens the explanation.
    if (family_.srssIcon) {
        auto* icon = new ClickLabel(this);
        icon->setObjectName(QStringLiteral("Curvatura(1)"));
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kIconPixels, kIconPixels));
        icon->setCursor(Qt::PointingHandCursor);
        sayToolTip(icon, "Metodo SRSS");
        left->addWidget(icon, 0, Qt::AlignLeft);
        connect(icon, &ClickLabel::clicked, this, &CurvatureWindow::explainSrss);
    }
    negligible_ = new QLabel(this);
    negligible_->setObjectName(QStringLiteral("NegligibleComponent"));
    negligible_->setWordWrap(true);
    negligible_->setAlignment(Qt::AlignCenter);
    negligible_->setMinimumWidth(360);
    negligible_->hide();
    auto* right = new QVBoxLayout;
    right->addWidget(picture_, 1);
    right->addWidget(negligible_, 1);
    right->addWidget(units_);
    auto* layout = new QHBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addLayout(right, 1);
}

void CurvatureWindow::setUnits(const QString& unitPair)
{
    // When the pair is not recognised the note is hidden.
    const auto names = unitNames(unitPair.toStdString());
    units_->setVisible(names.has_value());
    if (names) {
        const QString force = QString::fromStdString(names->force);
        const QString length = QString::fromStdString(names->length);
        units_->setText(tx("M in %1 %2, χ in 1/%2").arg(force, length));
    }
}

void CurvatureWindow::setLanguageCode(std::function<int()> languageCode)
{
    languageCode_ = std::move(languageCode);
}

QString CurvatureWindow::explainSrss()
{
    // Language 1 is used when no callback was set; an empty message opens no box, and the text is
    // returned either way.
    const QString text = QString::fromStdString(srssMessage(languageCode_ ? languageCode_() : 1));
    if (!text.isEmpty()) {
        auto* box = new QMessageBox(QMessageBox::Information, windowTitle(), text, QMessageBox::Ok, this);
        box->setObjectName(QStringLiteral("SrssMessage"));
        // open() returns at once, and the box deletes itself when it is closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    }
    return text;
}

bool CurvatureWindow::readAndShow()
{
    // The reader is told whether the solver is still running; any status other than ok becomes the
    // message from recordsStatusMessage.
    const CurvatureRecords read = readCurvatureRecords(folder(), solverRunning());
    if (!read.ok()) {
        tellNoResult(QString::fromStdString(recordsStatusMessage(read.status, "cur.out")));
        return false;
    }
    std::optional<Drawing> drawing = curvatureDrawing(family_, read.records);
    // No drawing means more records than family_.mostRecords; the message gives both counts.
    if (!drawing) {
        tellNoResult(tx("Nessun diagramma disponibile: cur.out ha %1 record, più dei %2 che questa "
                        "finestra può mostrare.")
                         .arg(read.records.size())
                         .arg(family_.mostRecords));
        return false;
    }
    std::vector<QStringList> rows;
    for (const CurvatureRow& row : curvatureTable(family_, read.records))
        rows.push_back({QString::fromStdString(row.moment), QString::fromStdString(row.curvature)});
    // The curvature header is rebuilt from the records on each read, while the moment header stays
    // fixed.
    grid_->setHorizontalHeaderLabels({QString::fromLatin1(family_.momentHeader),
                                      QString::fromStdString(curvatureTableHeader(family_, read.records))});
    grid_->setRows(rows, static_cast<int>(family_.tableRows));
    picture_->setDrawing(std::move(*drawing));
    // A component that is only the solver's rounding is not drawn at full height.
    const auto negligible = negligibleComponentNote(family_, read.records);
    picture_->setVisible(!negligible);
    negligible_->setVisible(negligible.has_value());
    if (negligible) negligible_->setText(QString::fromStdString(*negligible));
    // Records are stored only after a successful read, so a failed read keeps the last ones.
    records_ = read.records;
    presentResult();
    return true;
}

}  // namespace velmora
