/*
 * Builds the interaction domain window and, on each read, turns dom.out and the typed check point
 * into a plotted, judged view. The constructor puts the grid on the left and, on the right, the
 * picture, the unit and step notes and the check panel. The button and Enter in either box call
 * refresh. readAndShow reads the records, reads the two check moments and builds a DomainView with
 * domainView. It then fills the grid from the shown block, sets the drawing and scale note, and
 * colours the verdict. Only after that does it store view_ and call presentResult. Either early
 * failure reports through tellNoResult, returns false and leaves view_ and the widgets as they
 * were.
 */
#include "app/ui/results/domain_window.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/results/result_messages.h"
#include "app/ui/dialogs/entry_grid.h"
#include "app/model/number_rules.h"
#include "app/ui/drawing_view.h"
#include "app/ui/results/result_grid.h"
#include "exchange/domain_file.h"
#include "app/ui/said.h"

namespace velmora {

namespace {

// The row count given to every setRows call: at construction with no data, and after each read
// with the shown block's points.
constexpr int kGridRows = 60;
// Used for a verdict whose status is none of the three failing ones and whose boxes were read in
// full.
const QColor kInsideColour(0, 160, 0);   // a green that reads on grey
const QColor kOutsideColour(255, 0, 0);

// The object name lets tests and lookups find the label by name, since the captions are plain
// texts.
QLabel* namedLabel(const QString& name, const QString& caption, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

// A line edit, not a check box, for one check moment. It starts at "0." so an untouched check
// point is the origin. It is right-aligned and capped at 140 pixels so the verdict column gets the
// spare width.
QLineEdit* checkBox(const QString& name, QWidget* parent)
{
    auto* box = new QLineEdit(QStringLiteral("0."), parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(140);
    return box;
}

}  // namespace

DomainWindow::DomainWindow(QWidget* parent) : ResultWindow(parent)
{
    setObjectName(QStringLiteral("frmdominio"));
    sayTitle(this, "Dominio di Interazione");

    // Two columns for the moments about x and y; the grid is empty but already has its full row
    // count before dom.out is read.
    grid_ = new ResultGrid(QStringLiteral("Dominio"), {QStringLiteral("M(X)"), QStringLiteral("M(Y)")}, this);
    grid_->setRows({}, kGridRows);
    grid_->setMinimumWidth(240);

    // The picture has the fixed domain picture size, and the axis labels below are anchored to its
    // drawing coordinates rather than laid out.
    picture_ = new DrawingView(kDomainPictureWidth, kDomainPictureHeight, this);
    sayToolTip(picture_,
               "Punti del dominio in blu, uniti dal contorno; punto di verifica in rosso; M_R: dove la retta "
               "dall'origine per il punto di verifica incontra il contorno (verde se interno, rosso se esterno). "
               "Tasto destro: salva il grafico come PNG.");
    QLabel* label1 = namedLabel(QStringLiteral("Label1"), QStringLiteral("My"), picture_);
    QLabel* label2 = namedLabel(QStringLiteral("Label2(0)"), QStringLiteral("Mx"), picture_);
    label5_ = namedLabel(QStringLiteral("Label5"), QStringLiteral("x 1000"), picture_);
    label5_->hide();   // shown only when the tick labels are divided by a power of 1000
    picture_->anchor(label1, {3240.0, 0.0});
    picture_->anchor(label2, {5880.0, 2520.0});
    // In the top right corner, clear of the domain and of the tick labels.
    picture_->anchor(label5_, {5350.0, 60.0});

    // The heading of the check panel, bold and red; the bold font is reused for the verdict.
    QLabel* label4 = namedLabel(QStringLiteral("Label4"), QStringLiteral("VERIFICA"), this);
    QFont bold = label4->font();
    bold.setBold(true);
    label4->setFont(bold);
    label4->setStyleSheet(QStringLiteral("color: #ff0000;"));
    QLabel* label30 = namedLabel(QStringLiteral("Label3(0)"), QStringLiteral("Mx"), this);
    QLabel* label31 = namedLabel(QStringLiteral("Label3(1)"), QStringLiteral("My"), this);
    text1_ = checkBox(QStringLiteral("Text1"), this);
    text2_ = checkBox(QStringLiteral("Text2"), this);
    label30->setBuddy(text1_);
    label31->setBuddy(text2_);
    // "4,6e8" would be read as 4: the box is marked and the point not judged.
    watchNumberBox(text1_);
    watchNumberBox(text2_);
    auto* command1 = new QPushButton(QStringLiteral("VISUALIZZA"), this);
    command1->setObjectName(QStringLiteral("Command1"));
    command1->setDefault(true);
    // Empty until the first read; its colour is set on each read from the verdict.
    verdict_ = namedLabel(QStringLiteral("CheckVerdict"), {}, this);
    verdict_->setWordWrap(true);
    verdict_->setFont(bold);
    // Hidden unless dom.out holds more than one domain block.
    step_ = namedLabel(QStringLiteral("DomainStep"), {}, this);
    step_->setWordWrap(true);
    step_->hide();
    // Hidden until setUnits gets a unit pair whose names can be read.
    units_ = namedLabel(QStringLiteral("UnitNote"), {}, this);
    units_->hide();

    // The heading spans columns 0–1, Mx and My take rows 1 and 2, the button spans both rows in
    // column 2, and the verdict spans all three rows in column 3, which alone stretches.
    auto* check = new QGridLayout;
    check->addWidget(label4, 0, 0, 1, 2);
    check->addWidget(label30, 1, 0);
    check->addWidget(text1_, 1, 1);
    check->addWidget(label31, 2, 0);
    check->addWidget(text2_, 2, 1);
    check->addWidget(command1, 1, 2, 2, 1);
    check->addWidget(verdict_, 0, 3, 3, 1);
    check->setColumnStretch(3, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(picture_, 1);
    right->addWidget(units_);
    right->addWidget(step_);
    right->addLayout(check);

    // The layout goes on the body widget given by ResultWindow, with no margins of its own.
    auto* layout = new QHBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    layout->addLayout(right, 1);

    // Three ways to ask for a new read: the button and Enter in either check box.
    connect(command1, &QPushButton::clicked, this, &DomainWindow::refresh);
    connect(text1_, &QLineEdit::returnPressed, this, &DomainWindow::refresh);
    connect(text2_, &QLineEdit::returnPressed, this, &DomainWindow::refresh);
}

void DomainWindow::setUnits(const QString& unitPair)
{
    // unitNames gives nothing when the pair cannot be read; the note is then hidden and its old
    // text left in place.
    const auto names = unitNames(unitPair.toStdString());
    units_->setVisible(names.has_value());
    if (names) {
        units_->setText(tx("Mx, My in %1 %2")
                            .arg(QString::fromStdString(names->force), QString::fromStdString(names->length)));
    }
}

bool DomainWindow::readAndShow()
{
    // The reader is told whether the solver is still running, and its status is turned into the
    // message on failure.
    const DomainRecords records = readDomainRecords(folder(), solverRunning());
    // On a failed read the grid, picture and view_ keep what the last good read showed.
    if (!records.ok()) {
        tellNoResult(QString::fromStdString(recordsStatusMessage(records.status, "dom.out")));
        return false;
    }
    // Both moments are always read, even when a box holds an unreadable text; whether the verdict
    // is believed is decided just below.
    const MomentPair check{readNumber(text1_->text().toStdString()), readNumber(text2_->text().toStdString())};
    // A check point typed with a decimal comma or a letter is never judged:
    // the part the rule reads would give a verdict on another point.
    QString unread;
    // Only the first box with a partly read text is reported: with both Mx and My bad, the message
    // names Mx.
    for (auto [box, name] : {std::pair{text1_, "Mx"}, std::pair{text2_, "My"}}) {
        if (const auto note = partlyReadNote(box->text().toStdString()); note && unread.isEmpty())
            unread = tx("%1 \"%2\" non è un numero (%3): punto di verifica non valutato.")
                         .arg(QLatin1String(name), box->text(), QString::fromStdString(*note));
    }
    // The check point enters the view even when a box was partly read, so the plot still shows
    // where the read value lies.
    std::optional<DomainView> view = domainView(records.blocks, check);
    if (!view) {
        tellNoResult(
            tx("Nessun dominio da disegnare: tutti i punti del dominio e il punto di verifica sono nell'origine."));
        return false;
    }

    std::vector<QStringList> rows;
    // Only the points of the shown block go into the grid, not those of the other blocks drawn in
    // grey.
    for (const DomainRecord& r : records.blocks[view->shownBlock])
        rows.push_back({QString::fromStdString(formatNumber(r.mx)), QString::fromStdString(formatNumber(r.my))});
    grid_->setRows(rows, kGridRows);
    picture_->setDrawing(view->drawing);
    // An empty note means no scaling of the tick labels, and then the "x 1000" label is hidden.
    const std::string note = factorNote(view->scale.labelFactor, true);
    label5_->setText(QString::fromStdString(note));
    label5_->setVisible(!note.empty());

    // These three statuses count as failing and colour the verdict red; every other status is
    // shown green.
    const bool fails = view->check.status == RayCheckStatus::Outside ||
                       view->check.status == RayCheckStatus::OriginOutside ||
                       view->check.status == RayCheckStatus::CrossingBoundary;
    // A partly read box replaces the verdict text and also forces red below, so a point that was
    // not judged never looks as if it passes.
    verdict_->setText(unread.isEmpty() ? QString::fromStdString(checkVerdict(view->check)) : unread);
    verdict_->setStyleSheet(
        QStringLiteral("color: %1;").arg((fails || !unread.isEmpty() ? kOutsideColour : kInsideColour).name()));

    // For example, with 3 blocks and shownBlock 1 the note reads "3 domini ... il passo 2 di 3";
    // one block hides the note.
    const std::size_t blocks = records.blocks.size();
    step_->setVisible(blocks > 1);
    if (blocks > 1) {
        step_->setText(tx("%1 domini, uno per valore di eps2 del calcestruzzo: in evidenza il passo "
                          "%2 di %1, il dominio più ampio (gli altri in grigio).")

                           .arg(blocks)
                           .arg(view->shownBlock + 1));
    }
    // view_ is replaced only after every widget is filled, so view() and the screen always
    // describe the same read.
    view_ = std::move(view);
    presentResult();
    return true;
}

}  // namespace velmora
