// The editable list of the entry dialogs: cells are typed key by key, as the
// engineer's numbers are short and the list must hold only digits, points and
// minus signs; the arrow and page keys still move between cells.
#include "entry_grid.h"

#include "note_windows.h"
#include "number_rules.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>


namespace velmora {

namespace {

// Characters below the minus sign (Backspace, Tab, Escape, space, comma...)
// empty the cell instead of being typed.
constexpr char16_t kFirstTypedCharacter = u'-';

// Only these keys reach QTableWidget to move the current cell; keyPressEvent treats every other
// key as typing.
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

std::optional<int> acceptCount(QLineEdit* box, RowListKind kind, const QString& previous)
{
    return acceptCount(box, kind, box->text().toStdString(), previous);
}

std::optional<int> acceptCount(QLineEdit* box, RowListKind kind, const std::string& countText,
                               const QString& previous)
{
    // A refused count comes back as a message; with no message, rowCountFromText turns the text
    // into list rows.
    const std::optional<std::string> problem = countProblem(kind, countText);
    if (!problem)
        return rowCountFromText(countText);
    {
        // The blocker mutes the box's signals while `previous` is put back, and is released before
        // the message box opens.
        const QSignalBlocker quiet(box);
        box->setText(previous);
    }
    showErrorMessage(box->window(), QStringLiteral("%1.\nResta il numero precedente: \"%2\".")
                                        .arg(QString::fromStdString(*problem), previous));
    return std::nullopt;
}

EntryGrid::EntryGrid(const QString& objectName, const QStringList& headers, QWidget* parent)
    : QTableWidget(1, int(headers.size()), parent)
{
    setObjectName(objectName);
    setHorizontalHeaderLabels(headers);
    // No in-place editor ever opens: every change goes through keyPressEvent and typedText.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setMinimumWidth(36);
    verticalHeader()->setDefaultSectionSize(22);
    // Two rows: the header row plus one empty list row.
    setRows(2);
}

int EntryGrid::rows() const
{
    // The header row is not a table row, so one is added: 3 table rows give rows() 4.
    return rowCount() + 1;
}

void EntryGrid::setRows(int rows)
{
    // Clamped to at least one row: rows 5 gives 4 list rows, rows 0 or 1 gives none.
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
    // Column 0 is the vertical header: a list row gives its own number, any other row gives empty
    // text.
    if (column == 0)
        return row >= 1 && row < rows() ? QString::number(row) : QString();
    // Grid row and column 1 are table index 0.
    const QTableWidgetItem* held = item(row - 1, column - 1);
    return held ? held->text() : QString();
}

void EntryGrid::setCell(int row, int column, const QString& text)
{
    // Out-of-range cells are ignored, and column 0 can never be written.
    if (row < 1 || row >= rows() || column < 1 || column > columnCount())
        return;
    QTableWidgetItem* held = item(row - 1, column - 1);
    if (!held) {
        // Items are created lazily, right-aligned like numbers.
        held = new QTableWidgetItem;
        held->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row - 1, column - 1, held);
    }
    held->setText(text);
}

void EntryGrid::setEditable(bool editable)
{
    editable_ = editable;
}

QString EntryGrid::typedText(const QString& cellText, QChar key)
{
    const char16_t code = key.unicode();
    // For example, "1.2" with '5' gives "1.25".
    if ((code >= u'0' && code <= u'9') || code == u'.' || code == u'-')
        return cellText + key;
    // Backspace (U+0008) or a space empties the cell, while 'a' leaves it unchanged.
    if (code == u'c' || code == u'C' || code < kFirstTypedCharacter)
        return QString();
    return cellText;
}

void EntryGrid::keyPressEvent(QKeyEvent* event)
{
    if (isNavigationKey(event->key())) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    // With no current cell, currentRow() is -1, so row is 0 and nothing is typed.
    const int row = currentRow() + 1;
    const int column = currentColumn() + 1;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter ends the entry of a cell and moves down, keeping what was typed.
        if (row >= 1 && row < rows() - 1)
            setCurrentCell(row, column - 1);
        event->accept();
        return;
    }
    // The key is accepted even when it changes nothing, so the base class never sees it.
    event->accept();
    const QString key = event->text();
    if (!editable_ || key.isEmpty() || row < 1 || column < 1)
        return;
    const QString before = cell(row, column);
    const QString after = typedText(before, key.front());
    // An unchanged cell emits nothing, as with a letter key.
    if (after == before)
        return;
    setCell(row, column, after);
    emit cellEdited(row, column, after);
}

}  // namespace velmora
