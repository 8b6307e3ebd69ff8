// Small windows and pieces shared by the data-entry dialogs: the error message,
// the clickable help icon, the picture-only help windows, the steel note and
// the picture of the confined-concrete law.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <tuple>

#include "app/drawing/drawing.h"
#include "app/model/section_model.h"

class QPainter;
class QPushButton;

namespace velmora {

// A data-entry dialog: no title bar and no close box; it leaves the screen
// through its confirm button, which keeps the edits, or through "Annulla"
// (Escape), which puts back the data it held when it opened. Return confirms
// except in a box where Enter has a meaning of its own. The window manager's
// close request is refused; a close asked by the program itself is honoured.
class EntryDialog : public QDialog {
    Q_OBJECT
public:
    EntryDialog(const QString& objectName, QWidget* parent);

    // The part of the model the dialog edits, given as a function that ties
    // its fields (`[](auto& m) { return std::tie(m.barCount, m.bars); }`),
    // and the refill of the controls from the model.
    template <class Tie>
    void setEditedGroup(SectionModel& model, Tie tie, std::function<void()> reload)
    {
        model_ = &model;
        copyGroup_ = [tie](SectionModel& to, const SectionModel& from) { tie(to) = tie(from); };
        sameGroup_ = [tie](const SectionModel& a, const SectionModel& b) { return tie(a) == tie(b); };
        reload_ = std::move(reload);
    }
    // Edits made since the dialog opened that are not confirmed yet.
    bool hasUnconfirmedEdits() const;
    // "Annulla": the edited data as they were when the dialog opened, the dialog hidden.
    void cancel();
    // The model's data now become what an open dialog started from (a
    // project was loaded under it).
    void takeDataAsOpened();

    // Boxes in which Return does something of its own (a count re-sizes its
    // list, a law type enables its fields) keep it from confirming the dialog.
    static void keepReturn(QWidget* box);

signals:
    void cancelled();

protected:
    // The "Annulla" button, with Alt+A; the confirm button gets Alt+C and is
    // the dialog's default button.
    QPushButton* makeCancelButton();
    void setConfirmButton(QPushButton* button);

    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
public slots:
    void reject() override;

private:
    SectionModel* model_ = nullptr;
    std::function<void(SectionModel&, const SectionModel&)> copyGroup_;
    std::function<bool(const SectionModel&, const SectionModel&)> sameGroup_;
    std::function<void()> reload_;
    std::optional<SectionModel> opened_;
};

// A modal message box with the error icon and a fixed text.
void showErrorMessage(QWidget* parent, const QString& text);

// A label that reports clicks: the unit label of the geometry dialog and the
// small help icons.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The small round "?" icon that opens a help picture.
ClickLabel* makeHelpIcon(const QString& objectName, QWidget* parent);

// A window that only shows the drawing `picture` makes, at its own size, on
// a white sheet.
class PictureWindow : public QWidget {
    Q_OBJECT
public:
    using Picture = std::function<Drawing()>;
    PictureWindow(const QString& objectName, const QString& caption, Picture picture, QWidget* parent = nullptr);
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    Picture picture_;
};

// Shows a help or note window centred on the main window (the top window its
// parents lead to), kept on the screen, and brings it to the front.
void showCentred(QWidget* window);

// Help picture of the geometry dialog: vertices numbered round the outline.
PictureWindow* makeOutlineHelpWindow(QWidget* parent);
// Help picture of the concrete law dialog: the shapes of the eight law types.
PictureWindow* makeLawHelpWindow(QWidget* parent);
// Help picture of the steel law dialog: the five steel laws, the same in
// tension and in compression.
PictureWindow* makeSteelLawHelpWindow(QWidget* parent);
// The confined-concrete law (type 8) with its three parameters marked.
PictureWindow* makeConfinedConcreteWindow(QWidget* parent);

// The note that steel offers only the first five law types.
class SteelNoteWindow : public QDialog {
    Q_OBJECT
public:
    explicit SteelNoteWindow(QWidget* parent = nullptr);
    static QString noteText();
};

}  // namespace velmora
