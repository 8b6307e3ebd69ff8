/*
 * Draws an ultimate state and shows it in a window. UltimateStatePicture keeps the state and
 * rebuilds the section drawing, strain drawing and summary lines from it on every resize or
 * language change, then paints them. Its tooltips come from finding the bar under the pointer in
 * whichever panel lies there. StatoUltimo puts a heading and a message label around the picture.
 * showFolder checks the run and reads the state file, then hands the state to showState, or shows
 * a message on any failure. holdAgainst swaps the picture for a note while the model differs from
 * the stamped run.
 */
#include "app/ui/results/state_window.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>

#include "app/results/result_messages.h"
#include "app/ui/drawing_view.h"
#include "exchange/working_folder.h"
#include "app/ui/said.h"

namespace velmora {

namespace {

constexpr int kSummaryLines = 5;
// A bar is found under the pointer within this many pixels of its centre.
constexpr double kHoverSlackPx = 6.0;

// Panel points are in twips and are turned into pixels, then moved by the panel's corner. At 15
// twips a pixel, (1500, 300) in a panel whose corner is at (10, 20) lands at (110, 40).
QPointF toWidget(Point at, Point p) { return {at.x + p.x / kTwipsPerPixel, at.y + p.y / kTwipsPerPixel}; }

}  // namespace

QRectF statePanelRoom(const Drawing& panel, Point at)
{
    return {at.x, at.y, panel.width / kTwipsPerPixel, panel.height / kTwipsPerPixel};
}

UltimateStatePicture::UltimateStatePicture(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Picture1"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMouseTracking(true);
}

// Takes everything by value and moves it in, then rebuilds at once, so the drawings always match
// the last state given.
void UltimateStatePicture::setState(UltimateState state, StateUnits units, double barRadius)
{
    state_ = std::move(state);
    units_ = std::move(units);
    barRadius_ = barRadius;
    hasState_ = true;
    rebuild();
}

void UltimateStatePicture::clear()
{
    hasState_ = false;
    rebuild();
}

// The layout depends on the widget's current size, so this runs again on every resize. The panels
// and summary are remade from the stored state, not scaled.
void UltimateStatePicture::rebuild()
{
    const QFontMetricsF metrics(font());
    // The layout is computed even without a state, so the panel corners are always defined.
    layout_ = layoutStatePanels(width(), height(), kSummaryLines, metrics.height());
    if (hasState_) {
        section_ = sectionPanel(state_, layout_.section, barRadius_);
        strains_ = strainPanel(state_, layout_.strains, units_);
        summary_ = stateSummary(state_, units_);
    } else {
        // Without a state the shape getters return empty drawings and the summary is empty.
        section_ = strains_ = Drawing{};
        summary_.clear();
    }
    update();
}

QPointF UltimateStatePicture::sectionToWidget(Point p) const { return toWidget(layout_.sectionAt, p); }
QPointF UltimateStatePicture::strainsToWidget(Point p) const { return toWidget(layout_.strainsAt, p); }

int UltimateStatePicture::barAtPixel(QPointF p) const
{
    if (!hasState_) return -1;
    // The hover distance of 6 pixels is turned into twips, because barAt works in panel
    // coordinates.
    const double slack = kHoverSlackPx * kTwipsPerPixel;
    const auto inPanel = [&](Point at) {
        return Point{(p.x() - at.x) * kTwipsPerPixel, (p.y() - at.y) * kTwipsPerPixel};
    };
    // A point left of the strain panel's corner is searched in the section panel and any other
    // point in the strain panel. Points outside both panels are still searched there, with the
    // slack deciding.
    const int bar = p.x() < layout_.strainsAt.x ? barAt(section_, inPanel(layout_.sectionAt), slack)
                                                : barAt(strains_, inPanel(layout_.strainsAt), slack);
    return bar;
}

QString UltimateStatePicture::hoverText(QPointF p) const
{
    const int bar = barAtPixel(p);
    // -1 means no bar, which gives an empty text; event() then hides the tooltip.
    return bar < 0 ? QString() : QString::fromStdString(barDescription(state_, bar, units_));
}

bool UltimateStatePicture::savePng(const QString& path) { return grab().save(path, "PNG"); }

bool UltimateStatePicture::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QString text = hoverText(help->pos());
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        // The tooltip event is consumed here in every case, so the base class never shows a
        // tooltip of its own.
        return true;
    }
    // Captions and summary in the language just chosen.
    if (event->type() == QEvent::LanguageChange && hasState_) {
        // Rebuilding remakes the captions and summary, which carry translated words.
        rebuild();
        update();
    }
    return QWidget::event(event);
}

void UltimateStatePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (!hasState_) return;
    // Each drawing is painted at its own size in the room given by its corner and its size in
    // pixels.
    paintDrawing(painter, section_, statePanelRoom(section_, layout_.sectionAt), font());
    paintDrawing(painter, strains_, statePanelRoom(strains_, layout_.strainsAt), font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QFontMetricsF metrics(font());
    // drawText places text by its baseline, so the ascent is added to put the top of the first
    // line at summaryAt.y.
    double y = layout_.summaryAt.y + metrics.ascent();
    for (const std::string& line : summary_) {
        painter.drawText(QPointF(layout_.summaryAt.x, y), QString::fromStdString(line));
        y += layout_.summaryLineHeight;
    }
}

void UltimateStatePicture::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    rebuild();
}

void UltimateStatePicture::contextMenuEvent(QContextMenuEvent* event)
{
    offerPngSave(this, event->globalPos(), tx("Salva immagine come PNG..."),
                 QStringLiteral("stato_ultimo.png"));
}

StatoUltimo::StatoUltimo(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("StatoUltimo"));
    sayTitle(this, "Stato ultimo");
    auto* layout = new QVBoxLayout(this);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Label1"));
    message_->setWordWrap(true);
    message_->hide();
    heading_ = new QLabel(this);
    heading_->setObjectName(QStringLiteral("ResultHeading"));
    heading_->setWordWrap(true);
    heading_->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    heading_->hide();
    picture_ = new UltimateStatePicture(this);
    layout->addWidget(heading_);
    layout->addWidget(message_);
    layout->addWidget(picture_, 1);
    resize(960, 660);
}

void StatoUltimo::showMessage(const QString& text)
{
    // Clearing the stamp makes holdAgainst a no-op until a new state is shown.
    shown_.reset();
    heading_->hide();
    picture_->clear();
    message_->setText(text);
    message_->show();
}

void StatoUltimo::showFolder(const QString& folder, bool solverRunning, const StateUnits& units, double barRadius,
                            const ResultCheck& check)
{
    // A problem reported for the run wins over the files: they are not read at all.
    if (!check.problem.empty()) {
        showMessage(QString::fromStdString(check.problem));
        return;
    }
    const std::filesystem::path where = folder.toStdString();
    // Any state other than Ready, such as a running solver or a missing file, ends in a message
    // instead of a picture.
    const ResultState state = resultState(where, kStateFileName, solverRunning);
    if (state != ResultState::Ready) {
        showMessage(QString::fromUtf8(resultStateMessage(state, kStateFileName)));
        return;
    }
    const auto text = readWholeFile(findExchangeFile(where, kStateFileName));
    // An unreadable file and a text that is not a state both end in the same message.
    const auto read = text ? readUltimateState(*text) : std::nullopt;
    if (!read) {
        showMessage(tx("Nessun risultato disponibile: il file %1 non contiene uno stato della sezione.")
                        .arg(QString::fromLatin1(kStateFileName)));
        return;
    }
    showState(*read, units, barRadius, check.stamp);
}

void StatoUltimo::showState(const UltimateState& state, const StateUnits& units, double barRadius,
                            const std::optional<RunStamp>& stamp)
{
    message_->hide();
    picture_->setState(state, units, barRadius);
    picture_->show();
    // A state without a stamp is shown without a heading, and holdAgainst then leaves it alone.
    shown_ = stamp;
    heading_->setVisible(shown_.has_value());
    showHeading();
}

void StatoUltimo::showHeading()
{
    // With no stamp the heading text is left as it was; it is hidden in that case anyway.
    if (shown_) heading_->setText(tx("Stato ultimo per %1").arg(QString::fromStdString(belongsToText(*shown_))));
}

void StatoUltimo::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) showHeading();
    QWidget::changeEvent(event);
}

void StatoUltimo::holdAgainst(const SectionModel& model)
{
    if (!shown_) return;
    const std::vector<std::string> changes = changesSince(*shown_, model);
    // The picture and the note trade places. When the model returns to the run's data the picture
    // comes back and the note is hidden, keeping its old text.
    picture_->setVisible(changes.empty());
    message_->setVisible(!changes.empty());
    if (!changes.empty()) message_->setText(QString::fromStdString(staleNote(*shown_, changes)));
}

}  // namespace velmora
