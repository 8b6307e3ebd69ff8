// The editable list of the entry dialogs (vertices, bars, FRP strips): a grid
// with a fixed header row and a fixed row-number column whose cells are typed
// key by key, and the helpers that keep such a list and the model's rows in step.
#pragma once

#include "app/model/row_lists.h"

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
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

// Marks a box whose text the number rule reads only in part ("500,5" is read
// as 500): a red frame and a tooltip saying what will be used. The box's own
// tooltip comes back once its text is a number again. Follows every change of
// the text from now on.
void watchNumberBox(QLineEdit* box);
// Whether the box carries that mark now.
bool isMarkedAsPartlyRead(const QLineEdit* box);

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

    // The text a key gives the cell while its entry goes on: digits, ".",
    // "-" and the exponent's "e" or "E" are appended, a decimal comma is
    // taken as the point; Backspace drops the last character; c, C and the
    // other keys below the minus sign (space, plus) empty the cell; every
    // other key leaves it as it is. The first key typed into a selected cell
    // starts its entry from an empty text, so typing replaces the value.
    static QString typedText(const QString& cellText, QChar key);

    // Whether a cell's entry is going on (typed into since it was selected).
    bool isTypingInCell() const { return entryRow_ >= 0; }

    // Whether a cell is marked as holding text the number rule reads only in part.
    bool isCellMarked(int row, int column) const;

    // Grows the list to `listRows` rows on a paste that needs them, through
    // the dialog's count box; gives the message that refuses it, or nothing.
    using RowGrower = std::function<std::optional<QString>(int listRows)>;
    void setRowGrower(RowGrower grower) { grower_ = std::move(grower); }

    // Pastes a block of rows (from a spreadsheet: tab-, semicolon- or
    // blank-separated, decimal point or comma) from the current cell down,
    // growing the list to fit. A block that does not fit or holds something
    // other than numbers is refused whole with a message; false then.
    bool pasteText(const QString& text);
    // The whole list as tab-separated text, one line per row.
    QString copyText() const;

signals:
    // A cell was changed by a key press (not by setCell).
    void cellEdited(int row, int column, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // F2 and a double click edit in place: the cursor after the value.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    // Ends the entry of the current cell (Return, a move, another cell chosen).
    void endEntry();
    int entryRow_ = -1;
    int entryColumn_ = -1;
    QString entryBefore_;   // what Escape puts back
    bool settingCell_ = false;
    void pasteClipboard();
    void copyToClipboard() const;
    void markCell(QTableWidgetItem* item);
    void refuse(const QString& text);

    bool editable_ = true;
    RowGrower grower_;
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

// The grid and the model's rows of one dialog, with the rows a smaller count
// has dropped: they come back when the count grows again.
template <class Row, std::size_t N>
class ListEntry {
public:
    ListEntry(EntryGrid*& grid, std::vector<Row>& rows, const RowColumns<Row, N>& columns)
        : grid_(grid), rows_(rows), columns_(columns) {}

    // Shows the model's rows and forgets every dropped row (a project loaded,
    // a new shape chosen).
    void reload()
    {
        memory_.reset(rows_);
        showRows(*grid_, rows_, columns_);
    }
    // Empties the list on purpose, dropped rows included.
    void clear()
    {
        rows_.clear();
        memory_.reset(rows_);
        grid_->setRows(1);
    }
    // Re-sizes grid and rows together to `count` list rows.
    void resize(int count)
    {
        memory_.resize(rows_, count);
        grid_->setRows(int(rows_.size()) + 1);
        for (int r = 1; r <= int(rows_.size()); ++r)
            for (std::size_t c = 0; c < N; ++c)
                grid_->setCell(r, int(c) + 1, QString::fromStdString(rows_[std::size_t(r) - 1].*columns_[c]));
    }
    // Follows the count typed in `box`: stores its text in `countText` and
    // re-sizes to it, or, when the count is refused, puts `accepted` (the count
    // before this entry began) back into the box, the model and the list.
    void followCount(QLineEdit* box, RowListKind kind, std::string& countText, const QString& accepted)
    {
        const std::optional<int> count = acceptCount(box, kind, accepted);
        countText = box->text().toStdString();
        resize(count ? *count : rowCountFromText(countText));
    }

private:
    EntryGrid*& grid_;
    std::vector<Row>& rows_;
    RowColumns<Row, N> columns_;
    RowMemory<Row> memory_;
};

// The grower of a grid whose list follows the count typed in `box`: a paste
// that needs more rows sets the count (and makes it the count to come back
// to), within the limit of the solver's table.
EntryGrid::RowGrower countGrower(QLineEdit* box, RowListKind kind, QString& accepted);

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

// Writes built rows into both the grid and the model's rows from grid row 1 on;
// the rows after them stay as they are.
template <class Row, std::size_t N>
void writeRows(EntryGrid& grid, std::vector<Row>& rows, const RowColumns<Row, N>& columns,
               const std::vector<Row>& built)
{
    for (std::size_t r = 0; r < built.size(); ++r)
        for (std::size_t c = 0; c < N; ++c)
            setRowCell(grid, rows, columns, int(r) + 1, int(c) + 1,
                       QString::fromStdString(built[r].*columns[c]));
}

}  // namespace velmora
