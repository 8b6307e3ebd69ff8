// The editable list of the entry dialogs: cells are typed key by key, as the
// engineer's numbers are short and the list must hold only digits, points and
// minus signs; the arrow and page keys still move between cells.
#include "app/ui/dialogs/entry_grid.h"

#include "app/ui/dialogs/entry_dialog.h"
#include "app/model/number_rules.h"
#include "app/ui/said.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStyledItemDelegate>


namespace velmora {

namespace {

// Characters below the minus sign (Backspace, Tab, Escape, space, comma...)
// empty the cell instead of being typed.
constexpr char16_t kFirstTypedCharacter = u'-';

// A box or cell whose text the number rule reads only in part.
const QColor kPartlyReadCell(255, 205, 205);
// Set while the box is marked, holds the box's own tooltip, which the mark's note replaces and
// which comes back when the mark goes.
const char* const kOwnTooltip = "velmoraOwnTooltip";
// Whether the red frame and note are on the box now; markBox compares against it to skip repeated
// work.
const char* const kMarked = "velmoraPartlyRead";

// The note for a text the rule reads only in part, or an empty text.
QString partlyReadNoteOf(const QString& text)
{
    // An empty QString stands for "the whole text is read as a number", so callers only test
    // isEmpty().
    const std::optional<std::string> note = partlyReadNote(text.toStdString());
    return note ? QString::fromStdString(*note) : QString();
}

// Shows or removes the partly-read mark on a box, keeping its own tooltip aside while the mark is
// on.
void markBox(QLineEdit* box)
{
    const QString note = partlyReadNoteOf(box->text());
    const bool marked = !note.isEmpty();
    // Nothing to do when the mark state is unchanged and, if marked, the note is already shown;
    // this also keeps the saved tooltip from being overwritten on every keystroke.
    if (marked == box->property(kMarked).toBool() && (!marked || box->toolTip() == note))
        return;
    // The box's tooltip is saved only on the step from unmarked to marked: while marked it holds
    // the note, and saving it then would lose the box's own text.
    if (!box->property(kMarked).toBool())
        box->setProperty(kOwnTooltip, box->toolTip());
    box->setProperty(kMarked, marked);
    box->setStyleSheet(marked ? QStringLiteral("QLineEdit { border: 2px solid #FF0000; }") : QString());
    box->setToolTip(marked ? note : box->property(kOwnTooltip).toString());
}

// The editor of F2 and of a double click: a line of the characters a number
// is written with, a decimal comma stored as the point.
class NumberCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The validator only limits which characters the in-place editor takes; whether the text is a
    // number is left to the mark.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        auto* editor = qobject_cast<QLineEdit*>(QStyledItemDelegate::createEditor(parent, option, index));
        if (editor) {
            editor->setObjectName(QStringLiteral("CellEditor"));
            editor->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("[0-9.,eE+-]*")), editor));
        }
        return editor;
    }
    // A comma typed in the editor is stored as a point, so "2,5" reaches the item, and through
    // itemChanged the model, as "2.5".
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            model->setData(index, line->text().replace(QLatin1Char(','), QLatin1Char('.')));
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
};

// Keys handed on to QTableWidget for moving; keyPressEvent ends the current cell entry before
// passing them.
bool isNavigationKey(int key)
{
    switch (key) {
    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Left: case Qt::Key_Right:
    case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
    case Qt::Key_Tab: case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Same as the overload below, with the count taken from the box's own text.
std::optional<int> acceptCount(QLineEdit* box, RowListKind kind, const QString& previous)
{
    return acceptCount(box, kind, box->text().toStdString(), previous);
}

std::optional<int> acceptCount(QLineEdit* box, RowListKind kind, const std::string& countText,
                               const QString& previous)
{
    // countProblem gives the reason a count is refused, or nothing when it is accepted.
    const std::optional<std::string> problem = countProblem(kind, countText);
    if (!problem)
        return rowCountFromText(countText);
    {
        // Signals are blocked so putting back the previous text does not reach the box's
        // textChanged listeners as a new edit.
        const QSignalBlocker quiet(box);
        box->setText(previous);
    }
    showErrorMessage(box->window(), tx("%1.\nResta il numero precedente: \"%2\".")
                                        .arg(QString::fromStdString(*problem), previous));
    return std::nullopt;
}

void watchNumberBox(QLineEdit* box)
{
    // The box is the connection's context, so the connection ends with the box; the direct call
    // marks the text the box already holds.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { markBox(box); });
    markBox(box);
}

bool isMarkedAsPartlyRead(const QLineEdit* box)
{
    return box->property(kMarked).toBool();
}

// `accepted` is captured by reference and must outlive the grower. Example: a paste that needs 12
// rows where maxRows is 10 gets the message; otherwise the box becomes "12" and `accepted` too, so
// a later refused count returns to 12.
EntryGrid::RowGrower countGrower(QLineEdit* box, RowListKind kind, QString& accepted)
{
    return [box, kind, &accepted](int listRows) -> std::optional<QString> {
        if (listRows > maxRows(kind))
            return tx("Il testo incollato richiede %1 righe: il massimo è %2.")
                .arg(listRows)
                .arg(maxRows(kind));
        box->setText(QString::number(listRows));
        accepted = box->text();
        return std::nullopt;
    };
}

EntryGrid::EntryGrid(const QString& objectName, const QStringList& headers, QWidget* parent)
    : QTableWidget(1, int(headers.size()), parent)
{
    setObjectName(objectName);
    setHorizontalHeaderLabels(headers);
    setItemDelegate(new NumberCellDelegate(this));
    setEditable(true);
    // A value changed in the F2 editor reaches the model like a typed one.
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* changed) {
        if (settingCell_) return;
        // The F2 editor's text is marked here, since it does not pass through setCell.
        markCell(changed);
        emit cellEdited(changed->row() + 1, changed->column() + 1, changed->text());
    });
    // A new current cell starts a fresh entry, so the first key typed there replaces its value.
    connect(this, &QTableWidget::currentCellChanged, this, [this] { endEntry(); });
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumWidth(36);
    verticalHeader()->setDefaultSectionSize(22);
    setTabKeyNavigation(true);
    // Rows are pasted from a spreadsheet and copied back to it.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* paste = new QAction(this);
    sayText(paste, "Incolla");
    paste->setObjectName(QStringLiteral("Incolla"));
    connect(paste, &QAction::triggered, this, &EntryGrid::pasteClipboard);
    addAction(paste);
    auto* copy = new QAction(this);
    sayText(copy, "Copia");
    copy->setObjectName(QStringLiteral("Copia"));
    connect(copy, &QAction::triggered, this, &EntryGrid::copyToClipboard);
    addAction(copy);
    // Two rows counting the header leave one empty list row to type into.
    setRows(2);
}

int EntryGrid::rows() const
{
    // The header row is not a table row, hence the +1.
    return rowCount() + 1;
}

void EntryGrid::setRows(int rows)
{
    // Rows 0 and 1 both give an empty list; setRowCount keeps the items of the rows that remain.
    const int listRows = std::max(rows, 1) - 1;
    setRowCount(listRows);
    QStringList numbers;
    for (int r = 1; r <= listRows; ++r)
        numbers << QString::number(r);
    setVerticalHeaderLabels(numbers);
    // Typing starts in the first cell until the engineer picks another.
    if (currentRow() < 0 && listRows > 0)
        setCurrentCell(0, 0);
}

QString EntryGrid::cell(int row, int column) const
{
    // Column 0 is the row-number column: cell(3, 0) gives "3" when rows() is at least 4, and an
    // empty text outside the list.
    if (column == 0)
        return row >= 1 && row < rows() ? QString::number(row) : QString();
    const QTableWidgetItem* held = item(row - 1, column - 1);
    return held ? held->text() : QString();
}

void EntryGrid::setCell(int row, int column, const QString& text)
{
    // Writes outside the list or the data columns are dropped without notice.
    if (row < 1 || row >= rows() || column < 1 || column > columnCount())
        return;
    // The grid's own writing is not an edit: no cellEdited for it.
    const bool wasSetting = std::exchange(settingCell_, true);
    QTableWidgetItem* held = item(row - 1, column - 1);
    if (!held) {
        held = new QTableWidgetItem;
        held->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row - 1, column - 1, held);
    }
    held->setText(text);
    markCell(held);
    settingCell_ = wasSetting;
}

// setBackground and setToolTip both emit itemChanged; the guard stops that from re-entering
// markCell and emitting cellEdited.
void EntryGrid::markCell(QTableWidgetItem* held)
{
    const QString note = partlyReadNoteOf(held->text());
    const bool wasSetting = std::exchange(settingCell_, true);
    held->setBackground(note.isEmpty() ? QBrush() : QBrush(kPartlyReadCell));
    held->setToolTip(note);
    settingCell_ = wasSetting;
}

// Relies on the item tooltip being set only by markCell, where it holds the note or is empty.
bool EntryGrid::isCellMarked(int row, int column) const
{
    const QTableWidgetItem* held = item(row - 1, column - 1);
    return held && !held->toolTip().isEmpty();
}

void EntryGrid::refuse(const QString& text)
{
    showErrorMessage(window(), text);
}

bool EntryGrid::pasteText(const QString& text)
{
    // Every check below runs before any cell is written, so a refused paste leaves the grid as it
    // was.
    if (!editable_)
        return false;
    const PastedBlock block = readPastedBlock(text.toStdString());
    if (block.problem) {
        refuse(QString::fromStdString(*block.problem));
        return false;
    }
    // With no current cell (-1) the paste starts at row 1, column 1.
    const int firstRow = std::max(currentRow(), 0) + 1;
    const int firstColumn = std::max(currentColumn(), 0) + 1;
    // Example: with 3 data columns and the current cell in column 2, 2 columns fit, and a block 3
    // wide is refused.
    const int fitting = columnCount() - firstColumn + 1;
    if (block.width > fitting) {
        refuse(tx("Il testo incollato ha %1 colonne: dalla colonna \"%2\" ne entrano %3. "
                  "Non è stato incollato nulla.")
                   .arg(block.width)
                   .arg(horizontalHeaderItem(firstColumn - 1)->text())
                   .arg(fitting));
        return false;
    }
    // Example: starting at row 4 with a block of 3 rows, lastRow is 6; the last list row is rows()
    // - 1, so a grid of rows() 6 must grow.
    const int lastRow = firstRow + int(block.rows.size()) - 1;
    if (lastRow > rows() - 1) {
        const std::optional<QString> refused =
            grower_ ? grower_(lastRow)
                    : std::optional<QString>(tx("La tabella non ha righe a sufficienza."));
        if (refused) {
            refuse(*refused + tx(" Non è stato incollato nulla."));
            return false;
        }
        // If the grower gave no message but the grid still lacks the rows, nothing is pasted and
        // no message is shown.
        if (lastRow > rows() - 1)
            return false;
    }
    for (std::size_t r = 0; r < block.rows.size(); ++r)
        for (std::size_t c = 0; c < block.rows[r].size(); ++c) {
            const int row = firstRow + int(r);
            const int column = firstColumn + int(c);
            const QString value = QString::fromStdString(block.rows[r][c]);
            // setCell emits nothing, so each pasted value is reported on its own; a shorter block
            // row leaves the cells to its right as they were.
            setCell(row, column, value);
            emit cellEdited(row, column, value);
        }
    return true;
}

// Only data columns are copied, not the row numbers; empty cells give empty fields, and there is
// no newline after the last row.
QString EntryGrid::copyText() const
{
    QStringList lines;
    for (int r = 1; r < rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= columnCount(); ++c)
            cells << cell(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void EntryGrid::pasteClipboard()
{
    pasteText(QGuiApplication::clipboard()->text());
}

void EntryGrid::copyToClipboard() const
{
    QGuiApplication::clipboard()->setText(copyText());
}

void EntryGrid::setEditable(bool editable)
{
    editable_ = editable;
    setEditTriggers(editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             : QAbstractItemView::NoEditTriggers);
    // A list computed by the dialog is passed with one Tab, not cell by cell.
    setTabKeyNavigation(editable);
}

bool EntryGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Once the line editor is open its value is unselected and the cursor put after it, so typing
    // appends to the value instead of replacing it.
    const bool editing = QTableWidget::edit(index, trigger, event);
    if (editing && (trigger == EditKeyPressed || trigger == DoubleClicked)) {
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) {
            line->deselect();
            line->end(false);
        }
    }
    return editing;
}

void EntryGrid::endEntry()
{
    // -1 is what isTypingInCell reads as no entry going on.
    entryRow_ = entryColumn_ = -1;
    entryBefore_.clear();
}

QString EntryGrid::typedText(const QString& cellText, QChar key)
{
    const char16_t code = key.unicode();
    // Examples: ("12", '5') gives "125", ("12", ',') gives "12.", ("12", '\b') gives "1", ("",
    // '\b') stays "" as at most the text's length is chopped, ("12", ' ') gives "", ("12", 'x')
    // stays "12".
    if ((code >= u'0' && code <= u'9') || code == u'.' || code == u'-' || code == u'e' || code == u'E')
        return cellText + key;
    if (code == u',')
        return cellText + QLatin1Char('.');
    if (code == u'\b')
        return cellText.chopped(std::min<qsizetype>(1, cellText.size()));
    if (code == u'c' || code == u'C' || code < kFirstTypedCharacter)
        return QString();
    return cellText;
}

void EntryGrid::keyPressEvent(QKeyEvent* event)
{
    // Copy and paste shortcuts are taken before any other key handling.
    if (event->matches(QKeySequence::Paste)) {
        pasteClipboard();
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        copyToClipboard();
        event->accept();
        return;
    }
    // Tab past the last cell (Shift+Tab before the first) leaves the grid for
    // the next control, so the confirm button is reached from the keyboard.
    const bool atLast = rowCount() == 0 || (currentRow() == rowCount() - 1 && currentColumn() == columnCount() - 1);
    const bool atFirst = rowCount() == 0 || (currentRow() <= 0 && currentColumn() <= 0);
    // An ignored Tab goes to the dialog, which moves focus to the next control; with tab
    // navigation off (a list that is not editable) Tab leaves at once.
    if ((event->key() == Qt::Key_Tab && (atLast || !tabKeyNavigation())) ||
        (event->key() == Qt::Key_Backtab && (atFirst || !tabKeyNavigation()))) {
        endEntry();
        event->ignore();
        return;
    }
    if (isNavigationKey(event->key()) || event->key() == Qt::Key_F2) {
        endEntry();
        QTableWidget::keyPressEvent(event);
        return;
    }
    // 1-based; 0 when there is no current cell.
    const int row = currentRow() + 1;
    const int column = currentColumn() + 1;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter ends the entry of a cell and moves down, keeping what was typed.
        endEntry();
        // Moves down only when a list row lies below; setCurrentCell takes 0-based numbers, so
        // `row` is the next row.
        if (row >= 1 && row < rows() - 1)
            setCurrentCell(row, column - 1);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape gives the cell back the value its entry began with; outside
        // an entry it is the dialog's ("Annulla").
        if (!isTypingInCell()) {
            event->ignore();
            return;
        }
        const QString before = entryBefore_;
        const int entryRow = entryRow_, entryColumn = entryColumn_;
        endEntry();
        // The restored value is reported like any edit so the model follows it back.
        setCell(entryRow, entryColumn, before);
        emit cellEdited(entryRow, entryColumn, before);
        event->accept();
        return;
    }
    // Accepted even when nothing is typed, so stray keys do not reach the dialog.
    event->accept();
    if (!editable_ || row < 1 || column < 1)
        return;
    // Delete acts as a space, which typedText turns into an empty cell.
    const QString key = event->key() == Qt::Key_Delete ? QStringLiteral(" ") : event->text();
    if (key.isEmpty())
        return;
    const QString before = cell(row, column);
    QString typedOver = before;
    if (!isTypingInCell() || entryRow_ != row || entryColumn_ != column) {
        // The first key typed into a selected cell replaces its value.
        entryRow_ = row;
        entryColumn_ = column;
        entryBefore_ = before;
        // The old value is dropped only when the key gives text of its own or is Backspace: in a
        // cell holding "12", a first '5' gives "5" and a first Backspace an empty cell, while a
        // first 'x' keeps "12".
        if (typedText(QString(), key.front()) != QString() || key.front() == u'\b')
            typedOver.clear();
    }
    const QString after = typedText(typedOver, key.front());
    if (after == before) {
        // A key that changed nothing ends the entry when the cell is empty or the key adds nothing
        // to an empty text, so no entry stays open without a change in the cell.
        if (after.isEmpty() || typedText(QString(), key.front()).isEmpty()) endEntry();
        return;
    }
    setCell(row, column, after);
    // setCell emits nothing, so the typed change is reported here.
    emit cellEdited(row, column, after);
}

}  // namespace velmora
