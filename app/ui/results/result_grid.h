// The table of a result window: read-only cells that the engineer copies to
// the clipboard as tab-separated text (Ctrl+C, or "Copia" in its context
// menu; "select all" in the same menu), ready to paste into a spreadsheet.
#pragma once

#include <QStringList>
#include <QTableWidget>

#include <vector>

namespace velmora {

class ResultGrid : public QTableWidget {
    Q_OBJECT
public:
    ResultGrid(const QString& objectName, const QStringList& headers, QWidget* parent = nullptr);

    // `rowCount` rows; row r gets `rows[r]` where there is one, empty cells after.
    void setRows(const std::vector<QStringList>& rows, int rowCount);

    // The selected block of cells (the whole table when nothing is selected)
    // under its column headers: one line per row, cells parted by tabs.
    QString selectionText() const;
    void copySelection() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

}  // namespace velmora
