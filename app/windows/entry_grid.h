// The editable list of the entry dialogs (vertices, bars, FRP strips): a grid
// with a fixed header row and a fixed row-number column whose cells are typed
// key by key, and the helpers that keep such a list and the model's rows in step.
#pragma once

#include "row_lists.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// Reads the count typed in `box` (or `countText`, a count the box's text only
// contributes to); when the model's list rules refuse it (negative, or beyond
// the solver's table), tells the user why, puts `previous` back into the box
// and gives nothing. Otherwise gives the rows of the list.
std::optional<int> acceptCount(QLineEdit* box, RowListKind kind, const QString& previous);
std::optional<int> acceptCount(QLineEdit* box, RowListKind kind, const std::string& countText,
                               const QString& previous);

class EntryGrid : public QTableWidget {
    Q_OBJECT
public:
    // `headers` are the captions of the data columns 1, 2, ...
    EntryGrid(const QString& objectName, const QStringList& headers, QWidget* parent = nullptr);

    // Rows counted as the engineer sees them: the header row included.
    int rows() const;
    // Re-sizes to `rows` (header included, at least 1), keeps the cells of the
    // rows that remain, gives new rows empty cells and numbers rows 1, 2, ...
    void setRows(int rows);

    // Cell text; row 1 is the first list row, column 1 the first data column.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);

    void setEditable(bool editable);
    bool isEditable() const { return editable_; }

    // The text a key gives the cell: digits, "." and "-" are appended; c, C
    // and control keys below the minus sign (Backspace, space, comma, Escape)
    // empty the cell; every other key leaves it as it is.
    static QString typedText(const QString& cellText, QChar key);

signals:
    // A cell was changed by a key press (not by setCell).
    void cellEdited(int row, int column, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool editable_ = true;
};

// The columns of a model row, in grid order: column c holds member c-1.
template <class Row, std::size_t N>
using RowColumns = std::array<std::string Row::*, N>;

// Shows the model's rows in the grid; an empty list shows one empty row.
template <class Row, std::size_t N>
void showRows(EntryGrid& grid, const std::vector<Row>& rows, const RowColumns<Row, N>& columns)
{
    grid.setRows(int(std::max<std::size_t>(rows.size(), 1)) + 1);
    for (int r = 1; r < grid.rows(); ++r)
        for (std::size_t c = 0; c < N; ++c)
            grid.setCell(r, int(c) + 1,
                         std::size_t(r) <= rows.size()
                             ? QString::fromStdString(rows[std::size_t(r) - 1].*columns[c])
                             : QString());
}

// Re-sizes the grid and the model's rows together to `count` list rows.
template <class Row>
void resizeList(EntryGrid& grid, std::vector<Row>& rows, int count)
{
    grid.setRows(count + 1);
    resizeRows(rows, count);
}

// Follows the count typed in `box`: stores its text in `countText` and
// re-sizes grid and rows to it, or, when the count is refused, keeps the
// previous count (`accepted`) in the box, the model and the list.
template <class Row>
void followCount(QLineEdit* box, RowListKind kind, std::string& countText, QString& accepted,
                 EntryGrid& grid, std::vector<Row>& rows)
{
    const std::optional<int> count = acceptCount(box, kind, accepted);
    countText = box->text().toStdString();
    if (!count)
        return;
    accepted = box->text();
    resizeList(grid, rows, *count);
}

// Writes one cell into the model's rows (grid row 1 is rows[0]).
template <class Row, std::size_t N>
void storeCell(std::vector<Row>& rows, const RowColumns<Row, N>& columns, int row, int column,
               const QString& text)
{
    if (row < 1 || column < 1 || std::size_t(column) > N)
        return;
    if (rows.size() < std::size_t(row))
        rows.resize(std::size_t(row));
    rows[std::size_t(row) - 1].*columns[std::size_t(column) - 1] = text.toStdString();
}

// Writes one value into both the grid and the model's rows.
template <class Row, std::size_t N>
void setRowCell(EntryGrid& grid, std::vector<Row>& rows, const RowColumns<Row, N>& columns,
                int row, int column, const QString& text)
{
    grid.setCell(row, column, text);
    storeCell(rows, columns, row, column, text);
}

}  // namespace velmora
