// Small windows shared by the data-entry dialogs, with their pictures drawn
// on the spot (help_pictures.h): no bitmap files travel with the program.
#include "app/ui/dialogs/entry_dialog.h"

#include "app/pictures/help_pictures.h"
#include "app/ui/drawing_view.h"
#include "app/ui/said.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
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
    const Drawing picture = helpIconPicture();
    const int size = widthInPixels(picture);
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        paintDrawing(p, picture, QRectF(pixmap.rect()), p.font());
    }
    auto* icon = new ClickLabel(parent);
    icon->setObjectName(objectName);
    icon->setPixmap(pixmap);
    icon->setFixedSize(size, size);
    icon->setCursor(Qt::PointingHandCursor);
    return icon;
}

PictureWindow::PictureWindow(const QString& objectName, const QString& caption, Picture picture, QWidget* parent)
    : QWidget(parent, Qt::Window), picture_(std::move(picture))
{
    setObjectName(objectName);
    sayTitle(this, caption.toUtf8().constData());
    // The window keeps the size its drawing is laid out for.
    const Drawing drawing = picture_();
    setFixedSize(widthInPixels(drawing), heightInPixels(drawing));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureWindow::paintEvent(QPaintEvent*)
{
    // Drawn anew at every paint: its texts follow a switch of language.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    paintDrawing(p, picture_(), QRectF(rect()), font());
}

PictureWindow* makeOutlineHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpVertici"), QStringLiteral("I.Q."), outlineHelpPicture, parent);
}

PictureWindow* makeLawHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpLegame"), QStringLiteral("Help Legame Costitutivo"),
                             concreteLawsPicture, parent);
}

PictureWindow* makeSteelLawHelpWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("HelpLegameAcciaio"), QStringLiteral("Help Legame Costitutivo"),
                             steelLawsPicture, parent);
}

PictureWindow* makeConfinedConcreteWindow(QWidget* parent)
{
    return new PictureWindow(QStringLiteral("Legame8"), QStringLiteral("Calcestruzzo confinato"),
                             confinedConcretePicture, parent);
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
