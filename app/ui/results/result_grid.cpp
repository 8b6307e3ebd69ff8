/*
 * A read-only table that is filled from lists of strings and copied to the clipboard as
 * tab-separated text. setRows rebuilds every cell. selectionText turns the bounding block of the
 * selection, or the whole table, into lines under a header line. copySelection puts that text on
 * the clipboard and is reached from Ctrl+C and from the context menu.
 */
#include "app/ui/results/result_grid.h"

#include "app/ui/said.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace velmora {

// The column count is fixed here from the header list; setRows only changes the number of rows.
ResultGrid::ResultGrid(const QString& objectName, const QStringList& headers, QWidget* parent)
    : QTableWidget(0, static_cast<int>(headers.size()), parent)
{
    setObjectName(objectName);
    setHorizontalHeaderLabels(headers);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // Ctrl+A is the key of the Spanish interface everywhere, so "select all"
    // is in the context menu.
    sayToolTip(this, "Ctrl+C copia le celle selezionate come testo separato da tabulazioni (tasto destro: "
                     "Seleziona tutto)");
}

void ResultGrid::setRows(const std::vector<QStringList>& rows, int rowCount)
{
    clearContents();
    setRowCount(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            // Rows past the end of `rows`, and cells past the end of a short list, become empty.
            // Entries beyond columnCount() and lists beyond rowCount are never read. With rowCount
            // 3 and two lists, the second holding one string, row 1 has one filled cell and row 2
            // is all empty.
            const bool filled = r < static_cast<int>(rows.size()) && c < rows[r].size();
            auto* item = new QTableWidgetItem(filled ? rows[r][c] : QString());
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            setItem(r, c, item);
        }
    }
}

QString ResultGrid::selectionText() const
{
    // With no selection the whole table is copied; an empty table gives only the header line,
    // because bottom is -1.
    int top = 0, bottom = rowCount() - 1, left = 0, right = columnCount() - 1;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (!ranges.isEmpty()) {
        // The box starts inverted so that min and max take the bounding block of every range.
        // Ranges over rows 1–2 and 5–6 copy rows 1 to 6, the rows between them included.
        top = rowCount(), bottom = -1, left = columnCount(), right = -1;
        for (const QTableWidgetSelectionRange& range : ranges) {
            top = std::min(top, range.topRow());
            bottom = std::max(bottom, range.bottomRow());
            left = std::min(left, range.leftColumn());
            right = std::max(right, range.rightColumn());
        }
    }
    QStringList lines;
    QStringList cells;
    for (int c = left; c <= right; ++c) cells << horizontalHeaderItem(c)->text();
    lines << cells.join(QLatin1Char('\t'));
    for (int r = top; r <= bottom; ++r) {
        cells.clear();
        for (int c = left; c <= right; ++c) {
            const QTableWidgetItem* cell = item(r, c);
            cells << (cell ? cell->text() : QString());
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // Every line, the last one included, ends with a newline.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void ResultGrid::copySelection() const
{
    QApplication::clipboard()->setText(selectionText());
}

void ResultGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void ResultGrid::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copy = menu.addAction(tx("Copia"));
    // The shortcut is only shown beside the entry; the key itself is handled in keyPressEvent.
    copy->setShortcut(QKeySequence::Copy);
    QAction* all = menu.addAction(tx("Seleziona tutto"));

    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == copy) copySelection();
    if (chosen == all) selectAll();
}

}  // namespace velmora
