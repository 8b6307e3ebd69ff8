// Small windows shared by the data-entry dialogs, with their pictures drawn
// on the spot: no bitmap files travel with the program.
#include "app/ui/dialogs/entry_dialog.h"

#include "app/ui/said.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace velmora {

namespace {

const char* const kSteelNote = "Per l'acciaio puoi utilizzare solo i primi 5 tipi di legame.";

}  // namespace

EntryDialog::EntryDialog(const QString& objectName, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint)
{
    setObjectName(objectName);
    setWindowTitle(objectName);
}

void EntryDialog::closeEvent(QCloseEvent* event)
{
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void EntryDialog::paintEvent(QPaintEvent* event)
{
    // Without a title bar the dialog draws its own edge, to stand apart from
    // the main window behind it.
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

const char* const kOwnReturn = "velmoraOwnReturn";

}  // namespace

void EntryDialog::showEvent(QShowEvent* event)
{
    // What the dialog holds when it comes on the screen is what "Annulla" restores.
    if (!event->spontaneous() && model_) opened_ = *model_;
    QDialog::showEvent(event);
}

bool EntryDialog::hasUnconfirmedEdits() const
{
    return isVisible() && model_ && opened_ && sameGroup_ && !sameGroup_(*model_, *opened_);
}

void EntryDialog::takeDataAsOpened()
{
    if (isVisible() && model_) opened_ = *model_;
}

void EntryDialog::cancel()
{
    if (model_ && opened_ && copyGroup_) {
        copyGroup_(*model_, *opened_);
        if (reload_) reload_();
    }
    opened_.reset();
    QDialog::reject();
    emit cancelled();
}

void EntryDialog::reject()
{
    // Escape is "Annulla".
    cancel();
}

void EntryDialog::keepReturn(QWidget* box) { box->setProperty(kOwnReturn, true); }

void EntryDialog::keyPressEvent(QKeyEvent* event)
{
    const bool isReturn = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (isReturn && focusWidget() && focusWidget()->property(kOwnReturn).toBool()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QPushButton* EntryDialog::makeCancelButton()
{
    auto* button = new QPushButton(this);
    sayText(button, "Annulla");
    button->setObjectName(QStringLiteral("Annulla"));
    button->setAutoDefault(false);
    button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    sayToolTip(button, "Chiude senza usare le modifiche: tornano i dati di quando è stata aperta (Esc, Alt+A)");
    connect(button, &QPushButton::clicked, this, &EntryDialog::cancel);
    return button;
}

void EntryDialog::setConfirmButton(QPushButton* button)
{
    button->setDefault(true);
    button->setShortcut(QKeySequence(Qt::ALT | Qt::Key_C));
}

void showErrorMessage(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Velmora"), text, QMessageBox::Ok,
                    parent);
    box.setObjectName(QStringLiteral("ErrorMessage"));
    box.exec();
}

namespace {

// Moves a window so that its frame is centred on `over`, kept on the screen.
void centreOn(QWidget* window, const QWidget* over)
{
    QRect placed(QPoint(0, 0), window->frameGeometry().size().expandedTo(window->size()));
    placed.moveCenter(over->frameGeometry().center());
    if (const QScreen* screen = over->screen()) {
        const QRect free = screen->availableGeometry();
        placed.moveLeft(std::max(free.left(), std::min(placed.left(), free.right() + 1 - placed.width())));
        placed.moveTop(std::max(free.top(), std::min(placed.top(), free.bottom() + 1 - placed.height())));
    }
    // move() places the frame's top left corner.
    window->move(placed.topLeft());
}

}  // namespace

void showCentred(QWidget* window)
{
    QWidget* over = window->parentWidget();
    while (over && over->parentWidget())
        over = over->parentWidget();
    if (over)
        centreOn(window, over);
    window->show();
    // The frame is known once the window is shown: centre it again with it.
    if (over)
        centreOn(window, over);
    window->raise();
    window->activateWindow();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

ClickLabel* makeHelpIcon(const QString& objectName, QWidget* parent)
{
    constexpr int kIconSize = 22;
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 70, 160), 1.5));
        p.setBrush(QColor(225, 236, 250));
        p.drawEllipse(QRectF(1, 1, kIconSize - 2, kIconSize - 2));
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(14);
        p.setFont(font);
        p.drawText(QRect(0, 0, kIconSize, kIconSize), Qt::AlignCenter, QStringLiteral("?"));
    }
    auto* icon = new ClickLabel(parent);
    icon->setObjectName(objectName);
    icon->setPixmap(pixmap);
    icon->setFixedSize(kIconSize, kIconSize);
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

PictureWindow::PictureWindow(const QString& objectName, const QString& caption, QSize size,
                             Painter paint, QWidget* parent)
    : QWidget(parent, Qt::Window), paint_(std::move(paint))
{
    setObjectName(objectName);
    sayTitle(this, caption.toUtf8().constData());
    setFixedSize(size);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    paint_(p, rect());
}

namespace {

const QColor kInk(30, 30, 30);
const QColor kConcrete(200, 200, 200);
const QColor kLawLine(200, 0, 0);

// Strain to the right, stress upwards, origin at `origin` inside `area`.
void drawAxes(QPainter& p, const QRectF& area, QPointF origin)
{
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(area.left(), origin.y()), QPointF(area.right(), origin.y()));
    p.drawLine(QPointF(origin.x(), area.bottom()), QPointF(origin.x(), area.top()));
    p.drawText(QPointF(area.right() - 10, origin.y() + 14), QStringLiteral("ε"));
    p.drawText(QPointF(origin.x() + 4, area.top() + 10), QStringLiteral("σ"));
}

// One law shape as a polyline of (strain, stress) fractions of the plot.
// `at` places the origin as fractions of the plot (concrete: low left).
void drawLawSketch(QPainter& p, const QRectF& cell, const QString& title,
                   const std::vector<QPointF>& shape, QPointF at = QPointF(0.18, 0.78))
{
    const QRectF area = cell.adjusted(14, 24, -10, -10);
    const QPointF origin(area.left() + at.x() * area.width(), area.top() + at.y() * area.height());
    p.setPen(QPen(QColor(160, 160, 160), 1));
    p.drawRect(cell.adjusted(3, 3, -3, -3));
    p.setPen(kInk);
    p.drawText(cell.adjusted(8, 6, -8, 0), Qt::AlignLeft | Qt::AlignTop, title);
    drawAxes(p, area, origin);
    QPainterPath path;
    const double sx = 0.8 * area.width();
    const double sy = 0.75 * area.height();
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const QPointF at(origin.x() + shape[i].x() * sx, origin.y() - shape[i].y() * sy);
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    p.setPen(QPen(kLawLine, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Stress of the parabola of the concrete laws 6 and 7, as a fraction of fc,
// at a fraction t of the strain 0.002 where it peaks.
double parabolaFraction(double t) { return 2.0 * t - t * t; }

std::vector<QPointF> parabolaThen(QPointF end)
{
    std::vector<QPointF> shape;
    constexpr int kSteps = 16;
    constexpr double kPeakStrain = 0.6;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = double(i) / kSteps;
        shape.emplace_back(kPeakStrain * t, parabolaFraction(t));
    }
    shape.push_back(end);
    return shape;
}

// Confined concrete after Mander: sigma / f'cc for x = eps / eps0.
double manderFraction(double x, double r) { return x * r / (r - 1.0 + std::pow(x, r)); }

void paintOutlineHelp(QPainter& p, const QRect& r)
{
    // An L-shaped outline with its vertices numbered counter-clockwise.
    const std::vector<QPointF> outline{{0, 0}, {4, 0}, {4, 1.2}, {1.4, 1.2}, {1.4, 3}, {0, 3}};
    const double scale = 70.0;
    const QPointF origin(r.left() + 90, r.bottom() - 60);
    auto at = [&](QPointF v) { return QPointF(origin.x() + v.x() * scale, origin.y() - v.y() * scale); };
    QPolygonF polygon;
    for (const QPointF& v : outline)
        polygon << at(v);
    p.setPen(QPen(kInk, 2));
    p.setBrush(kConcrete);
    p.drawPolygon(polygon);
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(origin.x() - 30, origin.y()), QPointF(r.right() - 20, origin.y()));
    p.drawLine(QPointF(origin.x(), origin.y() + 30), QPointF(origin.x(), r.top() + 20));
    p.drawText(QPointF(r.right() - 30, origin.y() + 18), QStringLiteral("X"));
    p.drawText(QPointF(origin.x() - 18, r.top() + 30), QStringLiteral("Y"));
    QFont font = p.font();
    font.setBold(true);
    p.setFont(font);
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const QPointF v = at(outline[i]);
        p.setBrush(QColor(0, 70, 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(v, 4, 4);
        p.setPen(QColor(0, 70, 160));
        p.drawText(QRectF(v.x() + 6, v.y() - 20, 24, 18), Qt::AlignLeft, QString::number(i + 1));
    }
    // The sense of numbering: a counter-clockwise arrow in the middle.
    const QRectF turn(at({2.2, 0.2}).x(), at({2.2, 1.0}).y(), 0.8 * scale, 0.8 * scale);
    p.setPen(QPen(kLawLine, 2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(turn, -60 * 16, 300 * 16);
    // Arrow head where the arc ends (240 degrees), along its counter-clockwise tangent.
    const double end = 240.0 * M_PI / 180.0;
    const QPointF tip(turn.center().x() + 0.5 * turn.width() * std::cos(end),
                      turn.center().y() - 0.5 * turn.height() * std::sin(end));
    const double heading = std::atan2(-std::cos(end), -std::sin(end));   // screen y grows downwards
    for (double side : {-0.5, 0.5}) {
        const double back = heading + M_PI + side;
        p.drawLine(tip, tip + QPointF(10 * std::cos(back), 10 * std::sin(back)));
    }
}

void paintLawHelp(QPainter& p, const QRect& r)
{
    const std::vector<std::vector<QPointF>> shapes{
        {{-0.08, -0.1}, {0.7, 0.85}},
        {{-0.15, -0.2}, {0.45, 0.7}, {1.0, 0.7}},
        {{0, 0}, {0.4, 0.6}, {1.0, 0.85}},
        {{0.03, 0}, {0.3, 0.5}, {0.65, 0.5}, {1.0, 0.85}},
        {{0.03, 0}, {0.3, 0.45}, {0.65, 0.7}, {1.0, 0.9}},
        parabolaThen({1.0, 1.0}),
        parabolaThen({1.0, 0.7}),
        {},
    };
    // Zero stress up to a strain of 0.001, then the curve after Mander.
    std::vector<QPointF> confined{{0, 0}, {0.033, 0}};
    constexpr double kShapeRatio = 2.2;
    for (int i = 1; i <= 30; ++i) {
        const double x = 0.1 * i;
        confined.emplace_back(0.33 * x, 0.9 * manderFraction(x, kShapeRatio));
    }
    const char* const titles[] = {
        "1  lineare",           "2  elastico - costante",
        "3  bilineare",         "4  elastico - costante - lineare",
        "5  trilineare",        "6  parabola - rettangolo",
        "7  parabola - lineare", "8  cls confinato (Mander)",
    };
    constexpr int kColumns = 4;
    const double w = r.width() / double(kColumns);
    const double h = r.height() / 2.0;
    for (int k = 0; k < 8; ++k) {
        const QRectF cell(r.left() + (k % kColumns) * w, r.top() + (k / kColumns) * h, w, h);
        drawLawSketch(p, cell, tx(titles[k]), k == 7 ? confined : shapes[k]);
    }
}

void paintSteelLawHelp(QPainter& p, const QRect& r)
{
    // Steel laws are odd in the strain: each shape runs through the origin
    // and repeats, turned over, in tension (fy = E1 * Eps 1).
    constexpr double kHalfHeight = 0.6;   // both halves fit the plot around the centre
    auto odd = [](const std::vector<QPointF>& compression) {
        std::vector<QPointF> shape;
        for (auto it = compression.rbegin(); it != compression.rend(); ++it)
            shape.emplace_back(-it->x(), -kHalfHeight * it->y());
        shape.emplace_back(0, 0);
        for (const QPointF& point : compression)
            shape.emplace_back(point.x(), kHalfHeight * point.y());
        return shape;
    };
    const std::vector<std::vector<QPointF>> shapes{
        odd({{0.45, 0.8}}),
        odd({{0.2, 0.6}, {0.45, 0.6}}),
        odd({{0.2, 0.6}, {0.45, 0.8}}),
        odd({{0.15, 0.5}, {0.3, 0.5}, {0.45, 0.8}}),
        odd({{0.12, 0.45}, {0.28, 0.65}, {0.45, 0.85}}),
    };
    const char* const titles[] = {
        "1  lineare",
        "2  elasto-plastico",
        "3  bilineare con incrudimento",
        "4  elastico - costante - lineare",
        "5  trilineare",
    };
    constexpr int kLaws = 5;
    const double w = r.width() / double(kLaws);
    for (int k = 0; k < kLaws; ++k) {
        const QRectF cell(r.left() + k * w, r.top(), w, r.height());
        drawLawSketch(p, cell, tx(titles[k]), shapes[k], QPointF(0.5, 0.5));
    }
}

void paintConfinedConcrete(QPainter& p, const QRect& r)
{
    const QRectF area = QRectF(r).adjusted(50, 40, -30, -50);
    const QPointF origin(area.left(), area.bottom());
    drawAxes(p, QRectF(area.left() - 20, area.top() - 20, area.width() + 20, area.height() + 40),
             origin);
    constexpr double kShapeRatio = 2.2;   // r = Ec / (Ec - Esec), drawn for a typical case
    constexpr double kStrainSpan = 3.0;   // strain axis up to three times eps0
    auto at = [&](double x, double s) {
        return QPointF(origin.x() + x / kStrainSpan * area.width(),
                       origin.y() - s * 0.85 * area.height());
    };
    QPainterPath curve;
    curve.moveTo(at(0, 0));
    for (int i = 1; i <= 120; ++i) {
        const double x = kStrainSpan * i / 120.0;
        curve.lineTo(at(x, manderFraction(x, kShapeRatio)));
    }
    p.setPen(QPen(kLawLine, 2));
    p.drawPath(curve);
    // Tangent modulus at the origin, the peak and the strain at the peak.
    const double tangentSlope = kShapeRatio / (kShapeRatio - 1.0);
    p.setPen(QPen(QColor(0, 70, 160), 1, Qt::DashLine));
    p.drawLine(at(0, 0), at(0.75 / tangentSlope, 0.75));
    p.drawLine(at(0, 1), at(1, 1));
    p.drawLine(at(1, 0), at(1, 1));
    p.setPen(QColor(0, 70, 160));
    p.drawText(at(0.75 / tangentSlope, 0.75) + QPointF(-30, -6), QStringLiteral("Ec"));
    p.drawText(at(0, 1) + QPointF(-40, 4), QStringLiteral("f'cc"));
    p.drawText(at(1, 0) + QPointF(-14, 18), QStringLiteral("Eps0"));
}

}  // namespace

PictureWindow* makeOutlineHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpVertici"), QStringLiteral("I.Q."), QSize(460, 340),
                             paintOutlineHelp, parent);
}

PictureWindow* makeLawHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpLegame"), QStringLiteral("Help Legame Costitutivo"),
                             QSize(900, 330), paintLawHelp, parent);
}

PictureWindow* makeSteelLawHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpLegameAcciaio"), QStringLiteral("Help Legame Costitutivo"),
                             QSize(1000, 260), paintSteelLawHelp, parent);
}

PictureWindow* makeConfinedConcreteWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("Legame8"), QStringLiteral("Calcestruzzo confinato"),
                             QSize(420, 320), paintConfinedConcrete, parent);
}

SteelNoteWindow::SteelNoteWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("NotaAcciaio"));
    sayTitle(this, "Acciaio");
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(this);
    sayText(text, kSteelNote);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);
    text->setMinimumWidth(260);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Command1"));
    // Not a default button: the Enter that applied the law type in the steel
    // dialog must not reach it and close the note at once.
    ok->setAutoDefault(false);
    layout->addWidget(text);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    connect(ok, &QPushButton::clicked, this, &QDialog::hide);
}

QString SteelNoteWindow::noteText()
{
    return tx(kSteelNote);
}

}  // namespace velmora
